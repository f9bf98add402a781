// SPDX-License-Identifier: GPL-3.0-or-later
// What a source offers to choose from: its bouquets and the positions of its transponders.
#include <algorithm>

#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_satellites.h"

namespace bintool {

// Lists every bouquet by file name and display name, then the distinct satellite positions of the
// lamedb's transponders in ascending order. Bouquets go in before the lamedb is parsed, so a
// lamedb that fails still yields them, with no positions and no error passed on. A position
// without an entry in satellites.xml shows its orbital text alone.
Enigma2Choices enigma2Choices(const Enigma2Files& files) {
    Enigma2Choices choices;
    for (const Enigma2Bouquet& b : files.bouquets) {
        choices.bouquets.push_back({b.fileName, b.name});
    }
    std::string error;
    const auto lamedb = parseLamedb(files.lamedb, error);
    if (!lamedb) {
        return choices;
    }
    std::vector<Enigma2Note> warnings;
    const auto names = parseSatellitesXml(files.satellitesXml, warnings);
    std::vector<int> positions;
    for (const auto& [key, transponder] : lamedb->transponders) {
        if (transponder.satellite) {
            positions.push_back(transponder.position);
        }
    }
    // unique drops neighbouring repeats, so the sort comes first: 192, 130, 192 becomes 130, 192.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int position : positions) {
        const auto named = names.find(position);
        choices.positions.push_back(
            {position, orbitalPositionText(position) +
                           (named == names.end() ? std::string() : " " + named->second)});
    }
    return choices;
}
}  // namespace bintool
