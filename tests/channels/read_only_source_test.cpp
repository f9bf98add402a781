// SPDX-License-Identifier: GPL-3.0-or-later
// A list only read (the editor's source pane) runs past the import's limits; the import
// still refuses the same source.
#include <gtest/gtest.h>

#include "channels/enigma2/enigma2_rows.h"
#include "channels/sources/read_channel_source.h"
#include "support/temp_dir.h"
#include "text/messages.h"

namespace bintool {
namespace {

using namespace test;

// `satellites` satellite rows, each with `programs` program rows under it, as CSV.
std::string sheet(int satellites, int programs) {
    std::string text = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n";
    for (int s = 0; s < satellites; ++s) {
        text += "#Sat " + std::to_string(s) + ",192,9750,10600,1,0,2,1\r\n";
        for (int p = 0; p < programs; ++p) {
            // The name holds the satellite and program numbers, so a test can tell from the last
            // name that nothing was cut off or moved.
            text += "P" + std::to_string(s) + "_" + std::to_string(p) +
                    ",11836,27500,H,101,102,103,0,0,1\r\n";
        }
    }
    return text;
}

ChannelSourceOptions options(bool onlyRead) {
    ChannelSourceOptions o;
    o.onlyRead = onlyRead;
    return o;
}

TEST(ReadOnlySource, WorkbookPastTheImportsLimitsIsRead) {
    TempDir dir;
    // Each case strains a different count: 2000 programs under two satellites, then 120 satellites
    // with just 360 programs.
    const struct { int satellites, programs; } cases[] = {{2, 1000}, {120, 3}};
    for (const auto& c : cases) {
        const std::string text = sheet(c.satellites, c.programs);
        const std::string path = dir.file("big.csv");
        writeFile(path, text);
        const ChannelSourceRead read = readChannelSource(path, options(true));
        ASSERT_TRUE(read.ok) << c.satellites;
        EXPECT_EQ(read.list.satellites.size(), std::size_t(c.satellites));
        EXPECT_EQ(read.list.programs.size(), std::size_t(c.satellites * c.programs));
        // For the first case this is "P1_999"; matching counts alone would not show that the order
        // was kept.
        EXPECT_EQ(read.list.programs.back().name,
                  "P" + std::to_string(c.satellites - 1) + "_" + std::to_string(c.programs - 1));
        // The same file is read again with the limits on, which proves that the case really
        // exceeds them.
        EXPECT_FALSE(readChannelSource(path, options(false)).ok) << "the import's limits hold";
    }
}

// Builds the rows in memory and wraps them in a ChannelSource, so no settings folder is needed.
// There are 2553 programs under one satellite, 2554 rows in all.
TEST(ReadOnlySource, Enigma2SelectionPastTheImportsRowsIsRead) {
    Enigma2Rows rows;
    rows.rows.push_back({"#19.2E", "192", "9750", "10600", "1", "0", "0", "0"});
    for (int p = 0; p < 2553; ++p) {
        rows.rows.push_back(
            {"S" + std::to_string(p), "11836", "27500", "H", "101", "102", "103", "0", "0", "0"});
    }
    ChannelSource source;
    source.kind = ChannelSourceKind::Enigma2;
    source.sheet = SpreadsheetReader(enigma2Sheet(rows));
    // The same source object is read twice, first without the limits and then with them, so the
    // first read must leave its rows intact.
    const ChannelSourceRead read = readChannelSource(source, options(true));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.list.programs.size(), 2553u);
    const ChannelSourceRead imported = readChannelSource(source, options(false));
    // Here the excess is a refusal of the whole list with its own message, not a set of rejected
    // cells.
    ASSERT_TRUE(imported.refusal.has_value());
    EXPECT_EQ(imported.refusal->text, messages::kDefaultProgramTooLarge);
}

}  // namespace
}  // namespace bintool
