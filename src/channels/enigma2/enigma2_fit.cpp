// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_fit.h"

#include <map>

#include "channels/sheet/sheet_count.h"
#include "text/display_path.h"

namespace bintool {
namespace {

// Checks whether a selection fits one image and, when it does not, builds a message naming the
// narrower choices that do. Positions are tallied from the rows already selected, whereas a
// bouquet takes a fresh selection with the other settings kept. The whole selection and both kinds
// of choice are held to the same two limits, rows and satellites.
constexpr std::size_t kMaxRows = kMaxLastRow - 1;  // row 1 is the header

bool fits(std::size_t rows, std::size_t satellites) {
    return rows <= kMaxRows && satellites <= kMaxSatelliteGroups;
}

}  // namespace

std::optional<std::string> enigma2FitHint(const Enigma2Files& files,
                                          const Enigma2Selection& selection,
                                          const Enigma2Rows& rows) {
    if (fits(rows.rows.size(), rows.satellites)) {
        return std::nullopt;
    }
    // Rows and satellite rows per position, from the selection's own rows.
    std::map<int, std::pair<std::size_t, std::size_t>> byPosition;
    // Tally of the position being read. Later insertions do not move a map's elements, so the
    // pointer stays valid. It is null until the first '#' row, which must therefore come before
    // any program row.
    std::pair<std::size_t, std::size_t>* current = nullptr;
    for (const auto& row : rows.rows) {
        if (row.front().starts_with('#')) {
            current = &byPosition[std::stoi(row[1])];
            ++current->second;
        }
        // Satellite rows count as rows too: one '#' row followed by three programs gives 4 rows
        // and 1 satellite row.
        ++current->first;
    }
    std::string choices;
    const auto offer = [&](const std::string& option, std::size_t count) {
        choices += (choices.empty() ? "" : ", ") + option + " (" + std::to_string(count) + " rows)";
    };
    // With a single position, choosing it would give the same rows again.
    if (byPosition.size() > 1) {
        for (const auto& [position, counts] : byPosition) {
            if (fits(counts.first, counts.second)) {
                offer("--position " + orbitalPositionText(position), counts.first);
            }
        }
    }
    if (!selection.bouquet) {
        for (const Enigma2Bouquet& bouquet : files.bouquets) {
            Enigma2Selection narrower = selection;
            narrower.bouquet = bouquet.fileName;
            Enigma2Rows taken;
            std::string error;
            // A bouquet whose selection fails is left out of the message and its error dropped.
            if (selectEnigma2Rows(files, narrower, taken, error) &&
                fits(taken.rows.size(), taken.satellites)) {
                offer("--bouquet " + displayPath(bouquet.fileName), taken.rows.size());
            }
        }
    }
    return "The selection gives " + std::to_string(rows.rows.size()) + " rows (" +
           std::to_string(rows.programs) + " programs, " + std::to_string(rows.satellites) +
           " satellites); an image takes at most " + std::to_string(kMaxRows) +
           " rows, satellite rows included, and " + std::to_string(kMaxSatelliteGroups) +
           " satellites. " +
           (choices.empty() ? std::string("No single --position or --bouquet choice fits.")
                            : "Choices that fit: " + choices + ".");
}

}  // namespace bintool
