// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enigma2 bouquets: the index files (bouquets.tv, bouquets.radio) and the userbouquet files
// they name, each a list of services in the user's order.

#include <string>
#include <string_view>
#include <vector>

#include "channels/enigma2_lamedb.h"

namespace bintool {

struct Enigma2ServiceRef {
    std::uint16_t sid = 0;
    Enigma2TransponderKey transponder;
    auto operator<=>(const Enigma2ServiceRef&) const = default;
};

struct Enigma2Bouquet {
    std::string fileName;  // "userbouquet.favourites.tv"
    std::string name;      // its #NAME line, or the file name
    std::vector<Enigma2ServiceRef> services;
    std::size_t skipped = 0;  // markers, streams and malformed entries
};

// The userbouquet file names an index names, in its order; other names are left out.
std::vector<std::string> parseBouquetIndex(std::string_view text);

// Markers (1:64:…) and entries with a stream URL are skipped and counted.
Enigma2Bouquet parseBouquet(const std::string& fileName, std::string_view text);

// "favourites" of "userbouquet.favourites.tv".
std::string bouquetShortName(const std::string& fileName);

}  // namespace bintool
