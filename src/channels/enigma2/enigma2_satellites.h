// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The satellite names of an Enigma2 receiver's satellites.xml, by orbital position.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "channels/enigma2/enigma2_note.h"

namespace bintool {

// Names by position in tenths east (0 … 3599), without control codes. Entities are not
// expanded and nothing is fetched; a file that is no XML gives no names and a warning.
std::map<int, std::string> parseSatellitesXml(std::string_view xml,
                                              std::vector<Enigma2Note>& warnings);

}  // namespace bintool
