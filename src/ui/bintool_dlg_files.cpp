// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's files: the image, logo and font it loads, the channel sources it imports,
// the image file it writes, and the windows that show an import's list.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "channels/channel_list.h"
#include "channels/enigma2/enigma2_source.h"
#include "channels/sources/channel_source_kind.h"
#include "compose/image_parts.h"
#include "text/messages.h"
#include "ui/bintool_dlg.h"
#include "ui/channel_list_window.h"
#include "ui/control_ids.h"
#include "ui/count_texts.h"
#include "ui/enigma2_dlg.h"
#include "ui/flash_map_widget.h"
#include "ui/message_details.h"
#include "ui/name_loss_texts.h"
#include "ui/rejected_cells_dlg.h"
#include "ui/settings_panel.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// QFile::encodeName gives the local file system's byte form, which the document and the readers
// take; fromPath is the reverse, used for paths that come back from the document or an import.
std::string pathOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// A refused file empties its path edit; a file that could not be read leaves it alone.
bool isRefusal(const Outcome& outcome) {
    return outcome.message() && outcome.message()->kind == MessageKind::Warning;
}

QString fromPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

// A text every receiver tool shows, which says nothing of what stayed as it was.
bool isClassicRefusal(const Outcome& outcome) {
    return !outcome && outcome.message() && outcome.message()->code == MessageCode::Text;
}

}  // namespace

void CBinToolDlg::LoadSourceImage() {
    if (const auto path = services_.chooseFile(this, kSourceImageDialog)) {
        LoadSourceImageFrom(*path);
    }
}

void CBinToolDlg::LoadSourceImageFrom(const QString& path) {
    // Asked before anything is read or cleared, so a no leaves the image, the edits and the
    // controls as they were.
    if (!work_.mayGoOn(WorkGuard::Step::ReplaceImage)) {
        return;
    }
    // Read before the load, so that the details of a refusal can name the image that was open
    // until then.
    const QString before = fromPath(document_.image().sourcePath());
    const Outcome loaded = document_.LoadSourceImage(pathOf(path));
    if (!loaded) {
        if (isRefusal(loaded)) {
            sourcePath_->clear();
        }
        report(loaded, isClassicRefusal(loaded)
                           ? MessageDetails::refusedImage(path, QFileInfo(path).size(), before)
                           : QString());
        return;
    }
    // Set before refreshChannelList below, which takes the file name it shows from this edit.
    sourcePath_->setText(path);
    // The parts placed in the image before are not in this one.
    for (QLineEdit* part : {logoPath_, fontPath_, workbookPath_}) {
        part->clear();
    }
    work_.noteWritten();  // as loaded: nothing to lose yet
    showRegionSizes();
    showDatabaseRoom();
    panel_->ImageLoaded();
    // An enabled browse button also opens its row to drops, since rowAccepts asks isEnabled. The
    // generate button is not in the list: a placed part, an import, applied edits or a migration
    // enables it.
    for (const int buttonId :
         {id::kLogoBrowse, id::kWorkbookBrowse, id::kFontBrowse, id::kChannelList, id::kMigrate}) {
        control<QPushButton>(*this, buttonId)->setEnabled(true);
    }
    channelCounts_->clear();  // counts of an import into the image before
    refreshChannelList({});
    report(loaded);
    // Comes after the load message and after ImageLoaded has run; the names are decoded with the
    // code page the panel then has.
    reportNameLoss(services_, this,
                   unreadableNames(decodeDatabase(document_.image(), panel_->codePage())));
}

void CBinToolDlg::LoadLogoFile() {
    if (const auto path = services_.chooseFile(this, kLogoFileDialog)) {
        LoadLogoFileFrom(*path);
    }
}

void CBinToolDlg::LoadLogoFileFrom(const QString& path) {
    placeTaggedFile(path, logoPath_, kLogoFile);
}

void CBinToolDlg::LoadFontFile() {
    if (const auto path = services_.chooseFile(this, kFontFileDialog)) {
        LoadFontFileFrom(*path);
    }
}

void CBinToolDlg::LoadFontFileFrom(const QString& path) {
    placeTaggedFile(path, fontPath_, kFontFile);
}

// Reading and placing share one Outcome: placing runs after a successful read, so the branches
// below handle a failure of either step alike. A warning empties the edit, another failure leaves
// the path it showed before.
void CBinToolDlg::placeTaggedFile(const QString& path, QLineEdit* pathEdit,
                                  const TaggedFileKind& kind) {
    TaggedFile part;
    Outcome placed = readPartSource(pathOf(path), kind, part);
    if (placed) {
        // The qualifier is needed: inside the class the member of the same name hides the
        // namespace function.
        placed = bintool::placeTaggedFile(document_.image(), kind, part);
    }
    if (placed) {
        pathEdit->setText(path);
        generate_->setEnabled(true);
        showPlacedPart(kind, part.bytes.size());
        showDatabaseRoom();
    } else if (isRefusal(placed)) {
        pathEdit->clear();
    }
    report(placed, isClassicRefusal(placed)
                       ? MessageDetails::refusedPart(kind, path, part,
                                                     kind.region(document_.image()).size())
                       : QString());
}

void CBinToolDlg::ImportChannelList() {
    if (const auto path = services_.chooseFile(this, kWorkbookDialog)) {
        ImportChannelListFrom(*path);
    }
}

void CBinToolDlg::ImportChannelListFrom(const QString& path) {
    // Asked once here for the three kinds of source, before the file's kind is looked at;
    // importEnigma2 and importImageList do not ask again.
    if (!work_.mayGoOn(WorkGuard::Step::ReplaceList)) {
        return;
    }
    switch (channelSourceKind(pathOf(path))) {
        case ChannelSourceKind::Enigma2:
            importEnigma2(path);
            return;
        case ChannelSourceKind::Image:
            importImageList(path);
            return;
        case ChannelSourceKind::Workbook:
            break;
    }
    finishImport(path, import_(document_, ImportRequest{pathOf(path), panel_->autoFitNames(), "",
                                                        false, panel_->codePage()}));
}

// The services to take are chosen, with the counts they give, before anything is imported.
void CBinToolDlg::importEnigma2(const QString& path) {
    Enigma2Files files;
    std::string error;
    // A source that cannot be read ends here with the workbook edit and the list untouched,
    // because finishImport, which would clear the edit, is not reached.
    if (!readEnigma2Source(pathOf(path), files, error)) {
        services_.showMessage(this, applicationMessageBox(error));
        return;
    }
    Enigma2Dlg dialog(files, this);
    services_.runModal(dialog);
    if (dialog.result() != QDialog::Accepted || !dialog.rows()) {
        return;
    }
    // The request below points at the origins of the dialog's rows, so the dialog has to live
    // until Import returns. The ready sheet goes to importer_ directly, as import_ takes no sheet.
    const SpreadsheetReader sheet(enigma2Sheet(*dialog.rows()));
    // Settings write no log: the window lists what was refused.
    finishImport(path,
                 importer_.Import(document_,
                                  ImportRequest{pathOf(path), panel_->autoFitNames(), "", false,
                                                panel_->codePage(), false, &dialog.rows()->origins},
                                  sheet));
}

// The imports of a workbook, an Enigma2 source and an image's list all end here. Rejected cells
// are listed before the outcome is looked at, so they are shown after a successful import as well
// as after a failed one.
void CBinToolDlg::finishImport(const QString& path, const ImportResult& result) {
    if (result.cellsRejected) {
        showRejectedCells(path, result);
        if (!result.errorLogPath.empty()) {
            openErrorLog(fromPath(result.errorLogPath));
        }
    }
    report(result.outcome, importDetails(result));
    if (result.outcome) {
        workbookPath_->setText(path);
        generate_->setEnabled(true);
        showDatabaseRoom();
        channelCounts_->setText(satelliteProgramCounts(result.satelliteCount, result.programCount));
        refreshChannelList({});
        reportNameLoss(services_, this, result.lostNames);
    } else {
        workbookPath_->clear();
        // Edits not applied stay: the list they were made to was not replaced.
        if (!work_.editsNotApplied()) {
            refreshChannelList(tr("导入失败，数据库保持原样："));
        }
    }
}

// Computed from the document as it stands after the import: the layout follows the settings, the
// room or the capacity follows the image. A failure gets details just when its message is a plain
// text; a missing message gives none.
QString CBinToolDlg::importDetails(const ImportResult& result) const {
    const DatabaseLayout layout = databaseLayout(document_.settings().hasSatelliteTable());
    if (result.outcome) {
        return MessageDetails::imported(result, databaseRoom(document_.image(), layout));
    }
    if (!isClassicRefusal(result.outcome)) {
        return {};
    }
    // isClassicRefusal has made sure that a message exists. These refusals share one code, so the
    // text itself tells them apart.
    if (result.outcome.message()->text == messages::kDefaultProgramTooLarge) {
        return MessageDetails::tooLargeList(result, layout, databaseCapacity(document_.image()));
    }
    return MessageDetails::databaseUnchanged();
}

void CBinToolDlg::OpenChannelList() {
    // Built at the first call and kept, so the signal is connected once. Later calls just bring
    // the window forward: refreshChannelList keeps its content current in between.
    if (channelList_ == nullptr) {
        channelList_ = new ChannelListWindow(services_, document_, this);  // owned by the window
        // Applied edits count as a successful import does in finishImport: the image can be
        // written, and the counts and the room are shown anew.
        connect(channelList_, &ChannelListWindow::applied, this,
                [this](int satellites, int programs) {
                    generate_->setEnabled(true);
                    channelCounts_->setText(satelliteProgramCounts(satellites, programs));
                    showDatabaseRoom();
                });
        refreshChannelList({});
    }
    channelList_->show();
    channelList_->raise();
    channelList_->activateWindow();
}

// The list follows the image while it is open.
void CBinToolDlg::refreshChannelList(const QString& note) {
    if (channelList_ != nullptr) {
        channelList_->showDatabase(panel_->codePage(), QFileInfo(sourcePath_->text()).fileName(),
                                   note);
    }
}

void CBinToolDlg::showRejectedCells(const QString& workbook, const ImportResult& result) {
    if (rejectedCells_ == nullptr) {
        rejectedCells_ = new RejectedCellsDlg(this);  // owned by the window
        // The log's path is asked for at the click, so this one connection serves the lists of
        // later imports too.
        connect(rejectedCells_->openLogButton(), &QPushButton::clicked, this,
                [this] { openErrorLog(rejectedCells_->errorLog()); });
    }
    rejectedCells_->showCells(workbook, fromPath(result.errorLogPath), result.rejectedCells);
}

void CBinToolDlg::openErrorLog(const QString& path) {
    if (!services_.openForUser(path)) {
        services_.showMessage(
            this, applicationMessageBox(tr("有单元格未被接受。无法为你打开这份列表；它在“%1”中。")
                                            .arg(displayedPath(path))));
    }
}

void CBinToolDlg::WriteOutputImage() {
    if (work_.mayGoOn(WorkGuard::Step::Write)) {
        writeToChosenFile();
    }
}

// False covers both a cancelled dialog and a failed write, so a caller that may go on just when
// the work is saved can rely on true.
bool CBinToolDlg::writeToChosenFile() {
    const auto path = services_.chooseFile(this, kOutputImageDialog);
    if (!path) {
        return false;
    }
    const Outcome written = document_.WriteOutputImage(pathOf(*path));
    if (written) {
        // Noted after a success alone; a failed write leaves the work counted as unsaved.
        work_.noteWritten();
    }
    report(written,
           written ? MessageDetails::written(*path, document_.image().loadedLength()) : QString());
    return static_cast<bool>(written);
}

}  // namespace bintool::ui
