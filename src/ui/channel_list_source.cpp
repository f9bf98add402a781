// SPDX-License-Identifier: GPL-3.0-or-later
// "打开来源列表…": a channel source opened read only beside the list, to take programs from.

#include <QFileInfo>

#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/source_list_reader.h"
#include "ui/editor/source_list_window.h"
#include "ui/ui_services.h"
#include "ui/window_placement.h"

namespace bintool::ui {

void ChannelListWindow::OpenSourceList() {
    if (const auto path = services_.chooseFile(this, kChannelSourceDialog)) {
        OpenSourceListFrom(*path);
    }
}

void ChannelListWindow::OpenSourceListFrom(const QString& path) {
    std::optional<ChannelList> source =
        SourceListReader::read(services_, this, path, codePage_, tr("打开来源列表"));
    if (!source) {
        return;
    }
    // One source at a time: another one takes its place.
    if (sourceList_ != nullptr) {
        sourceList_->close();
        sourceList_->deleteLater();
    }
    sourceList_ =
        new SourceListWindow(*document_, std::move(*source), QFileInfo(path).fileName(), this);
    connect(sourceList_, &SourceListWindow::takeRows, this,
            [this](const QString& rows) { TakeRows(rows, RowsFrom::SourceList); });
    placeBeside(*sourceList_, *this, sourceList_->size());
    sourceList_->show();
}

}  // namespace bintool::ui
