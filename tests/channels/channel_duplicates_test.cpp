// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "channels/edit/channel_duplicates.h"
#include "channels/edit/edit_operations.h"
#include "import_fixtures.h"

namespace bintool {
namespace {

using test::programRow;
using test::satelliteRow;
using test::with;

// Encodes the rows, decodes them and turns the result into an editable list, the form the
// duplicate search is given.
ChannelList listOf(const std::vector<test::Row>& rows, DatabaseLayout layout) {
    return editableList(test::decoded(test::imported(rows, layout), layout), layout);
}

using Sets = std::vector<std::vector<std::size_t>>;

TEST(ChannelDuplicates, SameServiceWithinOneSatellite) {
    // Programs are numbered without the satellite rows: 0 to 3 stand under Astra, 4 and 5 under
    // Hotbird. The second satellite gets another LNB frequency so that its programs also differ in
    // the Flat layout, where they carry satellite values.
    const std::vector<test::Row> rows{
        satelliteRow("#Astra"),
        programRow("A"),
        programRow("A again"),              // same service, other name
        with(programRow("A"), 'F', "999"),  // other audio PID
        with(programRow("V"), 'D', "V"),    // other polarisation
        with(satelliteRow("#Hotbird"), 'C', "10600"),
        programRow("A"),  // same values, other satellite
        programRow("A"),
    };
    for (const DatabaseLayout layout : {DatabaseLayout::Grouped, DatabaseLayout::Flat}) {
        const ChannelList list = listOf(rows, layout);
        // Program 1 joins 0 despite its name, while 2 and 3 drop out over audio PID and
        // polarisation.
        EXPECT_EQ(findDuplicates(list, DuplicateKind::SameService), (Sets{{0, 1}, {4, 5}}));
        // Here 2 joins 0, as the PID does not matter, and 1 drops out.
        EXPECT_EQ(findDuplicates(list, DuplicateKind::SameName), (Sets{{0, 2}, {4, 5}}));
        // The first of each set is kept: {0, 2} and {4, 5} leave 2 and 5.
        EXPECT_EQ(allButFirst(findDuplicates(list, DuplicateKind::SameName)),
                  (std::vector<std::size_t>{2, 5}));
    }
}

TEST(ChannelDuplicates, NoneInADistinctList) {
    const ChannelList list =
        listOf({satelliteRow(), programRow("A"), programRow("B")}, DatabaseLayout::Grouped);
    EXPECT_TRUE(findDuplicates(list, DuplicateKind::SameName).empty());
    // The rows differ in name alone, so they are still one service.
    EXPECT_EQ(findDuplicates(list, DuplicateKind::SameService), (Sets{{0, 1}}));
}

}  // namespace
}  // namespace bintool
