// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drag of channel rows carries. Programs moved within one list go by their indices,
// which mean nothing to any other list (another image's window, another process), so a drag
// also carries its rows as the sheet writes them: any other list takes those in with the
// import's row rules, and a spreadsheet takes them as text.

#include <QMimeData>
#include <QString>
#include <memory>
#include <vector>

#include "channels/channel_list.h"

namespace bintool::ui {

class ChannelDocument;

// The programs of `document`, by index and as sheet rows.
std::unique_ptr<QMimeData> programsDrag(const ChannelDocument& document,
                                        const std::vector<std::size_t>& programs);
// Rows of a list that is not edited here: programs, or satellites each with its programs.
std::unique_ptr<QMimeData> programRowsDrag(const ChannelList& list,
                                           const std::vector<std::size_t>& programs);
std::unique_ptr<QMimeData> satelliteRowsDrag(const ChannelList& list,
                                             const std::vector<std::size_t>& satellites);

// The programs a drag carries when they are `document`'s own; else none.
std::vector<std::size_t> draggedPrograms(const QMimeData* data, const ChannelDocument& document);

// Sheet rows a drag brings from another list.
struct DroppedRows {
    enum class Kind { None, Programs, Satellites };
    Kind kind = Kind::None;
    QString text;
};
// None for data that is not ours, and for `document`'s own programs, which move instead.
DroppedRows droppedRows(const QMimeData* data, const ChannelDocument& document);

// The mime types the channel tables take.
QStringList rowMimeTypes();

}  // namespace bintool::ui
