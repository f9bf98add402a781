// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `channels --json`: one object for every source, an image, a workbook or Enigma2 settings.

#include <ostream>
#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/enigma2/enigma2_rows.h"

namespace bintool::cli {

// The list, its code page and the warnings.
void printChannelListJson(const ChannelList& list, const std::vector<std::string>& warnings,
                          std::ostream& out);

// The same for an Enigma2 source's rows, its notes as the warnings, and the conversion's
// report: what was taken, the names the code page would not keep, and each service left out with
// its reason and lamedb line.
void printEnigma2Json(const Enigma2Rows& rows, const CodePage& codePage, const NameLoss& lost,
                      std::ostream& out);

}  // namespace bintool::cli
