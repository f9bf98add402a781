// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// Ends in a slash so that the name of a fixture can be appended directly.
const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/enigma2/";

// A program row whose tuning is the same for each name unless fre is given. Passing another fre is
// how a test makes a program that matches by name but not by tuning.
std::string row(const std::string& name, int fre = 11836) {
    return name + "," + std::to_string(fre) + ",27500,H,101,102,103,0,0,0\r\n";
}
// A row that starts with # opens a satellite; the program rows after it belong to that satellite
// until the next such row.
const std::string kAstra = "#Astra,192,9750,10600,1,0,2,1\r\n";
const std::string kHotBird = "#Hot Bird,130,9750,10600,0,1,1,0\r\n";

// The list to order and a reference that holds Hot Bird first, A2 retuned, A1 not at all.
const std::string kList =
    "Name\r\n" + kAstra + row("A1") + row("A2") + row("A3") + kHotBird + row("H1") + row("H2");
// Z appears here alone and must not turn up in the ordered list: a reference gives an order and
// adds no programs. A2 carries 12000 where the list has 11836, so it can be matched by its name
// only.
const std::string kReference = "Name\r\n" + kHotBird + row("H2") + row("H1") + kAstra + row("A3") +
                               row("A2", 12000) + row("Z");
// The names of the ordered list as `channels` writes them, in order.
const std::vector<std::string> kOrdered{"#Hot Bird", "H2", "H1", "#Astra", "A3", "A2", "A1"};

// The first cell of every row under the header of a CSV sheet.
std::vector<std::string> firstCells(const std::string& csv) {
    std::vector<std::string> names;
    std::istringstream lines(csv);
    std::string line;
    // Reads the header and drops it.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        // Satellite rows keep their #, so "#Hot Bird,130,..." gives "#Hot Bird". In a row without
        // a comma find returns npos, and substr then takes the whole row.
        names.push_back(line.substr(0, line.find(',')));
    }
    return names;
}

// Gives each test its own folder with a source image, the list and the reference; GoogleTest
// builds a new fixture object per test, so outputs of one are not seen by another.
class OrderLike : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
        writeFile(dir.file("list.csv"), kList);
        writeFile(dir.file("reference.csv"), kReference);
    }
    // The message expected when kList is ordered like kReference. A2, A3, H1 and H2 match, which
    // makes 4; A2 is the one matched by name alone because its fre differs; A1 has no partner and
    // is the 1 left in place. Both satellites are found. The reference is quoted exactly as it was
    // passed on the command line.
    std::string summary(const std::string& reference) const {
        return "Ordered like the reference list \"" + reference +
               "\": 4 programs matched (1 by name alone, their tuning values differ), 1 left in "
               "place; 2 satellites matched, 0 left in place.\n";
    }

    TempDir dir;
};

// compose orders after the import; channels orders the same list the same way; the reference
// may be any channel source.
TEST_F(OrderLike, ComposeAndChannelsOrderLikeAnyReference) {
    // Turns the reference list into an image first, so that the loop below can use the same order
    // once as CSV and once as an image.
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", dir.file("reference.csv"),
                      "-o", dir.file("reference.bin")})
                  .code,
              0);
    for (const std::string& reference : {dir.file("reference.csv"), dir.file("reference.bin")}) {
        SCOPED_TRACE(reference);
        const CliRun composed =
            runCli({"compose", dir.file("source.bin"), "--channels", dir.file("list.csv"),
                    "--order-like", reference, "-o", dir.file("out.bin")});
        ASSERT_EQ(composed.code, 0) << composed.err;
        EXPECT_EQ(composed.out, "New FlashMap build success!\n");
        // The summary goes to the error output and must be all there is in it; the output proper
        // keeps its usual success line.
        EXPECT_EQ(composed.err, summary(reference));
        // Reads the order back from the written image, so the check covers what was stored and not
        // merely what was announced.
        const CliRun read = runCli({"channels", dir.file("out.bin")});
        ASSERT_EQ(read.code, 0) << read.err;
        EXPECT_EQ(firstCells(read.out), kOrdered);

        const CliRun listed = runCli({"channels", dir.file("list.csv"), "--order-like", reference});
        ASSERT_EQ(listed.code, 0) << listed.err;
        EXPECT_EQ(listed.err, summary(reference));
        // The listing made straight from the CSV must equal, byte for byte, the listing of the
        // composed image. This ties the ordering done by channels to the one done by compose.
        EXPECT_EQ(listed.out, read.out);
    }
}

// Without --channels the image's own list is ordered; a list already in order is written as
// the image holds it.
TEST_F(OrderLike, OrdersTheImagesOwnListAndLeavesOneInOrderAsItIs) {
    // Puts kList into an image in its original order; both halves of the test start from
    // listed.bin.
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", dir.file("list.csv"), "-o",
                      dir.file("listed.bin")})
                  .code,
              0);
    // There is no --channels here, so the list to be ordered is the one inside listed.bin.
    ASSERT_EQ(runCli({"compose", dir.file("listed.bin"), "--order-like", dir.file("reference.csv"),
                      "-o", dir.file("ordered.bin")})
                  .code,
              0);
    EXPECT_EQ(firstCells(runCli({"channels", dir.file("ordered.bin")}).out), kOrdered);
    // The image serves as its own reference, so each entry is already in its place. The result
    // must equal the input in every byte, which a rewritten but equivalent list might not.
    const CliRun again = runCli({"compose", dir.file("listed.bin"), "--order-like",
                                 dir.file("listed.bin"), "-o", dir.file("same.bin")});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_EQ(readFile(dir.file("same.bin")), readFile(dir.file("listed.bin")));
}

// Ordered like the Enigma2 settings it came from, a list in reverse gives the image those
// settings compose.
TEST_F(OrderLike, Enigma2ReferenceGivesTheSettingsOrder) {
    const std::string settings = kFixtures + "settings4";
    // direct.bin is the goal: the settings imported without any reordering. Its listing is then
    // reversed and has to be led back to the same bytes.
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", settings, "-o",
                      dir.file("direct.bin")})
                  .code,
              0);
    const CliRun sheet = runCli({"channels", dir.file("direct.bin")});
    ASSERT_EQ(sheet.code, 0) << sheet.err;
    // The satellites in reverse, each with its programs in reverse.
    std::vector<std::string> groups;
    std::istringstream lines(sheet.out);
    std::string line, header, programs;
    std::getline(lines, header);
    while (std::getline(lines, line)) {
        // A program row before the first satellite row would make groups.back() below act on an
        // empty vector, so the test stops here instead.
        ASSERT_TRUE(line.starts_with('#') || !groups.empty());
        if (line.starts_with('#')) {
            groups.push_back(line + "\n");
        } else {
            // Inserts right behind the satellite's own row, which reverses the programs while they
            // are read: with "#S", then A, then B, the group grows from "#S A" to "#S B A".
            groups.back().insert(groups.back().find('\n') + 1, line + "\n");
        }
    }
    std::string reversed = header + "\n";
    // Walking the groups backwards reverses the satellites; each group already holds its programs
    // in reverse.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        reversed += *g;
    }
    // If the reversal changed nothing, the comparison at the end would pass without any ordering
    // having been done.
    ASSERT_NE(reversed, sheet.out);
    writeFile(dir.file("reversed.csv"), reversed);
    const CliRun ordered =
        runCli({"compose", dir.file("source.bin"), "--channels", dir.file("reversed.csv"),
                "--order-like", settings, "-o", dir.file("ordered.bin")});
    ASSERT_EQ(ordered.code, 0) << ordered.err;
    // The semicolon picks out the count of programs, since the count of satellites closes the
    // sentence with a full stop. No program may be without a partner in the settings.
    EXPECT_NE(ordered.err.find("0 left in place; "), std::string::npos) << ordered.err;
    EXPECT_EQ(readFile(dir.file("ordered.bin")), readFile(dir.file("direct.bin")));
}

// A reference that cannot be read, or that the output would overwrite, refuses the command
// and writes nothing.
TEST_F(OrderLike, RefusalsWriteNothing) {
    writeFile(dir.file("rejected.csv"), "Name\r\n" + kAstra + row("A1", 99));
    // A command line that must be refused and a part of the message it must give.
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const std::string out = dir.file("out.bin");
    // Covers references that are missing, that hold a bad row and that are also the output, for
    // compose; and for channels, a missing one and one that is also the output.
    const std::vector<Case> cases{
        {{"compose", dir.file("source.bin"), "--order-like", dir.file("missing.csv"), "-o", out},
         "The reference list \"" + dir.file("missing.csv") + "\" cannot be read"},
        {{"compose", dir.file("source.bin"), "--order-like", dir.file("rejected.csv"), "-o", out},
         "Line 3 : "},
        {{"compose", dir.file("source.bin"), "--order-like", out, "-o", out},
         "is the same file as the reference list"},
        {{"channels", dir.file("list.csv"), "--order-like", dir.file("missing.csv"), "-o",
          dir.file("out.csv")},
         "cannot be read: nothing was ordered."},
        {{"channels", dir.file("list.csv"), "--order-like", dir.file("reference.csv"), "-o",
          dir.file("reference.csv")},
         "is the same file as the reference list"},
    };
    // The output exists beforehand with known content, so both overwriting and deleting it would
    // be noticed. It also makes the case where out is its own reference name a real file.
    writeFile(out, "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.said);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        // These checks run after each case, whichever file it names as output, and the files are
        // not restored in between; the first case that writes something shows up under its own
        // trace.
        EXPECT_EQ(readFile(out), std::vector<std::uint8_t>({'k', 'e', 'p', 't'}));
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.csv")));
        EXPECT_EQ(readFile(dir.file("reference.csv")),
                  std::vector<std::uint8_t>(kReference.begin(), kReference.end()));
    }
}

// A manifest's order-like column writes what compose writes.
TEST_F(OrderLike, BatchColumnComposesAsCompose) {
    // The names in the manifest are relative to its folder and match the files that SetUp wrote
    // there, so the compose call below works on the same inputs.
    writeFile(dir.file("manifest.csv"),
              "source,channels,order-like,output\r\n"
              "source.bin,list.csv,reference.csv,batch.bin\r\n");
    const CliRun batch = runCli({"batch", dir.file("manifest.csv")});
    ASSERT_EQ(batch.code, 0) << batch.err;
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", dir.file("list.csv"),
                      "--order-like", dir.file("reference.csv"), "-o", dir.file("out.bin")})
                  .code,
              0);
    // Comparing bytes with the output of compose avoids repeating the expected order here.
    EXPECT_EQ(readFile(dir.file("batch.bin")), readFile(dir.file("out.bin")));
}

}  // namespace
}  // namespace bintool
