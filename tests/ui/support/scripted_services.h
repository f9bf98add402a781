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

    // The next file dialog returns `path`; cancel() makes it return nothing. Once the queue is
    // empty, onChoose answers, or the dialog is cancelled.
    void choose(const QString& path) { answers_.push_back(path); }
    void cancel() { answers_.push_back(QString()); }
    bool allAnswersUsed() const { return answers_.empty(); }
    std::function<std::optional<QString>(const FileDialogSetup&)> onChoose;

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
    // Questions answer from a queue: a button, or the key a user presses on the box. An
    // unscripted question goes to onQuestion, or is closed as Escape closes it.
    void answer(QMessageBox::StandardButton button) { buttons_.push_back(button); }
    void pressEnter() { buttons_.push_back(kEnter); }
    void pressEscape() { buttons_.push_back(kEscape); }
    std::vector<QString> questions;
    std::vector<Question> asked;  // the same questions with their buttons
    std::function<QMessageBox::StandardButton(const Question&)> onQuestion;
    QMessageBox::StandardButton ask(QWidget* parent, const Question& question) override;

private:
    std::deque<QString> answers_;  // a null text cancels
    // Keys stand in the queue as values no standard button has.
    static constexpr auto kEnter = static_cast<QMessageBox::StandardButton>(1);
    static constexpr auto kEscape = static_cast<QMessageBox::StandardButton>(2);
    std::deque<QMessageBox::StandardButton> buttons_;
};

}  // namespace bintool::ui::test
