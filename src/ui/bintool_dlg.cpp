#include "ui/bintool_dlg.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "image/region_sizes.h"
#include "text/messages.h"
#include "text/version.h"
#include "ui/about_dlg.h"
#include "ui/app_resources.h"
#include "ui/control_ids.h"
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
    setWindowTitle(windowTitle() + u' ' + toQString(GetVersionText()));
    setWindowIcon(applicationIcon());

    sourcePath_ = control<QLineEdit>(*this, id::kSourcePath);
    logoPath_ = control<QLineEdit>(*this, id::kLogoPath);
    fontPath_ = control<QLineEdit>(*this, id::kFontPath);
    workbookPath_ = control<QLineEdit>(*this, id::kWorkbookPath);
    generate_ = control<QPushButton>(*this, id::kGenerate);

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
    panel_ = std::make_unique<SettingsPanel>(*this, document_, services_);
}

CBinToolDlg::~CBinToolDlg() = default;

void CBinToolDlg::LoadSourceImage() {
    if (const auto path = services_.chooseFile(this, kSourceImageDialog)) {
        LoadSourceImageFrom(*path);
    }
}

void CBinToolDlg::LoadSourceImageFrom(const QString& path) {
    const Outcome loaded = document_.LoadSourceImage(pathOf(path));
    if (!loaded) {
        if (isRefusal(loaded)) {
            sourcePath_->clear();
        }
        report(loaded);
        return;
    }
    sourcePath_->setText(path);
    showRegionSizes();
    panel_->ImageLoaded();
    for (const int buttonId : {id::kLogoBrowse, id::kWorkbookBrowse, id::kFontBrowse}) {
        control<QPushButton>(*this, buttonId)->setEnabled(true);
    }
    report(loaded);
}

void CBinToolDlg::LoadLogoFile() {
    placeTaggedFile(kLogoFileDialog, logoPath_, &ImageDocument::LoadLogoFile);
}

void CBinToolDlg::LoadFontFile() {
    placeTaggedFile(kFontFileDialog, fontPath_, &ImageDocument::LoadFontFile);
}

void CBinToolDlg::placeTaggedFile(const FileDialogSetup& dialog, QLineEdit* pathEdit,
                                  PlaceFile place) {
    const auto path = services_.chooseFile(this, dialog);
    if (!path) {
        return;
    }
    const Outcome placed = (document_.*place)(pathOf(*path));
    if (placed) {
        pathEdit->setText(*path);
        generate_->setEnabled(true);
    } else if (isRefusal(placed)) {
        pathEdit->clear();
    }
    report(placed);
}

void CBinToolDlg::ImportChannelList() {
    const auto path = services_.chooseFile(this, kWorkbookDialog);
    if (!path) {
        return;
    }
    const ImportResult result =
        import_(document_, ImportRequest{pathOf(*path), panel_->autoFitNames(), ""});
    if (result.cellsRejected &&
        !services_.openForUser(QFile::decodeName(result.errorLogPath.c_str()))) {
        services_.showMessage(
            this, applicationMessageBox(messages::errorLogNotShown(result.errorLogPath)));
    }
    report(result.outcome);
    if (result.outcome) {
        workbookPath_->setText(*path);
        generate_->setEnabled(true);
    } else {
        workbookPath_->clear();
    }
}

void CBinToolDlg::WriteOutputImage() {
    if (const auto path = services_.chooseFile(this, kOutputImageDialog)) {
        report(document_.WriteOutputImage(pathOf(*path)));
    }
}

void CBinToolDlg::OnSysCommand(unsigned commandId) {
    if (isAboutCommand(commandId)) {
        CAboutDlg about(this);
        services_.runModal(about);
    }
}

void CBinToolDlg::addSystemMenuItems(QMenu& menu) {
    menu.addAction(toQString(kAboutMenuText), this, [this] { OnSysCommand(kAboutCommand); });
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
