// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scripted_services.h"

#include <QDialog>
#include <QLabel>

namespace bintool::ui::test {

// Answers what the window asks of the desktop and keeps a record of it. Each request is logged
// before its answer is looked up, so a callback finds it as the newest entry. File dialogs and
// questions take the oldest queued answer; a callback is asked only once the queue is empty.
std::optional<QString> ScriptedServices::chooseFile(QWidget*, const FileDialogSetup& setup) {
    dialogsAsked.push_back(&setup);
    if (answers_.empty()) {  // an unscripted dialog: shows up in dialogsAsked
        return onChoose ? onChoose(setup) : std::nullopt;
    }
    const QString answer = answers_.front();
    answers_.pop_front();
    if (answer.isNull()) {
        return std::nullopt;
    }
    return answer;
}

void ScriptedServices::showMessage(QWidget*, const MessageBoxContent& box) {
    messages.push_back(box);
}

bool ScriptedServices::openForUser(const QString& path) {
    openedFiles.push_back(path);
    return viewerAvailable;
}

void ScriptedServices::runModal(QDialog& dialog) {
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("1021"));
    // Title and label are copied before onModal runs, as the callback may change or close the
    // dialog.
    modalRuns.push_back({dialog.windowTitle(), label ? label->text() : QString()});
    if (onModal) {
        onModal(dialog);
    }
}

QMessageBox::StandardButton ScriptedServices::ask(QWidget*, const Question& question) {
    questions.push_back(question.text);
    asked.push_back(question);
    if (buttons_.empty()) {
        return onQuestion ? onQuestion(question) : question.escapeButton;
    }
    const QMessageBox::StandardButton chosen = buttons_.front();
    buttons_.pop_front();
    // The keys are resolved against this question, so one queued pressEnter() fits whatever
    // default button it has.
    if (chosen == kEnter) {
        return question.defaultButton;
    }
    return chosen == kEscape ? question.escapeButton : chosen;
}

}  // namespace bintool::ui::test
