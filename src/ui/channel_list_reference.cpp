// SPDX-License-Identifier: GPL-3.0-or-later
// "按参考列表排序…": the list takes the order of another list the technician holds, read from
// any channel source, as one undo step; a message says what matched.

#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/reference_order_command.h"
#include "ui/editor/source_list_reader.h"
#include "ui/message_boxes.h"
#include "ui/ui_services.h"

namespace bintool::ui {

// Reorders the open list after a second list read from a file, then reports in one message box
// what matched. The menu entry does no more than choose the file; OrderLikeReferenceFrom does the
// work for a given path, moving the list it read into a command that the document performs.
void ChannelListWindow::OrderLikeReference() {
    if (const auto path = services_.chooseFile(this, kChannelSourceDialog)) {
        OrderLikeReferenceFrom(*path);
    }
}

void ChannelListWindow::OrderLikeReferenceFrom(const QString& path) {
    const QString title = tr("按参考列表排序");
    std::optional<ChannelList> reference =
        SourceListReader::read(services_, this, path, codePage_, title);
    // Without a reference the open list is left untouched and no summary is shown.
    if (!reference) {
        return;
    }
    ReferenceOrderSummary summary;
    const QString refusal = document_->perform(
        std::make_unique<OrderLikeReferenceCommand>(*document_, std::move(*reference), summary));
    QString text = tr("%1 个节目已匹配（其中 %2 个仅按名称匹配，调谐参数不同），%3 个留在原处。")
                       .arg(summary.matched)
                       .arg(summary.matchedByNameAlone)
                       .arg(summary.leftInPlace);
    if (summary.satellitesMatched + summary.satellitesLeftInPlace > 0) {
        text += u'\n' + tr("%1 颗卫星已匹配，%2 颗留在原处。")
                            .arg(summary.satellitesMatched)
                            .arg(summary.satellitesLeftInPlace);
    }
    // A refusal does not replace the counts: it follows them as a last line.
    if (!refusal.isEmpty()) {
        text += u'\n' + refusal;
    }
    services_.showMessage(this, MessageBoxContent{title, text, QMessageBox::Information});
}

}  // namespace bintool::ui
