// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that knows whether work would be lost: edits in the channel list editor not
// yet applied, and changes in the image that no file holds yet (applied edits, a logo, a font,
// an import, custom settings). Every path that reads the list again, replaces the list or the
// image, closes the window or writes the image asks it first; its questions default to keeping
// the work.

#include <QCoreApplication>
#include <cstddef>
#include <functional>
#include <optional>

#include "ui/ui_services.h"

class QUndoStack;
class QWidget;

namespace bintool {
class ImageDocument;
}

namespace bintool::ui {

class ChannelListWindow;

class WorkGuard {
    Q_DECLARE_TR_FUNCTIONS(WorkGuard)

public:
    enum class Step {
        ReadListAgain,  // another code page: the editor's list is read again
        ReplaceList,    // an import or a migration puts another list into the image
        ReplaceImage,   // another image is loaded
        Close,          // the main window closes
        Write,          // the image goes into a file
    };

    struct Hooks {
        std::function<ChannelListWindow*()> editor;  // null while it was never opened
        std::function<void()> commitTypedSettings;   // text typed but not yet taken
        std::function<bool()> write;                 // asks for a file; true once written
    };

    WorkGuard(UiServices& services, QWidget& window, const ImageDocument& document, Hooks hooks);

    // The image's bytes as a file now holds them (just loaded, or just written).
    void noteWritten();
    bool imageChanged() const;
    // The database region differs from the one a file holds: applied edits, an import or a
    // migration that nothing has written yet.
    bool listChanged() const;
    bool editsNotApplied() const;

    // Asks what becomes of the work `step` would lose, and acts on the answer; true when the
    // caller may go on. Cancel leaves everything as it was.
    bool mayGoOn(Step step);

    // Apply (default) / Discard / Cancel, for edits not yet applied.
    static Question unappliedEditsQuestion();
    // The undo steps between the editor's list and the one last applied; nothing when that one
    // can no longer be reached by undo or redo.
    static std::optional<int> unappliedSteps(const QUndoStack& undo);

private:
    bool keepOrDropAll();
    bool buildWithOrWithoutEdits();
    // Replace / Cancel (default), before another list replaces the one edited.
    bool replaceListAnyway();

    UiServices& services_;
    QWidget& window_;
    const ImageDocument& document_;
    Hooks hooks_;
    std::size_t writtenHash_ = 0;
    std::size_t writtenListHash_ = 0;
};

}  // namespace bintool::ui
