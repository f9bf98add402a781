// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/channel_document.h"

#include "channels/edit/apply_channel_list.h"
#include "channels/edit/edit_operations.h"
#include "ui/editor/edit_commands.h"

namespace bintool::ui {

ChannelDocument::ChannelDocument(QObject* parent) : QObject(parent), undo_(this) {}

void ChannelDocument::load(const ImageDocument& image, const CodePage& codePage) {
    // Drops commands made against the old list before it is replaced, and leaves the stack clean,
    // so isModified turns false.
    undo_.clear();
    list_ = editableList(decodeDatabase(image.image(), codePage),
                         databaseLayout(image.settings().hasSatelliteTable()));
    Q_EMIT listChanged(true);
}

QString ChannelDocument::perform(std::unique_ptr<ListCommand> command) {
    QString refusal;
    if (!command->attempt(refusal)) {
        return refusal;
    }
    // QUndoStack::push calls redo at once, though attempt has already made the change, so a
    // command's first redo must not make it again.
    undo_.push(command.release());  // the stack owns its commands
    return {};
}

Outcome ChannelDocument::apply(ImageDocument& image, ListRefusal& refusal) {
    Outcome applied = applyChannelList(image, list_, &refusal);
    if (applied) {
        list_.warnings.clear();  // the region now holds exactly this list
        // Keeps the undo history: undoing past this point makes the document modified again.
        undo_.setClean();
        Q_EMIT listChanged(false);
    }
    return applied;
}

}  // namespace bintool::ui
