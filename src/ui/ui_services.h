// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the windows meet the user and the desktop; tests put a scripted stand-in here.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "ui/file_dialogs.h"
#include "ui/message_boxes.h"

class QDialog;
class QWidget;

namespace bintool::ui {

// A question and its buttons. Enter chooses the default button, Escape and the close box the
// escape button; a question about work that would be lost defaults to keeping it.
struct Question {
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButton escapeButton = QMessageBox::Cancel;
    // Captions that say what a button does here, in place of the standard ones.
    std::vector<std::pair<QMessageBox::StandardButton, QString>> captions = {};
};

class UiServices {
public:
    virtual ~UiServices() = default;
    // The full path chosen, or nothing when the user cancels.
    virtual std::optional<QString> chooseFile(QWidget* parent, const FileDialogSetup& setup) = 0;
    virtual void showMessage(QWidget* parent, const MessageBoxContent& box) = 0;
    // Shows a file (the import's error log) in the desktop's viewer for it; false when no
    // viewer took it.
    virtual bool openForUser(const QString& path) = 0;
    // Runs a dialog of ours modally (the About box).
    virtual void runModal(QDialog& dialog) = 0;
    // The button chosen; the escape button when the box is closed.
    virtual QMessageBox::StandardButton ask(QWidget* parent, const Question& question) = 0;
};

// The real desktop: Qt's file dialogs and message boxes, the desktop's file opener.
class DesktopServices : public UiServices {
public:
    std::optional<QString> chooseFile(QWidget* parent, const FileDialogSetup& setup) override;
    void showMessage(QWidget* parent, const MessageBoxContent& box) override;
    bool openForUser(const QString& path) override;
    void runModal(QDialog& dialog) override;
    QMessageBox::StandardButton ask(QWidget* parent, const Question& question) override;
};

}  // namespace bintool::ui
