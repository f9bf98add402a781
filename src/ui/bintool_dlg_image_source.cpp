// SPDX-License-Identifier: GPL-3.0-or-later
// Another image's channel list into the loaded image, as an import of its exported sheet.
#include <QFile>

#include "channels/sources/channel_sheet_source.h"
#include "ui/bintool_dlg.h"
#include "ui/editor/round_trip_texts.h"
#include "ui/editor/warning_texts.h"
#include "ui/message_boxes.h"
#include "ui/settings_panel.h"
#include "ui/ui_services.h"

namespace bintool::ui {

// Its database as the rows of its exported sheet, through the import's rules into this
// image's layout and room. The rows exist only in memory: no log, the window lists what was
// refused.
ImportResult CBinToolDlg::importImageChannels(const QString& path, ChannelSource& source) {
    const std::string file = QFile::encodeName(path).toStdString();
    openChannelSource(source, file, {}, panel_->codePage());
    return importer_.Import(
        document_,
        ImportRequest{file, panel_->autoFitNames(), "", false, panel_->codePage(), false},
        source.sheet);
}

void CBinToolDlg::importImageList(const QString& path) {
    ChannelSource source;
    finishImport(path, importImageChannels(path, source));
    if (source.warnings.empty() && source.notRoundTripping.empty()) {
        return;
    }
    QString text = tr("“%1”的频道数据库有以下问题：").arg(displayedPath(path));
    for (const ListWarning& warning : source.warnings) {
        text += u'\n' + warningText(warning);
    }
    for (const RoundTripNote& note : source.notRoundTripping) {
        text += u'\n' + roundTripText(note);
    }
    services_.showMessage(this, applicationMessageBox(text));
}

}  // namespace bintool::ui
