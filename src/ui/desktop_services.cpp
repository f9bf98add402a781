// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "ui/recent_folders.h"
#include "ui/ui_services.h"

namespace bintool::ui {

std::optional<QString> DesktopServices::chooseFile(QWidget* parent, const FileDialogSetup& setup) {
    const auto dialog = makeFileDialog(setup, parent, recentFolder(setup));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog->selectedFiles().constFirst();
    rememberFolderOf(setup, chosen);
    return chosen;
}

void DesktopServices::showMessage(QWidget* parent, const MessageBoxContent& box) {
    QMessageBox message(box.icon, box.caption, box.text, QMessageBox::Ok, parent);
    message.exec();
}

bool DesktopServices::openForUser(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopServices::runModal(QDialog& dialog) {
    dialog.exec();
}

QMessageBox::StandardButton DesktopServices::ask(QWidget* parent, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, buttons, parent);
    box.setEscapeButton(QMessageBox::Cancel);
    const int chosen = box.exec();
    return chosen == 0 ? QMessageBox::Cancel : static_cast<QMessageBox::StandardButton>(chosen);
}

}  // namespace bintool::ui
