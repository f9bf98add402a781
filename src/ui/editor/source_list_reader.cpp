// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/source_list_reader.h"

#include <QDialog>
#include <QFile>

#include "channels/enigma2/enigma2_source.h"
#include "channels/sources/read_channel_source.h"
#include "compose/order_like_reference.h"
#include "ui/enigma2_dlg.h"
#include "ui/message_boxes.h"
#include "ui/message_texts.h"
#include "ui/name_loss_texts.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// Rejected cells of a source listed in a message box, at most this many.
constexpr std::size_t kLinesShown = 10;

// Past the import's limits too: they apply to what is taken from the list.
ChannelSourceOptions onlyRead(const CodePage& codePage, const Enigma2Selection& selection) {
    ChannelSourceOptions options = referenceSourceOptions(codePage, selection);
    options.onlyRead = true;
    return options;
}

}  // namespace

std::optional<ChannelList> SourceListReader::read(UiServices& services, QWidget* parent,
                                                  const QString& path, const CodePage& codePage,
                                                  const QString& title) {
    const std::string file = QFile::encodeName(path).toStdString();
    ChannelSourceRead source;
    if (channelSourceKind(file) == ChannelSourceKind::Enigma2) {
        // The services are chosen as an import chooses them.
        Enigma2Files files;
        std::string error;
        if (!readEnigma2Source(file, files, error)) {
            services.showMessage(parent, applicationMessageBox(error));
            return std::nullopt;
        }
        Enigma2Dlg dialog(files, parent);
        services.runModal(dialog);
        if (dialog.result() != QDialog::Accepted || !dialog.rows()) {
            return std::nullopt;
        }
        ChannelSource sheet;
        sheet.kind = ChannelSourceKind::Enigma2;
        sheet.sheet = SpreadsheetReader(enigma2Sheet(*dialog.rows()));
        sheet.rowNames = dialog.rows()->origins;
        source = readChannelSource(sheet, onlyRead(codePage, dialog.selection()));
    } else {
        source = readChannelSource(file, onlyRead(codePage, {}));
    }
    if (source.ok) {
        // Taken rows keep the names as the pane shows them: say so before any is taken.
        reportNameLoss(services, parent, source.lostNames);
        return std::move(source.list);
    }
    QString text = tr("无法读取“%1”，什么也没有改变。").arg(displayedPath(path));
    for (std::size_t i = 0; i < source.errorLines.size() && i < kLinesShown; ++i) {
        text += u'\n' + QString::fromStdString(source.errorLines[i]);
    }
    if (source.errorLines.size() > kLinesShown) {
        text += u'\n' + tr("……另有 %1 行").arg(source.errorLines.size() - kLinesShown);
    }
    if (source.refusal) {
        text += u'\n' + messageText(*source.refusal);
    }
    services.showMessage(parent, MessageBoxContent{title, text, QMessageBox::Warning});
    return std::nullopt;
}

}  // namespace bintool::ui
