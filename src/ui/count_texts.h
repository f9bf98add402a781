// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts of satellites and programs, and the database's room, as every window words them.

#include <QString>

#include "channels/edit/list_limits.h"

namespace bintool::ui {

// "3 卫星 / 10 节目", with each noun in the plural the window's language needs.
QString satelliteProgramCounts(qsizetype satellites, qsizetype programs);

// Digits grouped by thousands, whatever the desktop's locale: "2,717".
QString groupedCount(qint64 n);

// "行 13 / 1,499（先满）· 记录 13 / 2,715": both limits, the binding one named.
QString roomSummary(const DatabaseRoom& room);
// The same on two lines, with what each limit is.
QString roomLines(const DatabaseRoom& room);

}  // namespace bintool::ui
