// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place that knows whether work would be lost: edits in the channel list editor not
// yet applied, and changes in the image that no file holds yet (applied edits, a logo, a font,
// an import, custom settings). Every path that reads the list again, replaces the image, closes
// the window or writes the image asks it first; its questions default to keeping the work.

#include <QCoreApplication>
#include <cstddef>
#include <functional>

#include "ui/ui_services.h"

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
        ReadListAgain,  // another code page or an import: the editor's list is read again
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
    bool editsNotApplied() const;

    // Asks what becomes of the work `step` would lose, and acts on the answer; true when the
    // caller may go on. Cancel leaves everything as it was.
    bool mayGoOn(Step step);

    // Apply (default) / Discard / Cancel, for edits not yet applied.
    static Question unappliedEditsQuestion();

private:
    bool keepOrDropAll();
    bool buildWithOrWithoutEdits();

    UiServices& services_;
    QWidget& window_;
    const ImageDocument& document_;
    Hooks hooks_;
    std::size_t writtenHash_ = 0;
};

}  // namespace bintool::ui
