// SPDX-License-Identifier: GPL-3.0-or-later
// What the commands say of an Enigma2 source: one JSON for every source, with the conversion's
// report; names from the files escaped on the terminal; and, for a list too large for an
// image, which choices would fit.

#include <gtest/gtest.h>

#include <cstdio>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

// Feeds small lamedb5 files to channels and compose and compares what they print, first as one
// exact JSON object and then as a refusal with advice. The JSON goes to standard output while the
// warnings also go to standard error, so the two streams are checked apart. The second test builds
// a list too long for an image and expects the command to count which narrower selections would
// fit.
TEST(Enigma2Report, ChannelsJsonIsTheListsObjectWithTheReportInValidUtf8) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("settings"));
    writeFile(dir.file("settings/lamedb5"),
              "eDVB services /5/\n"
              "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
              "s:0001:00c00000:0001:0001:1:0,\"Caf\xFF\",c:00100\n"
              "s:0002:00c00000:0001:0001:12:0,\"Data\x1B]0;x\x07\"\n");
    const CliRun r = runCli({"channels", dir.file("settings"), "--json", "--code-page", "1252"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"layout\":\"Grouped\",\"satelliteCount\":1,\"programCount\":1,\"codePage\":1252,"
        "\"satellites\":[{\"name\":\"19.2E\",\"longitude\":192,\"localFre1\":9750,"
        "\"localFre2\":10600,\"lnb12V\":0,\"tone22K\":0,\"diseqc\":0,\"diseqc12\":0,"
        "\"programCount\":1}],"
        "\"programs\":[{\"satellite\":0,\"name\":\"Caf\xEF\xBF\xBD\",\"fre\":11778,"
        "\"symbolRate\":27500,\"polarisation\":\"V\",\"videoPid\":256,\"audioPid\":0,"
        "\"pcrPid\":256,\"scramble\":0,\"hide\":0,\"trackMode\":0}],"
        "\"warnings\":[\"No satellites.xml: satellites are named by their position.\","
        "\"Left out (services of other types): lamedb line 4, \\\"Data\\\\x1B]0;x\\\\x07\\\".\","
        "\"Enigma2 source: 1 satellites and 1 programs taken; 1 services of other types left "
        "out.\","
        // The broken name is stored as the import stores it, and said so.
        "\"1 name loses characters in code page 1252 (stored as \\\"?\\\"): \\\"Caf?\\\"; none "
        "of the 14 code pages holds them all.\"],"
        "\"source\":\"Enigma2\",\"report\":{\"taken\":{\"satellites\":1,\"programs\":1},"
        "\"leftOut\":[{\"reason\":\"services of other types\",\"lamedbLine\":4,"
        "\"name\":\"Data\\u001b]0;x\\u0007\"}]}}\n");
    // The terminal gets the same names escaped, never the codes themselves.
    EXPECT_NE(r.err.find("\"Data\\x1B]0;x\\x07\""), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos);
    EXPECT_EQ(r.err.find('\x07'), std::string::npos);
}

TEST(Enigma2Report, AListTooLargeForTheImageNamesTheChoicesThatFit) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("settings"));
    std::string lamedb =
        "eDVB services /5/\n"
        "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
        "t:00820000:0002:0001,s:11778000:27500000:1:3:130:2:0\n";
    // Odd numbers go to 19.2E and even ones to 13.0E, 800 each. With its satellite row a position
    // takes 801 rows; both together take 1600 + 2 = 1602, over the limit of 1499.
    for (int s = 1; s <= 1600; ++s) {
        char line[96];
        std::snprintf(line, sizeof line, "s:%04x:%s:0001:1:0,\"P%d\",c:00100\n", s,
                      s % 2 ? "00c00000:0001" : "00820000:0002", s);
        lamedb += line;
    }
    writeFile(dir.file("settings/lamedb5"), lamedb);
    // The bouquet names service 1 at C00000 (hexadecimal C0 is 192) and service 2 at 820000 (82 is
    // 130): two programs and two satellites, hence 4 rows.
    writeFile(
        dir.file("settings/userbouquet.few.tv"),
        "#NAME Few\n#SERVICE 1:0:1:1:1:1:C00000:0:0:0:\n#SERVICE 1:0:1:2:2:1:820000:0:0:0:\n");
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    const CliRun r = runCli({"compose", dir.file("source.bin"), "--channels", dir.file("settings"),
                             "-o", dir.file("out.bin")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Default program's number is too large"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("The selection gives 1602 rows (1600 programs, 2 satellites); an image "
                         "takes at most 1499 rows, satellite rows included, and 100 satellites. "
                         "Choices that fit: --position 13.0E (801 rows), --position 19.2E (801 "
                         "rows), --bouquet userbouquet.few.tv (4 rows)."),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
}

}  // namespace
}  // namespace bintool
