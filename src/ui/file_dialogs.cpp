// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/file_dialogs.h"

#include <QComboBox>

#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// "*.*" would skip names without a dot, so the label keeps it but the pattern is "*".
constexpr FileFilter kAllFiles{QT_TRANSLATE_NOOP("FileDialog", "所有文件 (*.*)"), "*"};

// Labels are only marked for translation in these tables; labelOf() looks them up when a dialog is
// built. The first entry of a table is the filter a dialog starts with.
constexpr FileFilter kSourceFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "bin文件 (*.bin)"), "*.bin"}, kAllFiles};
constexpr FileFilter kOutputFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "bin 文件 (*.bin)"), "*.bin"}, kAllFiles};
// Their "*.bin" lists images too, whose regions serve as well as a logo or font file.
constexpr FileFilter kLogoFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "Logo 文件 (*.bin)"), "*.bin"}, kAllFiles};
constexpr FileFilter kFontFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "字体 文件 (*.bin)"), "*.bin"}, kAllFiles};
constexpr FileFilter kMigrationFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "旧映像 (*.bin)"), "*.bin"}, kAllFiles};
// One entry for each kind of source, so the user can narrow the list to it. lamedb and lamedb5 are
// whole file names, as they have no extension to match.
constexpr FileFilter kWorkbookFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "Excel文件 (*.xls)"), "*.xls"},
    {QT_TRANSLATE_NOOP("FileDialog", "Excel文件 (*.xlsx)"), "*.xlsx"},
    {QT_TRANSLATE_NOOP("FileDialog", "OpenDocument 表格 (*.ods)"), "*.ods"},
    {"CSV (*.csv)", "*.csv"},
    {QT_TRANSLATE_NOOP("FileDialog", "Enigma2 设置 (lamedb lamedb5 *.zip *.tar.gz)"),
     "lamedb lamedb5 *.zip *.tar.gz"},
    {QT_TRANSLATE_NOOP("FileDialog", "bin文件 (*.bin)"), "*.bin"},  // another image's list
    kAllFiles};

// Has no "all files" entry, so each choice stands for exactly one extension.
constexpr FileFilter kExportFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog", "Excel文件 (*.xlsx)"), "*.xlsx"},
    {QT_TRANSLATE_NOOP("FileDialog", "OpenDocument 表格 (*.ods)"), "*.ods"},
    {"CSV (*.csv)", "*.csv"}};

// Puts all the formats into a single first entry, so that a source is visible without knowing its
// kind beforehand.
constexpr FileFilter kChannelSourceFilters[] = {
    {QT_TRANSLATE_NOOP("FileDialog",
                       "频道列表 (*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz)"),
     "*.bin *.xls *.xlsx *.ods *.csv lamedb lamedb5 *.zip *.tar.gz"},
    kAllFiles};

using Mode = FileDialogSetup::Mode;

QString labelOf(const FileFilter& filter) {
    return translatedText(filter.label, "FileDialog");
}

// Qt takes the patterns from the label's last parentheses.
QString qtFilter(const FileFilter& filter) {
    // Cuts the label at its last parenthesis and appends the real patterns: "所有文件 (*.*)" becomes
    // "所有文件 (*)". Should a translation have no parenthesis, lastIndexOf() gives -1, left() then
    // returns the whole label, and the patterns are still appended.
    const QString label = labelOf(filter);
    return label.left(label.lastIndexOf(u'(')) + u'(' + toQString(filter.patterns) + u')';
}

}  // namespace

// Source and output are both flash images, so they share a folder.
const FileDialogSetup kSourceImageDialog{Mode::Open, "", kSourceFilters, "image"};
const FileDialogSetup kOutputImageDialog{Mode::Save, "FlashMapNew.bin", kOutputFilters, "image"};
const FileDialogSetup kLogoFileDialog{Mode::Open, "", kLogoFilters, "logo"};
const FileDialogSetup kFontFileDialog{Mode::Open, "", kFontFilters, "font"};
const FileDialogSetup kWorkbookDialog{Mode::Open, "", kWorkbookFilters, "workbook"};
const FileDialogSetup kChannelExportDialog{Mode::Save, "channels.xlsx", kExportFilters, "workbook"};
// Shares the folder of the source and output images, since it asks for an image too.
const FileDialogSetup kMigrationSourceDialog{Mode::Open, "", kMigrationFilters, "image"};
// Has a folder kind of its own, so choosing here does not move the folder of the image or workbook
// dialogs.
const FileDialogSetup kChannelSourceDialog{Mode::Open, "", kChannelSourceFilters, "channelSource"};

// Does not read the setup's folderKind; the caller finds the folder for that kind and passes it
// in.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogSetup& setup, QWidget* parent,
                                            const QString& folder) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    if (!folder.isEmpty()) {
        dialog->setDirectory(folder);
    }
    // Qt's own dialog, so that the filter labels can be shown exactly.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const bool save = setup.mode == Mode::Save;
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet, while opening takes one existing file.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QStringList filters;
    for (const FileFilter& filter : setup.filters) {
        filters << qtFilter(filter);
    }
    dialog->setNameFilters(filters);
    // Only the shown text is replaced; Qt goes on matching with the filters set above, so this
    // must come after setNameFilters(), which fills the list. "fileTypeCombo" is the object name
    // inside Qt's own dialog. If it is not found, the labels show the real patterns and the
    // filters still work.
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count() && i < static_cast<int>(setup.filters.size()); ++i) {
            combo->setItemText(i, labelOf(setup.filters[static_cast<std::size_t>(i)]));
        }
    }
    if (!setup.initialName.empty()) {
        dialog->selectFile(toQString(setup.initialName));
    }
    return dialog;
}

}  // namespace bintool::ui
