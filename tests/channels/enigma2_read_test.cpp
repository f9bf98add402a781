// SPDX-License-Identifier: GPL-3.0-or-later
// Settings as Enigma2 itself and the editors people use write them: the older index lines,
// unpadded cached values, services that differ only in type, padded bouquet names, control
// codes in names, Enigma2's own last line and a folder without satellites.xml.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "channels/enigma2/enigma2_bouquets.h"
#include "channels/enigma2/enigma2_folder.h"
#include "channels/enigma2/enigma2_lamedb.h"
#include "channels/enigma2/enigma2_rows.h"
#include "channels/enigma2/enigma2_source.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

// One transponder at 19.2E; services as lamedb5 lines after it.
std::string lamedb5(const std::string& services) {
    return "eDVB services /5/\n"
           "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n" +
           services;
}

// Writes the given name and text pairs as files into a temporary directory, so a test spells out
// the settings it needs. Names are written as given; a file that is not listed, such as
// satellites.xml, is really absent.
struct Folder {
    test::TempDir dir;
    explicit Folder(std::initializer_list<std::pair<const char*, std::string>> files) {
        for (const auto& [name, text] : files) {
            test::writeFile(dir.file(name), text);
        }
    }
    std::string path() const { return dir.path().string(); }
};

// Carries the outcome of a read and a selection together, so a test can check rows after success
// and the error after a refusal.
struct Read {
    bool ok = false;
    Enigma2Rows rows;
    std::string error;
};

// Runs both stages the way a caller would: read the source, then pick rows. The && stops before
// the selection when reading fails, so error holds the reason of the stage that failed.
// bouquetsNeededBy lets the selection decide whether bouquet files are opened at all.
Read select(const std::string& source, const Enigma2Selection& selection = {}) {
    Read out;
    Enigma2Files files;
    out.ok = readEnigma2Source(source, files, out.error, bouquetsNeededBy(selection)) &&
             selectEnigma2Rows(files, selection, out.rows, out.error);
    return out;
}

Enigma2Selection bouquet(const std::string& name) {
    Enigma2Selection s;
    s.bouquet = name;
    return s;
}

// Drops the satellite heading rows, whose first cell starts with '#', and keeps the first cell of
// the rest. front() on a row needs at least one cell.
std::vector<std::string> programNames(const Enigma2Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows.rows) {
        if (!row.front().starts_with('#')) {
            names.push_back(row.front());
        }
    }
    return names;
}

// Matches a part of a note's text, so tests need not repeat whole messages.
bool noted(const Enigma2Rows& rows, const std::string& text) {
    return std::any_of(rows.notes.begin(), rows.notes.end(), [&](const Enigma2Note& n) {
        return n.text().find(text) != std::string::npos;
    });
}

// Three services that differ in service id and name but share transponder and type. A bouquet
// entry picks one by its fourth field: 1:0:1:3:1:1:C00000 means id 3, hence "Three".
const std::string kThreeServices = lamedb5(
    "s:0001:00c00000:0001:0001:1:0,\"One\",c:00100\n"
    "s:0002:00c00000:0001:0001:1:0,\"Two\",c:00200\n"
    "s:0003:00c00000:0001:0001:1:0,\"Three\",c:00300\n");

TEST(Enigma2Index, BothLineFormsNameBouquetsAndUnreadableLinesAreNoted) {
    const Folder folder({
        {"lamedb5", kThreeServices},
        {"bouquets.tv",
         "#NAME Bouquets (TV)\r\n"
         "#SERVICE: 1:7:1:0:0:0:0:0:0:0:userbouquet.dbe01.tv\r\n"
         "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.dbe02.tv\" ORDER BY bouquet\r\n"
         "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET userbouquet.dbe03.tv ORDER BY bouquet\r\n"
         "#SERVICE 1:64:0:0:0:0:0:0:0:0::--- a marker ---\r\n"},
        {"userbouquet.dbe01.tv", "#NAME First\n#SERVICE: 1:0:1:3:1:1:C00000:0:0:0:\n"},
        {"userbouquet.dbe02.tv", "#NAME Second\n#SERVICE 1:0:1:1:1:1:C00000:0:0:0:\n"},
        {"userbouquet.dbe03.tv", "#NAME Third\n"},
        {"userbouquet.aaa.tv", "#NAME Not indexed\n#SERVICE 1:0:1:2:1:1:C00000:0:0:0:\n"},
    });
    Enigma2Files files;
    std::string error;
    ASSERT_TRUE(readEnigma2Source(folder.path(), files, error)) << error;
    // Collects file names in load order. dbe03 is on disk although its index line is unreadable,
    // so it counts as not indexed and sorts behind aaa.
    std::vector<std::string> order;
    for (const Enigma2Bouquet& b : files.bouquets) {
        order.push_back(b.fileName);
    }
    // Indexed ones first, in the index's order; the others after them, as Enigma2 loads them.
    EXPECT_EQ(order, (std::vector<std::string>{"userbouquet.dbe01.tv", "userbouquet.dbe02.tv",
                                               "userbouquet.aaa.tv", "userbouquet.dbe03.tv"}));
    // Exactly one warning is expected, which also proves that the name line and the marker line
    // stay quiet.
    ASSERT_EQ(files.warnings.size(), 1u);
    EXPECT_NE(files.warnings[0].text().find("bouquets.tv line 4"), std::string::npos)
        << files.warnings[0].text();
    // Found by the middle part of its file name. Its one entry is written with "#SERVICE:", so
    // this covers the older form inside a bouquet as well.
    EXPECT_EQ(programNames(select(folder.path(), bouquet("dbe01")).rows),
              std::vector<std::string>{"Three"});
    // A bouquet missing from the index can still be selected, here by its #NAME.
    EXPECT_EQ(programNames(select(folder.path(), bouquet("Not indexed")).rows),
              std::vector<std::string>{"Two"});
}

// The first two digits are the index and the rest is the value: c:005ff is index 0 with 0x5ff, and
// c:1000ff is index 10 with 0xff. c:03000000065 has nine value digits and still gives 0x65 at
// index 3.
TEST(Enigma2Lamedb, CachedValuesAreTwoDecimalDigitsThenHexadecimalOfAnyLength) {
    std::string error;
    const auto lamedb =
        parseLamedb(lamedb5("s:0001:00c00000:0001:0001:1:0,\"A\",c:005ff,c:0225,c:1000ff,"
                            "c:04100,c:03000000065,c:0zz,c:1\n"),
                    error);
    ASSERT_TRUE(lamedb) << error;
    ASSERT_EQ(lamedb->services.size(), 1u);
    const auto& cache = lamedb->services[0].cache;
    EXPECT_EQ(cache.at(0), 0x5FFu);
    EXPECT_EQ(cache.at(2), 0x25u);
    EXPECT_EQ(cache.at(10), 0xFFu);  // the index is decimal
    EXPECT_EQ(cache.at(4), 0x100u);
    EXPECT_EQ(cache.at(3), 0x65u);
    // A bad item is skipped on its own: the service and its other values stay, and each bad item
    // gets its own warning. "0zz" has no hexadecimal digits after a proper index, and "1" is too
    // short to hold one.
    ASSERT_EQ(lamedb->warnings.size(), 2u);
    EXPECT_EQ(lamedb->warnings[0].text(), "lamedb line 3: \"c:0zz\" is no cached value; ignored.");
    EXPECT_EQ(lamedb->warnings[1].text(), "lamedb line 3: \"c:1\" is no cached value; ignored.");

    // Follows the values into a row, where they are decimal: 0x5ff is 1535, 0x25 is 37 and 0x1fff
    // is 8191.
    const Folder folder({{"lamedb5", lamedb5("s:0001:00c00000:0001:0001:1:0,\"A\",c:005ff,"
                                             "c:0125,c:031fff\n")}});
    const Read read = select(folder.path());
    ASSERT_TRUE(read.ok) << read.error;
    // Row 0 is the satellite heading, so the service is row 1. Frequency and symbol rate are
    // divided by 1000 on the way: 11778000 becomes 11778.
    EXPECT_EQ(read.rows.rows.at(1), (std::vector<std::string>{"A", "11778", "27500", "V", "1535",
                                                              "37", "8191", "0", "0", "0"}));
}

// Both services share id and transponder and differ just in the type, 1 or 2, which is the third
// field of a bouquet entry. Matching without the type could give the radio bouquet the television
// service.
TEST(Enigma2Bouquets, AnEntryNamesTheServiceOfItsType) {
    const Folder folder({
        {"lamedb5", lamedb5("s:0001:00c00000:0001:0001:1:0,\"Tv One\"\n"
                            "s:0001:00c00000:0001:0001:2:0,\"Radio One\"\n")},
        {"bouquets.radio",
         "#SERVICE 1:7:2:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.r.radio\" "
         "ORDER BY bouquet\n"},
        {"userbouquet.r.radio", "#NAME Radio\n#SERVICE 1:0:2:1:1:1:C00000:0:0:0:\n"},
        {"userbouquet.t.tv",
         "#NAME Tv\n#SERVICE 1:0:1:1:1:1:C00000:0:0:0:\n"
         "#SERVICE 1:0:19:1:1:1:C00000:0:0:0:\n"},
    });
    EXPECT_EQ(programNames(select(folder.path(), bouquet("radio")).rows),
              std::vector<std::string>{"Radio One"});
    const Read tv = select(folder.path(), bouquet("tv"));
    EXPECT_EQ(programNames(tv.rows), std::vector<std::string>{"Tv One"});
    // The entry with type 19 has no service of that type. It is counted as unknown and does not
    // fall back to "Tv One", which would then appear twice.
    EXPECT_TRUE(noted(tv.rows, "1 bouquet entries naming no service of the list left out"));
}

// The wanted text is compared with file names, their short middle part and the #NAME. The two
// favourites files share the short name "favourites", while their #NAME lines differ.
TEST(Enigma2Bouquets, NamesMatchByCaseFoldingAndAnAmbiguousNameIsRefused) {
    const Folder folder({
        {"lamedb5", kThreeServices},
        {"userbouquet.favourites.tv",
         "#NAME Favourites (TV)\n#SERVICE 1:0:1:1:1:1:C00000:0:0:0:\n"},
        {"userbouquet.favourites.radio", "#NAME Favourites (Radio)\n"},
        {"userbouquet.es.tv",
         "#NAME   Espa\xC3\xB1"
         "a Free  \r\n#SERVICE 1:0:1:2:1:1:C00000:0:0:0:\n"},
    });
    // The literals are split after a byte escape because a following "a" or "A" would be read as
    // another hexadecimal digit. \xC3\xB1 is the composed n with tilde and n\xCC\x83 the
    // decomposed one; both must find the same bouquet. "España" alone is just the beginning of a
    // name and is refused.
    const struct {
        const char* wanted;
        std::vector<std::string> programs;  // empty: refused
        const char* error;
    } cases[] = {
        {"ESPA\xC3\x91"
         "A FREE",
         {"Two"},
         nullptr},
        {" espan\xCC\x83"
         "a free ",
         {"Two"},
         nullptr},  // typed decomposed, padded
        {"Espa\xC3\xB1"
         "a",
         {},
         "no bouquet \"Espa\xC3\xB1"
         "a\"; it has"},
        {"userbouquet.favourites.tv", {"One"}, nullptr},
        {"favourites (tv)", {"One"}, nullptr},
        {"FAVOURITES",
         {},
         "fits 2 bouquets: userbouquet.favourites.tv (\"Favourites (TV)\"), "
         "userbouquet.favourites.radio (\"Favourites (Radio)\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        const Read read = select(folder.path(), bouquet(c.wanted));
        // An empty program list doubles as the expectation of a refusal, and the next check then
        // requires that the refused selection left no program rows.
        EXPECT_EQ(read.ok, !c.programs.empty()) << read.error;
        EXPECT_EQ(programNames(read.rows), c.programs);
        if (c.error) {
            EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        }
    }
}

// \xC2\x86 and \xC2\x87 are the control characters U+0086 and U+0087 in UTF-8. The second service
// has type 12 and gets no row, so its name, a terminal escape sequence, can be seen in a note
// alone.
TEST(Enigma2Rows, ControlCodesLeaveNamesAndNotesShowThemEscaped) {
    const Folder folder({{"lamedb5", lamedb5("s:0001:00c00000:0001:0001:1:0,"
                                             "\"\xC2\x86GOD\xC2\x87 Channel\x01\"\n"
                                             "s:0002:00c00000:0001:0001:12:0,"
                                             "\"\x1B]0;owned\x07\x1B[2J\"\n")}});
    const Read read = select(folder.path());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(programNames(read.rows), std::vector<std::string>{"GOD Channel"});
    EXPECT_TRUE(noted(read.rows, "\"\\x1B]0;owned\\x07\\x1B[2J\"")) << read.rows.notes[0].text();
    // Looks through all notes, since a raw escape character in one of them could act on the
    // terminal that prints it.
    for (const std::string& note : textsOf(read.rows.notes)) {
        EXPECT_EQ(note.find('\x1B'), std::string::npos) << note;
    }
}

// Satellite names lose them too, in the rows and among the positions offered.
TEST(Enigma2Rows, SatelliteNamesFromSatellitesXmlLoseControlCodes) {
    // The line feed and tab are written as character references because an XML parser turns
    // literal ones in an attribute into spaces. Removing the codes leaves the one plain space
    // between "Astra" and "19.2E".
    const Folder folder({{"lamedb5", kThreeServices},
                         {"satellites.xml",
                          "<satellites><sat name=\"Astra&#10;\xC2\x86 19.2E&#9;\x7F\" "
                          "position=\"192\"/></satellites>"}});
    const Read read = select(folder.path());
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_FALSE(read.rows.rows.empty());
    EXPECT_EQ(read.rows.rows.front().front(), "#Astra 19.2E");
    Enigma2Files files;
    std::string error;
    ASSERT_TRUE(readEnigma2Source(folder.path(), files, error)) << error;
    // The label puts the position before the cleaned name. Here the name itself ends in 19.2E, so
    // the text appears twice.
    const Enigma2Choices choices = enigma2Choices(files);
    ASSERT_EQ(choices.positions.size(), 1u);
    EXPECT_EQ(choices.positions.front().label, "19.2E Astra 19.2E");
}

// Two lines follow the final "end" of the list, and neither may be reported as malformed.
TEST(Enigma2Rows, EnigmasOwnLastLinesAndAMissingSatellitesXmlAreQuiet) {
    const Folder folder({{"lamedb",
                          "eDVB services /4/\ntransponders\n00c00000:0001:0001\n"
                          "\ts 11778000:27500000:1:3:192:2:0\n/\nend\nservices\n"
                          "0001:00c00000:0001:0001:1:0\nOne\np:X,c:000100\n"
                          "end\nHave a lot of bugs!\n"
                          "Edited with a settings editor\n"}});
    const Read read = select(folder.path());
    ASSERT_TRUE(read.ok) << read.error;
    // Compared as a whole list, so one additional note of any kind fails the test.
    const std::vector<std::string> expected{
        "No satellites.xml: satellites are named by their position.",
        "Enigma2 source: 1 satellites and 1 programs taken."};
    EXPECT_EQ(textsOf(read.rows.notes), expected);
}

// Bouquets are read only for a selection by bouquet, streamed, and within a total.
TEST(Enigma2Bouquets, OnlyASelectionByBouquetReadsThemAndTheirTotalIsBounded) {
    const Folder folder({{"lamedb5", kThreeServices},
                         {"bouquets.tv",
                          "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET "
                          "\"userbouquet.a.tv\" ORDER BY bouquet\n"}});
    // Sparse: each reads as that many zero bytes.
    for (const char* name : {"userbouquet.a.tv", "userbouquet.b.tv"}) {
        // truncate lengthens the small file without writing the data. Each file is two thirds of
        // the limit and passes alone; both together are four thirds: at 64 MiB, about 43 MiB each
        // and 85 MiB in total.
        test::writeFile(folder.dir.file(name), "#NAME Big\n");
        ASSERT_EQ(::truncate(folder.dir.file(name).c_str(), (kMaxBouquetBytes / 3) * 2), 0);
    }
    Enigma2Files files;
    std::string error;
    // With no need for bouquets the same folder reads successfully, so the oversized files have no
    // effect on other selections.
    EXPECT_TRUE(readEnigma2Source(folder.path(), files, error, Enigma2BouquetNeed::None)) << error;
    EXPECT_TRUE(files.bouquets.empty());
    EXPECT_TRUE(select(folder.path()).ok);
    // Asking for "a" still fails at userbouquet.b.tv: the limit covers the bouquets of the folder
    // together, not just the one asked for.
    const Read read = select(folder.path(), bouquet("a"));
    EXPECT_FALSE(read.ok);
    EXPECT_NE(read.error.find("with userbouquet.b.tv they are larger than 64 MiB together"),
              std::string::npos)
        << read.error;
}

}  // namespace
}  // namespace bintool
