// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A refusal of the core in the window's language, a field named as its column's header.

#include <QString>
#include <cstdint>

#include "channels/list_refusal.h"

namespace bintool::ui {

QString refusalText(const ListRefusal& refusal);

// Where rows taken into the list come from: the words of a refusal name it.
enum class RowsFrom : std::uint8_t { Clipboard, SourceList, Drag };

// A refusal of the taken rows as a whole (too many, none, a satellite row among programs).
QString takenRowsRefusal(RowsFrom from, const ListRefusal& refusal);
// "粘贴的行中有 3 个单元格不被接受，未插入任何节目。", naming where the rows came from.
QString takenCellsRefused(RowsFrom from, std::size_t cells, bool satellites);

}  // namespace bintool::ui
