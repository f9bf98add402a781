// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: every control of the tool, and the handlers behind its buttons. Each
// handler asks the user through the services, hands the choice to the document and shows
// what the document answers.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "channels/sheet/channel_importer.h"
#include "channels/sources/channel_sheet_source.h"
#include "image/image_document.h"
#include "image/tagged_region.h"
#include "ui/dropped_file.h"
#include "ui/work_guard.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace bintool::ui {

class ChannelListWindow;
class FlashMapWidget;
class RejectedCellsDlg;
class SettingsPanel;
struct FileDialogSetup;
struct MigrationOffer;
struct MigrationParts;
class UiServices;

class CBinToolDlg : public QDialog {
    Q_OBJECT

public:
    using ImportFunction = std::function<ImportResult(ImageDocument&, const ImportRequest&)>;

    // Without an import function the channel importer of the core does the import.
    explicit CBinToolDlg(UiServices& services, ImportFunction import = {});
    ~CBinToolDlg() override;

    void LoadSourceImage();
    // The same as choosing `path` in the open dialog.
    void LoadSourceImageFrom(const QString& path);
    void LoadLogoFile();
    void LoadLogoFileFrom(const QString& path);
    void LoadFontFile();
    void LoadFontFileFrom(const QString& path);
    void ImportChannelList();
    void ImportChannelListFrom(const QString& path);
    void WriteOutputImage();
    void OpenChannelList();
    // Asks for an older image, then for which of its parts to take (see MigrateDlg).
    void MigrateFromOlderImage();
    void MigrateFromImage(const QString& path);
    void OnSysCommand(unsigned commandId);
    // The items the platform's system menu would carry: the About item.
    void addSystemMenuItems(QMenu& menu);

    const ImageDocument& document() const { return document_; }
    // What would be lost, asked by every path that would lose it.
    const WorkGuard& work() const { return work_; }
    // The list of the last import's rejected cells, once there was one.
    RejectedCellsDlg* rejectedCellsDialog() const { return rejectedCells_; }
    // The channel list window, once it was opened.
    ChannelListWindow* channelListWindow() const { return channelList_; }

    // Escape and the close box: with work no file holds yet, asks first.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A file dropped on a row's edit, or anywhere else on the window.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void takeDropsOnTheWindow();
    // A logo or font file, or the region of an image.
    void placeTaggedFile(const QString& path, QLineEdit* pathEdit, const TaggedFileKind& kind);
    void refreshChannelList(const QString& note);
    // Asks for a file and writes the image into it; true once written.
    bool writeToChosenFile();
    void showRejectedCells(const QString& workbook, const ImportResult& result);
    void importEnigma2(const QString& path);
    void importImageList(const QString& path);
    // The channel list's source stays for what its decoder found, with the names its import
    // stored with "?".
    bool takeParts(const MigrationOffer& offer, const MigrationParts& parts,
                   ChannelSource& channels, NameLoss& lostNames);
    ImportResult importImageChannels(const QString& path, ChannelSource& source);
    void showMigrated(const MigrationOffer& offer, const MigrationParts& parts,
                      const ChannelSource& channels);
    void finishImport(const QString& path, const ImportResult& result);
    void openErrorLog(const QString& path);
    FileRow dropRow(const QPoint& at) const;
    bool rowAccepts(FileRow row) const;
    // The outcome's message, `details` below it.
    void report(const Outcome& outcome, const QString& details = {});
    // What a failed or successful import adds below its message.
    QString importDetails(const ImportResult& result) const;
    void showRegionSizes();
    // The size field's tool tip: its region, and the part placed in it (none: nothing yet).
    void showPlacedPart(const TaggedFileKind& kind, std::optional<std::uint64_t> bytes);
    void showDatabaseRoom();

    UiServices& services_;
    ImageDocument document_;
    ChannelImporter importer_;
    ImportFunction import_;
    std::unique_ptr<SettingsPanel> panel_;  // destroyed before the document it writes to
    WorkGuard work_;
    QLineEdit* sourcePath_;
    QLineEdit* logoPath_;
    QLineEdit* fontPath_;
    QLineEdit* workbookPath_;
    QPushButton* generate_;
    QLabel* channelCounts_;
    FlashMapWidget* flashMap_;
    RejectedCellsDlg* rejectedCells_ = nullptr;  // child windows, made when first needed
    ChannelListWindow* channelList_ = nullptr;
    // What the file being dragged is by its content, read once as the drag enters.
    FileRow draggedContent_ = FileRow::Unknown;
};

}  // namespace bintool::ui
