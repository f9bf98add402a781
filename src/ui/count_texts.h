// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts of satellites and programs as every window words them.

#include <QString>

namespace bintool::ui {

// "3 卫星 / 10 节目", with each noun in the plural the window's language needs.
QString satelliteProgramCounts(qsizetype satellites, qsizetype programs);

}  // namespace bintool::ui
