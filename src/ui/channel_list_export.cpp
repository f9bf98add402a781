// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's export: the list as a sheet the import reads back.

#include <QFile>
#include <QFileInfo>

#include "channels/readback/export_channels.h"
#include "text/atomic_file.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/round_trip_texts.h"
#include "ui/file_dialogs.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// Asks for a destination, takes the workbook format from the file name's suffix, turns the
// document's list into a sheet, encodes it in memory and then writes the bytes in one atomic step.
// A step that fails shows a message and ends the export, so nothing is written before the encoding
// has succeeded. The suffix is compared in lower case, so "LIST.XLSX" counts as xlsx; for
// "a.b.csv" the last part, csv, decides. An unknown or absent suffix gives no format.
std::optional<WorkbookFormat> exportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx") {
        return WorkbookFormat::Xlsx;
    }
    if (suffix == u"ods") {
        return WorkbookFormat::Ods;
    }
    if (suffix == u"csv") {
        return WorkbookFormat::Csv;
    }
    return std::nullopt;
}

}  // namespace

void ChannelListWindow::ExportList() {
    const auto path = services_.chooseFile(this, kChannelExportDialog);
    if (!path) {
        return;
    }
    const auto format = exportFormatOf(*path);
    if (!format) {
        services_.showMessage(
            this,
            applicationMessageBox(tr("无法判断“%1”的格式：请把文件命名为 .xlsx、.ods 或 .csv。")
                                      .arg(displayedPath(*path))));
        return;
    }
    const ChannelExport exported = exportChannels(document_->list());
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeWorkbook(*format, exported.sheet, bytes, error)) {
        services_.showMessage(this, applicationMessageBox(tr("无法把频道列表导出到“%1”：%2")
                                                              .arg(displayedPath(*path),
                                                                   QString::fromStdString(error))));
        return;
    }
    const Outcome written = writeFileAtomically(QFile::encodeName(*path).toStdString(), bytes);
    if (!written) {
        services_.showMessage(this, messageBoxFor(*written.message()));
        return;
    }
    // The file is already written at this point: the notes name records that a later import would
    // change, and the export stands.
    if (!exported.notRoundTripping.empty()) {
        QString text = tr("频道列表已导出；再次导入它不会得到与此完全相同的记录：");
        for (const RoundTripNote& note : exported.notRoundTripping) {
            text += u'\n' + roundTripText(note);
        }
        services_.showMessage(this, applicationMessageBox(text));
    }
}

}  // namespace bintool::ui
