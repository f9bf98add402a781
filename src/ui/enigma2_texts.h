// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an Enigma2 source gave and left out, in the window's language.

#include <QString>

#include "channels/enigma2/enigma2_note.h"

namespace bintool::ui {

QString enigma2NoteText(const Enigma2Note& note);

}  // namespace bintool::ui
