// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small list to edit, and its programs as name@satellite.

#include <string>
#include <vector>

#include "channels/edit/edit_operations.h"
#include "import_fixtures.h"

namespace bintool::test {

// Grouped: one program no satellite counts, Astra with A1 and A2, Hotbird with H1.
inline ChannelList sample(DatabaseLayout layout = DatabaseLayout::Grouped,
                          std::uint32_t slots = 40) {
    const std::vector<Row> rows{
        programRow("Above"),
        satelliteRow("#Astra"),
        with(programRow("A1"), 'B', "12000"),
        programRow("A2"),
        with(with(with(satelliteRow("#Hotbird"), 'C', "10600"), 'G', "4"), 'F', "1"),
        with(programRow("H1"), 'B', "11000")};
    return editableList(decoded(imported(rows, layout, slots), layout), layout);
}

inline std::vector<std::string> names(const ChannelList& list) {
    std::vector<std::string> out;
    for (const ChannelProgram& p : list.programs) {
        out.push_back(p.name + (p.satellite ? "@" + std::to_string(*p.satellite) : ""));
    }
    return out;
}

}  // namespace bintool::test
