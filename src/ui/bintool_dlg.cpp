// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bintool_dlg.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>

#include "channels/enigma2_source.h"
#include "image/region_sizes.h"
#include "text/messages.h"
#include "text/version.h"
#include "ui/about_dlg.h"
#include "ui/app_resources.h"
#include "ui/channel_list_window.h"
#include "ui/control_ids.h"
#include "ui/count_texts.h"
#include "ui/enigma2_dlg.h"
#include "ui/flash_map_widget.h"
#include "ui/rejected_cells_dlg.h"
#include "ui/settings_panel.h"
#include "ui/system_command.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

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

// One row of the window: the path edit and the browse button that a drop stands in for.
struct RowControls {
    FileRow row;
    int pathEdit;
    int browse;
};

constexpr RowControls kFileRows[] = {
    {FileRow::Source, id::kSourcePath, id::kSourceBrowse},
    {FileRow::Logo, id::kLogoPath, id::kLogoBrowse},
    {FileRow::Font, id::kFontPath, id::kFontBrowse},
    {FileRow::Workbook, id::kWorkbookPath, id::kWorkbookBrowse},
};

std::size_t imageHash(const FlashImage& image) {
    const auto bytes = image.loadedBytes();
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

CBinToolDlg::CBinToolDlg(UiServices& services, ImportFunction import)
    : services_(services), import_(std::move(import)) {
    if (!import_) {
        import_ = [this](ImageDocument& document, const ImportRequest& request) {
            return importer_.Import(document, request);
        };
    }
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    buildDialog(*this, kMainDialogTemplate);
    flashMap_ = addFlashMapStrip(*this);
    setWindowTitle(windowTitle() + u' ' + toQString(GetVersionText()));
    setWindowIcon(applicationIcon());

    sourcePath_ = control<QLineEdit>(*this, id::kSourcePath);
    logoPath_ = control<QLineEdit>(*this, id::kLogoPath);
    fontPath_ = control<QLineEdit>(*this, id::kFontPath);
    workbookPath_ = control<QLineEdit>(*this, id::kWorkbookPath);
    generate_ = control<QPushButton>(*this, id::kGenerate);
    channelCounts_ = control<QLabel>(*this, id::kChannelCounts);

    const auto route = [this](int buttonId, void (CBinToolDlg::*handler)()) {
        auto* button = control<QPushButton>(*this, buttonId);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    route(id::kSourceBrowse, &CBinToolDlg::LoadSourceImage)->setEnabled(true);
    route(id::kLogoBrowse, &CBinToolDlg::LoadLogoFile)->setEnabled(false);
    route(id::kFontBrowse, &CBinToolDlg::LoadFontFile)->setEnabled(false);
    route(id::kWorkbookBrowse, &CBinToolDlg::ImportChannelList)->setEnabled(false);
    route(id::kGenerate, &CBinToolDlg::WriteOutputImage)->setEnabled(false);
    route(id::kChannelList, &CBinToolDlg::OpenChannelList)->setEnabled(false);
    panel_ = std::make_unique<SettingsPanel>(*this, document_, services_);
    // The list shows the names again in the chosen code page; the image keeps its bytes, so
    // edits not yet applied are applied or dropped first.
    panel_->setCodePageGuard([this] { return settleChannelEdits(); });
    connect(panel_.get(), &SettingsPanel::codePageChanged, this,
            [this] { refreshChannelList({}); });

    setAcceptDrops(true);
    for (const RowControls& row : kFileRows) {
        control<QLineEdit>(*this, row.pathEdit)->setAcceptDrops(false);  // the window decides
    }
}

CBinToolDlg::~CBinToolDlg() = default;

void CBinToolDlg::LoadSourceImage() {
    if (const auto path = services_.chooseFile(this, kSourceImageDialog)) {
        LoadSourceImageFrom(*path);
    }
}

void CBinToolDlg::LoadSourceImageFrom(const QString& path) {
    if (!settleChannelEdits()) {
        return;
    }
    const Outcome loaded = document_.LoadSourceImage(pathOf(path));
    if (!loaded) {
        if (isRefusal(loaded)) {
            sourcePath_->clear();
        }
        report(loaded);
        return;
    }
    sourcePath_->setText(path);
    noteWritten();  // as loaded: nothing to lose yet
    showRegionSizes();
    flashMap_->showImage(document_.image());
    panel_->ImageLoaded();
    for (const int buttonId :
         {id::kLogoBrowse, id::kWorkbookBrowse, id::kFontBrowse, id::kChannelList}) {
        control<QPushButton>(*this, buttonId)->setEnabled(true);
    }
    channelCounts_->clear();  // counts of an import into the image before
    refreshChannelList({});
    report(loaded);
}

void CBinToolDlg::LoadLogoFile() {
    if (const auto path = services_.chooseFile(this, kLogoFileDialog)) {
        LoadLogoFileFrom(*path);
    }
}

void CBinToolDlg::LoadLogoFileFrom(const QString& path) {
    placeTaggedFile(path, logoPath_, &ImageDocument::LoadLogoFile);
}

void CBinToolDlg::LoadFontFile() {
    if (const auto path = services_.chooseFile(this, kFontFileDialog)) {
        LoadFontFileFrom(*path);
    }
}

void CBinToolDlg::LoadFontFileFrom(const QString& path) {
    placeTaggedFile(path, fontPath_, &ImageDocument::LoadFontFile);
}

void CBinToolDlg::placeTaggedFile(const QString& path, QLineEdit* pathEdit, PlaceFile place) {
    const Outcome placed = (document_.*place)(pathOf(path));
    if (placed) {
        pathEdit->setText(path);
        generate_->setEnabled(true);
        flashMap_->showImage(document_.image());
    } else if (isRefusal(placed)) {
        pathEdit->clear();
    }
    report(placed);
}

void CBinToolDlg::ImportChannelList() {
    if (const auto path = services_.chooseFile(this, kWorkbookDialog)) {
        ImportChannelListFrom(*path);
    }
}

void CBinToolDlg::ImportChannelListFrom(const QString& path) {
    if (!settleChannelEdits()) {
        return;
    }
    if (isEnigma2Source(pathOf(path))) {
        importEnigma2(path);
        return;
    }
    finishImport(path, import_(document_, ImportRequest{pathOf(path), panel_->autoFitNames(), "",
                                                        false, panel_->codePage()}));
}

// The services to take are chosen, with the counts they give, before anything is imported.
void CBinToolDlg::importEnigma2(const QString& path) {
    Enigma2Files files;
    std::string error;
    if (!readEnigma2Source(pathOf(path), files, error)) {
        services_.showMessage(this, applicationMessageBox(error));
        return;
    }
    Enigma2Dlg dialog(files, this);
    services_.runModal(dialog);
    if (dialog.result() != QDialog::Accepted || !dialog.rows()) {
        return;
    }
    const SpreadsheetReader sheet(enigma2Sheet(*dialog.rows()));
    // Settings write no log: the window lists what was refused.
    finishImport(path, importer_.Import(document_,
                                        ImportRequest{pathOf(path), panel_->autoFitNames(), "",
                                                      false, panel_->codePage(), false,
                                                      &dialog.rows()->origins},
                                        sheet));
}

void CBinToolDlg::finishImport(const QString& path, const ImportResult& result) {
    if (result.cellsRejected) {
        showRejectedCells(path, result);
        if (!result.errorLogPath.empty()) {
            openErrorLog(fromPath(result.errorLogPath));
        }
    }
    report(result.outcome);
    if (result.outcome) {
        workbookPath_->setText(path);
        generate_->setEnabled(true);
        flashMap_->showImage(document_.image());
        channelCounts_->setText(satelliteProgramCounts(result.satelliteCount, result.programCount));
        refreshChannelList({});
    } else {
        workbookPath_->clear();
        refreshChannelList(tr("导入失败，数据库保持原样："));
    }
}

void CBinToolDlg::OpenChannelList() {
    if (channelList_ == nullptr) {
        channelList_ = new ChannelListWindow(services_, document_, this);  // owned by the window
        connect(channelList_, &ChannelListWindow::applied, this,
                [this](int satellites, int programs) {
                    generate_->setEnabled(true);
                    channelCounts_->setText(satelliteProgramCounts(satellites, programs));
                    flashMap_->showImage(document_.image());
                });
        refreshChannelList({});
    }
    channelList_->show();
    channelList_->raise();
    channelList_->activateWindow();
}

// Edits not yet applied are applied or dropped, as the user says, before the image's list
// is replaced; false when the user cancels.
bool CBinToolDlg::settleChannelEdits() {
    return channelList_ == nullptr || channelList_->settleEdits();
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
    if (const auto path = services_.chooseFile(this, kOutputImageDialog)) {
        const Outcome written = document_.WriteOutputImage(pathOf(*path));
        if (written) {
            noteWritten();
        }
        report(written);
    }
}

void CBinToolDlg::noteWritten() {
    writtenHash_ = imageHash(document_.image());
}

// Logo, font, import, applied edits and custom settings all change the bytes in memory.
bool CBinToolDlg::hasUnwrittenChanges() const {
    return document_.image().isLoaded() && imageHash(document_.image()) != writtenHash_;
}

void CBinToolDlg::reject() {
    if (!settleChannelEdits()) {
        return;
    }
    if (hasUnwrittenChanges()) {
        const auto answer =
            services_.ask(this, tr("映像有尚未写入文件的修改。是否生成Bin文件？"),
                          QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            return;
        }
        if (answer == QMessageBox::Save) {
            WriteOutputImage();
            if (hasUnwrittenChanges()) {
                return;  // not written: the work stays open
            }
        }
    }
    QDialog::reject();
}

void CBinToolDlg::OnSysCommand(unsigned commandId) {
    if (isAboutCommand(commandId)) {
        CAboutDlg about(this);
        services_.runModal(about);
    }
}

void CBinToolDlg::addSystemMenuItems(QMenu& menu) {
    menu.addAction(translatedText(kAboutMenuText), this, [this] { OnSysCommand(kAboutCommand); });
}

// Enter must not end the dialog (that lost all work); Escape still closes it.
void CBinToolDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            event->accept();
            return;
        case Qt::Key_F1:
            OnSysCommand(kAboutCommand);
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

void CBinToolDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    addSystemMenuItems(menu);
    menu.exec(event->globalPos());
}

// The row under the drop: a path edit names its row, anywhere else the content decides.
FileRow CBinToolDlg::dropRow(const QPoint& at) const {
    const QWidget* target = childAt(at);
    for (const RowControls& row : kFileRows) {
        if (target != nullptr && target == control<QLineEdit>(*this, row.pathEdit)) {
            return row.row;
        }
    }
    return draggedContent_;
}

// A row takes a drop when its browse button would take a click.
bool CBinToolDlg::rowAccepts(FileRow row) const {
    for (const RowControls& controls : kFileRows) {
        if (controls.row == row) {
            return control<QPushButton>(*this, controls.browse)->isEnabled();
        }
    }
    return true;  // an unknown file is taken, to say what it is not
}

void CBinToolDlg::dragEnterEvent(QDragEnterEvent* event) {
    const auto path = droppedFile(*event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    draggedContent_ = rowForContent(*path);
    dragMoveEvent(event);
}

void CBinToolDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (rowAccepts(dropRow(event->position().toPoint()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CBinToolDlg::dropEvent(QDropEvent* event) {
    const auto path = droppedFile(*event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    draggedContent_ = rowForContent(*path);
    const FileRow row = dropRow(event->position().toPoint());
    if (!rowAccepts(row)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    switch (row) {
        case FileRow::Source:
            LoadSourceImageFrom(*path);
            break;
        case FileRow::Logo:
            LoadLogoFileFrom(*path);
            break;
        case FileRow::Font:
            LoadFontFileFrom(*path);
            break;
        case FileRow::Workbook:
            ImportChannelListFrom(*path);
            break;
        case FileRow::Unknown:
            services_.showMessage(
                this, applicationMessageBox(
                          tr("无法判断“%1”是什么文件。请把映像 (.bin)、Logo 或字体文件、"
                             "或者表格 (.xls、.xlsx、.ods、.csv) 拖到窗口上，"
                             "或拖到它所属的那一行。")
                              .arg(displayedPath(*path))));
            break;
    }
}

void CBinToolDlg::report(const Outcome& outcome) {
    if (outcome.message()) {
        services_.showMessage(this, messageBoxFor(*outcome.message()));
    }
}

void CBinToolDlg::showRegionSizes() {
    const RegionSizes sizes = regionSizes(document_.image());
    control<QLineEdit>(*this, id::kLogoSize)->setText(QString::number(sizes.logo));
    control<QLineEdit>(*this, id::kFontSize)->setText(QString::number(sizes.font));
    control<QLineEdit>(*this, id::kDatabaseSize)->setText(toQString(sizes.databaseCapacity));
}

}  // namespace bintool::ui
