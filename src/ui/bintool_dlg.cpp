// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/bintool_dlg.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "channels/edit/list_limits.h"
#include "image/region_sizes.h"
#include "text/version.h"
#include "ui/about_dlg.h"
#include "ui/app_resources.h"
#include "ui/control_ids.h"
#include "ui/count_texts.h"
#include "ui/flash_map_widget.h"
#include "ui/message_details.h"
#include "ui/settings_panel.h"
#include "ui/system_command.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"
#include "ui/window_placement.h"

namespace bintool::ui {
// Runs the main window: the constructor builds the controls from a template, ties buttons to
// handlers and makes the settings panel; the other methods handle closing, keys and menus, show
// outcomes and refresh the size fields. document_ is the shared state, given to the panel and to
// work_, and the sizes are computed from it afresh at each refresh. Closing and changing the code
// page first ask work_.mayGoOn, which can refuse. The callbacks given to work_ look up panel_ and
// channelList_ when called, which matters because panel_ is made only near the constructor's end.
CBinToolDlg::CBinToolDlg(UiServices& services, ImportFunction import)
    : services_(services),
      import_(std::move(import)),
      work_(services, *this, document_,
            {.editor = [this] { return channelList_; },
             .commitTypedSettings = [this] { panel_->commitTypedVersion(); },
             .write = [this] { return writeToChosenFile(); }}) {
    // A caller may pass its own import function; without one, the dialog's own importer_ does the
    // work.
    if (!import_) {
        import_ = [this](ImageDocument& document, const ImportRequest& request) {
            return importer_.Import(document, request);
        };
    }
    // CustomizeWindowHint turns the default title bar hints off, so each wanted one is listed;
    // there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The control lookups below and the title extended with the version rely on the template being
    // built first.
    buildDialog(*this, kMainDialogTemplate);
    placeDialogsClearOf(*this);
    flashMap_ = addFlashMapStrip(*this);
    setWindowTitle(windowTitle() + u' ' + toQString(GetVersionText()));
    setWindowIcon(applicationIcon());

    sourcePath_ = control<QLineEdit>(*this, id::kSourcePath);
    logoPath_ = control<QLineEdit>(*this, id::kLogoPath);
    fontPath_ = control<QLineEdit>(*this, id::kFontPath);
    workbookPath_ = control<QLineEdit>(*this, id::kWorkbookPath);
    generate_ = control<QPushButton>(*this, id::kGenerate);
    channelCounts_ = control<QLabel>(*this, id::kChannelCounts);

    // Returns the button so that each line below can also set its starting state.
    const auto route = [this](int buttonId, void (CBinToolDlg::*handler)()) {
        auto* button = control<QPushButton>(*this, buttonId);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    // Loading a source image is the one step open at the start; the other routed buttons begin
    // disabled.
    route(id::kSourceBrowse, &CBinToolDlg::LoadSourceImage)->setEnabled(true);
    route(id::kLogoBrowse, &CBinToolDlg::LoadLogoFile)->setEnabled(false);
    route(id::kFontBrowse, &CBinToolDlg::LoadFontFile)->setEnabled(false);
    route(id::kWorkbookBrowse, &CBinToolDlg::ImportChannelList)->setEnabled(false);
    route(id::kGenerate, &CBinToolDlg::WriteOutputImage)->setEnabled(false);
    route(id::kChannelList, &CBinToolDlg::OpenChannelList)->setEnabled(false);
    route(id::kMigrate, &CBinToolDlg::MigrateFromOlderImage)->setEnabled(false);
    panel_ = std::make_unique<SettingsPanel>(*this, document_, services_);
    // The list shows the names again in the chosen code page; the image keeps its bytes, so
    // edits not yet applied are applied or dropped first.
    panel_->setCodePageGuard([this] { return work_.mayGoOn(WorkGuard::Step::ReadListAgain); });
    connect(panel_.get(), &SettingsPanel::codePageChanged, this,
            [this] { refreshChannelList({}); });

    takeDropsOnTheWindow();
}

// Defined here, where SettingsPanel is a complete type, as deleting it through a unique_ptr
// requires.
CBinToolDlg::~CBinToolDlg() = default;

// QDialog sends both Escape and the title bar's close button here, so one check covers them; a
// refusal leaves the window open.
void CBinToolDlg::reject() {
    if (work_.mayGoOn(WorkGuard::Step::Close)) {
        QDialog::reject();
    }
}

// Commands other than About are ignored.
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
            // Accepting the event keeps it from travelling on to a parent, and returning early
            // keeps QDialog from clicking a default button.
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
    // Migration needs a loaded image to work on, so the entry is greyed out without one.
    menu.addAction(translatedText(kMigrateMenuText), this, &CBinToolDlg::MigrateFromOlderImage)
        ->setEnabled(document_.image().isLoaded());
    addSystemMenuItems(menu);
    // Blocks until the menu closes, so the menu can live on the stack.
    menu.exec(event->globalPos());
}

void CBinToolDlg::report(const Outcome& outcome, const QString& details) {
    // An outcome without a message shows no box, and its details are dropped with it.
    if (outcome.message()) {
        MessageBoxContent box = messageBoxFor(*outcome.message());
        box.informative = details;
        services_.showMessage(this, box);
    }
}

void CBinToolDlg::showRegionSizes() {
    const RegionSizes sizes = regionSizes(document_.image());
    control<QLineEdit>(*this, id::kLogoSize)->setText(QString::number(sizes.logo));
    control<QLineEdit>(*this, id::kFontSize)->setText(QString::number(sizes.font));
    // Passing no byte count rebuilds both tips without the size of a placed file.
    showPlacedPart(kLogoFile, std::nullopt);
    showPlacedPart(kFontFile, std::nullopt);
}

void CBinToolDlg::showPlacedPart(const TaggedFileKind& kind, std::optional<std::uint64_t> bytes) {
    const RegionSizes sizes = regionSizes(document_.image());
    // Compares addresses, not contents: the caller must pass kLogoFile itself, and any other
    // object, even a copy of it, is treated as the font.
    const bool logo = &kind == &kLogoFile;
    control<QLineEdit>(*this, logo ? id::kLogoSize : id::kFontSize)
        ->setToolTip(MessageDetails::regionSizeTip(kind, logo ? sizes.logo : sizes.font, bytes));
}

// The map and the size field speak of the same room, after every change of the image.
void CBinToolDlg::showDatabaseRoom() {
    // The room depends on the satellite table setting as well as on the image, so a change of
    // either calls for a refresh.
    const DatabaseRoom room =
        databaseRoom(document_.image(), databaseLayout(document_.settings().hasSatelliteTable()));
    // The map and the field share one computed room, so they cannot disagree.
    flashMap_->showImage(document_.image(), room);
    auto* size = control<QLineEdit>(*this, id::kDatabaseSize);
    size->setText(toQString(capacityText(room)));
    size->setToolTip(roomLines(room));
}

}  // namespace bintool::ui
