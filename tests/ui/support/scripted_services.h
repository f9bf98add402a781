// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop as the tests script it: file dialogs answer from a queue, message boxes, opened
// files and modal dialogs are recorded.

#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui/ui_services.h"

namespace bintool::ui::test {

class ScriptedServices : public UiServices {
public:
    struct ModalRun {
        QString title;
        QString aboutText;  // label 1021, when the dialog has one
    };

    // The next file dialog returns `path`; cancel() makes it return nothing.
    void choose(const QString& path) { answers_.push_back(path); }
    void cancel() { answers_.push_back(QString()); }
    bool allAnswersUsed() const { return answers_.empty(); }

    std::vector<const FileDialogSetup*> dialogsAsked;
    std::vector<MessageBoxContent> messages;
    std::vector<QString> openedFiles;
    std::vector<ModalRun> modalRuns;
    // Acts on a modal dialog as the user would (choose, accept); without it the dialog is
    // shown and closed untouched.
    std::function<void(QDialog&)> onModal;

    std::optional<QString> chooseFile(QWidget* parent, const FileDialogSetup& setup) override;
    void showMessage(QWidget* parent, const MessageBoxContent& box) override;
    bool openForUser(const QString& path) override;
    bool viewerAvailable = true;
    void runModal(QDialog& dialog) override;
    // Questions answer from a queue; an unscripted one is cancelled.
    void answer(QMessageBox::StandardButton button) { buttons_.push_back(button); }
    std::vector<QString> questions;
    QMessageBox::StandardButton ask(QWidget* parent, const QString& text,
                                    QMessageBox::StandardButtons buttons) override;

private:
    std::deque<QString> answers_;  // a null text cancels
    std::deque<QMessageBox::StandardButton> buttons_;
};

}  // namespace bintool::ui::test
