// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>
#include <utility>
#include <vector>

#include "text/remove_on_signal.h"
#include "ui/recent_folders.h"
#include "ui/ui_services.h"

namespace bintool::ui {

// Only an accepted choice reaches rememberFolderOf; cancelling, or accepting with nothing
// selected, returns nullopt and remembers nothing.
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
    message.setInformativeText(box.informative);
    message.exec();
}

bool DesktopServices::openForUser(const QString& path) {
    // Lives until the function returns, so it covers the whole openUrl call.
    const SignalsUnblockedHere forTheViewer;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void DesktopServices::runModal(QDialog& dialog) {
    dialog.exec();
}

namespace {

// Every question lays out its buttons alike, whatever standard buttons it uses: the one that
// keeps the work as the platform places an accepting button, Cancel as a rejecting one, and
// the one that loses work in between.
QMessageBox::ButtonRole roleIn(const Question& question, QMessageBox::StandardButton button) {
    // Tested first, so a button that is both escape and default gets RejectRole.
    if (button == question.escapeButton) {
        return QMessageBox::RejectRole;
    }
    return button == question.defaultButton ? QMessageBox::AcceptRole
                                            : QMessageBox::DestructiveRole;
}

}  // namespace

QMessageBox::StandardButton DesktopServices::ask(QWidget* parent, const Question& question) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question.text,
                    QMessageBox::NoButton, parent);
    std::vector<std::pair<QAbstractButton*, QMessageBox::StandardButton>> shown;
    // Each standard button is one bit, so shifting left visits the flags from FirstButton to
    // LastButton.
    for (unsigned flag = QMessageBox::FirstButton; flag <= QMessageBox::LastButton; flag <<= 1) {
        const auto standard = static_cast<QMessageBox::StandardButton>(flag);
        if (!question.buttons.testFlag(standard)) {
            continue;
        }
        // Adding by flag makes the button but gives it its standard role. removeButton detaches it
        // without deleting it, and adding it again by pointer applies the role from roleIn. The
        // box then treats it as a custom button and no longer knows its flag, which is why shown
        // keeps the pair.
        QPushButton* button = box.addButton(standard);  // with the standard caption
        box.removeButton(button);
        box.addButton(button, roleIn(question, standard));
        shown.emplace_back(button, standard);
        if (standard == question.defaultButton) {
            box.setDefaultButton(button);
        }
        if (standard == question.escapeButton) {
            box.setEscapeButton(button);
        }
    }
    // A caption for a button the question does not show matches nothing and is ignored.
    for (const auto& [standard, caption] : question.captions) {
        for (const auto& [button, its] : shown) {
            if (its == standard) {
                button->setText(caption);
            }
        }
    }
    // The value exec returns is opaque for custom buttons, so the answer comes from matching
    // clickedButton against shown.
    box.exec();
    for (const auto& [button, standard] : shown) {
        if (button == box.clickedButton()) {
            return standard;
        }
    }
    // Reached when the box ends without a click on a listed button; that counts as the escape
    // answer.
    return question.escapeButton;
}

}  // namespace bintool::ui
