// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "text/remove_on_signal.h"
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
    const SignalsUnblockedHere forTheViewer;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopServices::runModal(QDialog& dialog) {
    dialog.exec();
}

QMessageBox::StandardButton DesktopServices::ask(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question.text,
                    question.buttons, parent);
    for (const auto& [button, caption] : question.captions) {
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(caption);
        }
    }
    box.setDefaultButton(question.defaultButton);
    box.setEscapeButton(question.escapeButton);
    box.exec();
    const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    return chosen == QMessageBox::NoButton ? question.escapeButton : chosen;
}

}  // namespace bintool::ui
