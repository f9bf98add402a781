// SPDX-License-Identifier: GPL-3.0-or-later
// The files an Enigma2 source reads are inputs of the command: never written over, and no error
// log beside them unless the user names one.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "support/zip_builder.h"

namespace bintool {
namespace {

using namespace test;
namespace fs = std::filesystem;

// Runs compose, batch and channels on Enigma2 sources and checks the exit code, the error text and
// the files left on disk. The first two tests take a Settings, which copies the fixtures into a
// temp folder, so a command that wrote over its input would spoil a copy and not the fixtures. The
// later tests write a small lamedb5 or a pack into a bare TempDir. The disk is checked besides the
// exit code, since a command could report a refusal after changing a file.
const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/enigma2/";

// A copy of both fixture folders, a pack of the first, and a source image.
struct Settings {
    TempDir dir;
    Settings() {
        fs::copy(kFixtures, dir.path(), fs::copy_options::recursive);
        std::vector<ZipMember> members;
        // Folder iteration has no fixed order, so the order of the members in the pack can differ
        // between machines and no test may rely on it.
        for (const auto& entry : fs::directory_iterator(dir.file("settings4"))) {
            const auto bytes = readFile(entry.path().string());
            members.push_back({"etc/enigma2/" + entry.path().filename().string(),
                               std::string(bytes.begin(), bytes.end())});
        }
        writeFile(dir.file("pack.zip"), zipOf(members));
        writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    }
    std::string file(const std::string& name) const { return dir.file(name); }
};

TEST(Enigma2Files, AnOutputThatIsAFileTheSourceReadsIsRefusedAndLeftAsItWas) {
    const Settings s;
    // The source is named as a folder with and without a closing slash, as a single file and as a
    // pack. With settings5/lamedb5 as the source, the bouquet file beside it counts as an input
    // too, although --channels does not name it.
    const struct {
        const char* channels;
        const char* output;
    } cases[] = {
        {"settings4", "settings4/lamedb"},
        {"settings4/", "settings4/satellites.xml"},
        {"settings4", "settings4/bouquets.tv"},
        {"settings4", "settings4/userbouquet.favourites.tv"},
        {"settings5/lamedb5", "settings5/lamedb5"},
        {"settings5/lamedb5", "settings5/userbouquet.favourites.tv"},
        {"pack.zip", "pack.zip"},
    };
    // The cases share one Settings. That works because a refused command leaves its files alone; a
    // case that did write would also change what later cases read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        const auto before = readFile(s.file(c.output));
        const CliRun r = runCli({"compose", s.file("source.bin"), "--channels", s.file(c.channels),
                                 "-o", s.file(c.output)});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("is the same file as the Enigma2 settings file"), std::string::npos)
            << r.err;
        EXPECT_EQ(readFile(s.file(c.output)), before);
    }
}

TEST(Enigma2Files, ABatchRowWritingIntoAnotherRowsSettingsIsAManifestError) {
    const Settings s;
    // The header is row 1, so first.bin is row 2 and settings4/lamedb is row 3, the number the
    // message gives. Row 3 takes no channel list: it clashes only through its output, a file that
    // row 2 reads.
    writeFile(s.file("lot.csv"),
              "output,source,channels\n"
              "first.bin,source.bin,settings4\n"
              "settings4/lamedb,source.bin,\n");
    const auto before = readFile(s.file("settings4/lamedb"));
    const CliRun r = runCli({"batch", s.file("lot.csv")});
    EXPECT_EQ(r.code, 2) << r.out << r.err;
    EXPECT_NE(r.err.find("which row 3 writes"), std::string::npos) << r.err;
    EXPECT_EQ(readFile(s.file("settings4/lamedb")), before);
    // Row 2 comes first and has nothing wrong by itself; its missing output shows that the clash
    // is found before any row runs.
    EXPECT_FALSE(fs::exists(s.file("first.bin")));
}

// A lamedb whose second service's name is too long for a program record.
const std::string kLongNameLamedb =
    "eDVB services /5/\n"
    "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
    "s:0001:00c00000:0001:0001:1:0,\"Das Erste\",c:000065,c:01006e\n"
    "s:0002:00c00000:0001:0001:1:0,\"Das Erste HD Extra\",c:000066,c:01006f\n";

TEST(Enigma2Files, AFolderSourceWritesNoLogUnlessOneIsNamed) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    fs::create_directories(dir.file("box/settings"));
    writeFile(dir.file("box/settings/lamedb5"), kLongNameLamedb);
    writeFile(dir.file("box/Error.log"), "an unrelated log\r\n");
    // Without the closing slash the parent of the path is box, with it the parent is box/settings.
    // A log placed beside the source would therefore land in a different folder for each spelling,
    // and both places are checked after the loop.
    for (const char* folder : {"box/settings", "box/settings/"}) {
        SCOPED_TRACE(folder);
        const CliRun refused =
            runCli({"compose", dir.file("source.bin"), "--channels", dir.file(folder),
                    "--strict-names", "-o", dir.file("strict.bin")});
        EXPECT_EQ(refused.code, 1);
        EXPECT_NE(refused.err.find("lamedb line 4, service \"Das Erste HD Extra\": Program Name "
                                   "Error (\"Das Erste HD Extra\": a program name of at most 12 "
                                   "bytes)"),
                  std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.err.find("Line 4 :"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.err.find("Error.log"), std::string::npos) << refused.err;
        const CliRun composed = runCli({"compose", dir.file("source.bin"), "--channels",
                                        dir.file(folder), "-o", dir.file("cut.bin")});
        EXPECT_EQ(composed.code, 0) << composed.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("strict.bin")));
    EXPECT_FALSE(fs::exists(dir.file("box/settings/Error.log")));
    const auto log = readFile(dir.file("box/Error.log"));
    EXPECT_EQ(std::string(log.begin(), log.end()), "an unrelated log\r\n");

    // A log the user names holds the same lines.
    const CliRun named = runCli({"compose", dir.file("source.bin"), "--channels",
                                 dir.file("box/settings"), "--strict-names", "--error-log",
                                 dir.file("named.log"), "-o", dir.file("strict.bin")});
    EXPECT_EQ(named.code, 1);
    const auto lines = readFile(dir.file("named.log"));
    EXPECT_EQ(std::string(lines.begin(), lines.end()),
              "lamedb line 4, service \"Das Erste HD Extra\": Program Name Error (\"Das Erste HD "
              "Extra\": a program name of at most 12 bytes)\r\n");
}

TEST(Enigma2Files, WhereALogWouldGoNeverRefusesAFolderSource) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    fs::create_directories(dir.file("box/settings"));
    fs::create_directories(dir.file("box/Error.log"));  // a folder where a log would go
    writeFile(dir.file("box/settings/lamedb5"), kLongNameLamedb);
    const CliRun composed = runCli({"compose", dir.file("source.bin"), "--channels",
                                    dir.file("box/settings"), "-o", dir.file("new.bin")});
    EXPECT_EQ(composed.code, 0) << composed.err;
    // If the batch counted a log at box/Error.log among its outputs, row 2 would need that path as
    // a folder and as a file at once.
    writeFile(dir.file("lot.csv"),
              "output,source,channels\n"
              "box/Error.log/a.bin,source.bin,box/settings\n"
              "b.bin,source.bin,box/settings\n");
    const CliRun batch = runCli({"batch", dir.file("lot.csv")});
    EXPECT_EQ(batch.code, 0) << batch.out << batch.err;
}

// Where a workbook is taken, a pack the Enigma2 reader refuses is refused with its reason.
TEST(Enigma2Files, APackTheReaderRefusesIsNotReadAsAWorkbook) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    // The two bytes in front are the gzip signature, so the file passes for gzip by its start and
    // fails only when it is unpacked.
    writeFile(dir.file("junk.tar.gz"), std::string("\x1f\x8bnot really gzip"));
    writeFile(dir.file("none.zip"), zipOf({{"docs/readme.txt", "no settings here"}}));
    for (const char* pack : {"junk.tar.gz", "none.zip"}) {
        SCOPED_TRACE(pack);
        const CliRun composed = runCli({"compose", dir.file("source.bin"), "--channels",
                                        dir.file(pack), "-o", dir.file("out.bin")});
        EXPECT_EQ(composed.code, 1);
        const CliRun listed = runCli({"channels", dir.file(pack)});
        EXPECT_EQ(listed.code, 1);
        for (const std::string& err : {composed.err, listed.err}) {
            EXPECT_NE(err.find(pack == std::string("none.zip")
                                   ? "it holds no folder with a lamedb or lamedb5"
                                   : "the gzip stream is damaged"),
                      std::string::npos)
                << err;
            EXPECT_EQ(err.find("flashmap"), std::string::npos) << err;
        }
    }
    EXPECT_FALSE(fs::exists(dir.file("out.bin")));
}

}  // namespace
}  // namespace bintool
