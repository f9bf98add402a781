// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The channel list being edited, its undo stack, and whether it differs from the image. The
// views never change the list themselves: they push commands and repaint on listChanged.

#include <QObject>
#include <QUndoStack>
#include <memory>

#include "channels/channel_list.h"
#include "channels/edit/edit_trace.h"
#include "channels/list_refusal.h"
#include "text/outcome.h"

namespace bintool {
class ImageDocument;
}

namespace bintool::ui {

class ListCommand;

class ChannelDocument : public QObject {
    Q_OBJECT

public:
    explicit ChannelDocument(QObject* parent);

    // The image's list as it stands now; forgets every edit.
    void load(const ImageDocument& image, const CodePage& codePage);
    const ChannelList& list() const { return list_; }
    QUndoStack& undoStack() { return undo_; }
    // Edits made since the list was loaded or last applied.
    bool isModified() const { return !undo_.isClean(); }

    // Makes the command's change; on success it goes onto the undo stack, else the list is
    // as it was and the refusal is returned.
    QString perform(std::unique_ptr<ListCommand> command);

    // Writes the list into the image's database region, as an import of it would; `refusal`
    // says why when the list is what the import would refuse.
    Outcome apply(ImageDocument& image, ListRefusal& refusal);

Q_SIGNALS:
    // `shape`: rows came, went or moved; else only values of rows in place changed.
    void listChanged(bool shape);
    // After listChanged for every edit made, undone (`replayed`) or redone: what it did.
    void edited(const bintool::EditTrace& trace, bool replayed);

private:
    friend class ListCommand;
    ChannelList list_;
    QUndoStack undo_;
};

}  // namespace bintool::ui
