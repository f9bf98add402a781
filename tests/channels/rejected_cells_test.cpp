// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/sheet/channel_importer.h"
#include "channels/sheet/error_lines.h"
#include "import_fixtures.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

using test::programRow;
using test::Row;
using test::satelliteRow;
using test::with;

// Runs whole imports on sheets built in memory and checks that each rejected cell is reported
// twice in agreement: as a structured entry with row, column, header text and cell text, and as a
// log line. The fixture's run builds a document and imports the rows, then expectCells compares
// the entries with the expected ones by index, so log order matters.
struct Expected {
    std::uint32_t row;
    char column;
    std::string_view field;
    std::string text;
};

class RejectedCells : public ::testing::Test {
protected:
    ImportResult run(std::uint16_t satellites, const std::vector<Row>& rows, bool autoFit) {
        ImageDocument document = test::documentWith(100, satellites);
        return importer.Import(document, ImportRequest{dir.file("channels.csv"), autoFit, ""},
                               test::sheetOf(rows));
    }
    static void expectCells(const ImportResult& result, const std::vector<Expected>& expected) {
        ASSERT_TRUE(result.cellsRejected);
        // The count has to match before the loop indexes both lists.
        ASSERT_EQ(result.rejectedCells.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const RejectedCell& cell = result.rejectedCells[i];
            SCOPED_TRACE(result.errorLines[i]);
            EXPECT_EQ(cell.row, expected[i].row);
            EXPECT_EQ(cell.column, expected[i].column);
            EXPECT_EQ(cell.field, expected[i].field);
            EXPECT_EQ(cell.text, expected[i].text);
            // Rebuilding the line from the cell's own error and row ties the entry to the log line
            // at the same index.
            EXPECT_EQ(errorLine(cell.error, cell.row), result.errorLines[i]);
        }
    }

    test::TempDir dir;
    ChannelImporter importer;
};

// Every log line names its cell, in log order, whichever kind of row it came from.
TEST_F(RejectedCells, NameEachCellOfTheLog) {
    // The rows start at sheet row 2, below the header. Fitting is off, so the long names are
    // errors too: "A program name" has 14 bytes for a 12-byte field. 8192 is one more than a
    // 13-bit PID can hold.
    const std::vector<Row> rows{
        with(with(satelliteRow("#A satellite name too long"), 'C', "9751"), 'H', "2"),
        with(with(programRow("A program name"), 'D', "X"), 'J', "-1"),
        with(programRow(), 'F', "8192"),
    };
    const ImportResult result = run(1, rows, false);
    ASSERT_EQ(result.errorLines.size(), 7u);
    expectCells(result, {{2, 'A', "Name", "#A satellite name too long"},
                         {2, 'C', "SymbolRate / LocalFre1", "9751"},
                         {2, 'H', "Scramble / DiSEqC1.2", "2"},
                         {3, 'A', "Name", "A program name"},
                         {3, 'D', "Polar / LocalFre2", "X"},
                         {3, 'J', "TrackMode", "-1"},
                         {4, 'F', "AudioPid / 22K", "8192"}});
}

TEST_F(RejectedCells, FlatAudioPidLineNamesItsCellToo) {
    // Sets a bad audio PID under a satellite row that is itself accepted, so the single entry must
    // name row 3.
    const ImportResult result = run(0, {satelliteRow(), with(programRow(), 'F', "abc")}, true);
    expectCells(result, {{3, 'F', "AudioPid / 22K", "abc"}});
}

TEST_F(RejectedCells, SuccessCarriesTheCountsAndNoCells) {
    const ImportResult result =
        run(2, {satelliteRow(), programRow(), programRow(), satelliteRow(), programRow()}, true);
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_TRUE(result.rejectedCells.empty());
    // Counts rows by kind: two satellites and three programs, without the header.
    EXPECT_EQ(result.satelliteCount, 2);
    EXPECT_EQ(result.programCount, 3);
}

}  // namespace
}  // namespace bintool
