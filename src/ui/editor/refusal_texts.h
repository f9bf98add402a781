// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A refusal of the core in the window's language, a field named as its column's header.

#include <QString>

#include "channels/list_refusal.h"

namespace bintool::ui {

QString refusalText(const ListRefusal& refusal);

}  // namespace bintool::ui
