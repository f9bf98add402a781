// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Names the code page does not keep, in one line of the command line's words.

#include <string>
#include <vector>

#include "channels/enigma2/enigma2_rows.h"
#include "text/name_loss.h"

namespace bintool::cli {

// "3 names lose characters in code page 950 …; code page 936 holds them all.", without the
// "Warning: " that each command puts where its other warnings have it.
std::string nameLossText(const NameLoss& loss);

// The names of an Enigma2 source's rows as an import into `codePage` would store them.
NameLoss lostCharacters(const Enigma2Rows& rows, const CodePage& codePage);

}  // namespace bintool::cli
