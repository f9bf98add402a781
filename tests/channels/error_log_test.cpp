// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/sheet/error_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/case_name.h"
#include "support/file_size_limit.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

using test::TempDir;

// Takes the bytes over one for one, so comparisons against it also cover the CR LF line ends and
// not just the words.
std::string fileText(const std::string& path) {
    const auto bytes = test::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// No test appends this text to a log, so finding it again proves that the file was left alone. It
// also fills the files that links point to.
const std::string kEarlier = "left from an earlier import\r\n";

// The path is worked out from the text alone: everything up to and including the last "/" stays
// and "Error.log" replaces the rest. So "/channels.xls" keeps its root slash, and a name without a
// slash gives a log relative to the current folder. None of these folders needs to exist.
TEST(ErrorLogPath, LiesInTheWorkbooksFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/lists/channels.xls", "/lists/Error.log"},
        {"/channels.xls", "/Error.log"},
        {"lists/sub/channels.csv", "lists/sub/Error.log"},
        {"channels.xls", "Error.log"},
        {"C:\\lists\\channels.xls", "Error.log"},  // "/" is the only separator
        {"", "Error.log"},
    };
    for (const auto& [workbook, log] : cases) {
        EXPECT_EQ(errorLogPathFor(workbook), log) << workbook;
    }
}

TEST(ErrorLog, ReplacesAnEarlierLogWholeOnlyWhenKept) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    test::writeFile(path, kEarlier);
    ErrorLog log;
    ASSERT_TRUE(log.open(path)) << log.error();
    log.append("Line 2 : Program Fre        Error");
    log.append("Line 3 : Program Hide       Error");
    ASSERT_TRUE(log.ok());
    // Until keep() the appended lines must not show under the log's own name, so a reader still
    // finds the earlier text here.
    EXPECT_EQ(fileText(path), kEarlier) << "nobody sees a half-written log";
    ASSERT_TRUE(log.keep()) << log.error();
    // The two new lines are the whole content: the earlier text is replaced, not added to, and
    // each line ends in CR LF.
    EXPECT_EQ(fileText(path),
              "Line 2 : Program Fre        Error\r\nLine 3 : Program Hide       Error\r\n");
    // lines() gives the lines as they were appended, without the CR LF that the file has.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Line 2 : Program Fre        Error",
                                                     "Line 3 : Program Hide       Error"}));
    // Whatever the log wrote to before keep() must be gone from the folder or have become
    // Error.log itself; a second name here would be a leftover.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"Error.log"});
}

TEST(ErrorLog, NotKeptLeavesTheFolderAsItWas) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    test::writeFile(path, kEarlier);
    {
        // The inner block ends the log's life without a keep(), so the checks below see what its
        // destructor leaves behind.
        ErrorLog log;
        ASSERT_TRUE(log.open(path));
        log.append("Line 2 : Program Fre        Error");
    }
    EXPECT_EQ(fileText(path), kEarlier);
    // The unkept lines must not stay behind under another name either.
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"Error.log"});
}

TEST(ErrorLog, NewLogGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    // The umask belongs to the whole process and decides the mode of new files. With 022 a file
    // asked for with 0666 gets 0644, whatever the environment had set before.
    const mode_t mask = ::umask(022);
    ErrorLog fresh;
    ASSERT_TRUE(fresh.open(path));
    ASSERT_TRUE(fresh.keep());
    // The mask 07777 drops the file type bits and leaves the permission bits, with set-id and
    // sticky bits, to compare.
    EXPECT_EQ(test::modeOf(path) & 07777, 0644u);
    ::chmod(path.c_str(), 0600);
    // The second log replaces a file that is now 0600. Had it got the mode of a new file, the
    // result would be 0644 and the log would become readable to others.
    ErrorLog again;
    ASSERT_TRUE(again.open(path));
    ASSERT_TRUE(again.keep());
    EXPECT_EQ(test::modeOf(path) & 07777, 0600u);
    ::umask(mask);
}

// A missing parent folder makes open() fail with a text in error(). The last check makes sure that
// open() does not create the folder to get its way.
TEST(ErrorLog, ReportsAFolderItCannotCreateIn) {
    TempDir dir;
    ErrorLog log;
    EXPECT_FALSE(log.open(dir.file("missing/Error.log")));
    EXPECT_FALSE(log.error().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(ErrorLog, ReportsAWriteThatDoesNotReachTheDisk) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    test::writeFile(path, kEarlier);
    ErrorLog log;
    ASSERT_TRUE(log.open(path));
    {
        // The line has 33 characters and CR LF makes 35 bytes, so it can't fit into 8. The limit
        // ends with the block, before the results are looked at.
        const test::FileSizeLimit limit(8);
        log.append("Line 2 : Program Fre        Error");
    }
    // The failure has to stick: the limit no longer applies here, yet the log still lacks its
    // line.
    EXPECT_FALSE(log.ok());
    // keep() must refuse an incomplete log, otherwise it would replace the earlier one with a
    // truncated text.
    EXPECT_FALSE(log.keep());
    // Looks for the system's own wording for a file over the size limit, so the message has to
    // carry the cause and not just say that writing failed.
    EXPECT_NE(log.error().find("too large"), std::string::npos) << log.error();
    EXPECT_EQ(fileText(path), kEarlier);
}

// A path that may not take a log; `make` builds it in the folder and returns it. What it
// names (a link's target) must stay byte-identical.
struct RefusedLogCase {
    std::string name;
    std::function<std::string(const TempDir&)> make;
    // A part of the expected error text; the words around it are free to change.
    std::string reason;
    bool needsRoot = false;
};

class RefusedLogPath : public ::testing::TestWithParam<RefusedLogCase> {};

// Runs both open() and deleteErrorLog() on the same path, since each has to look at what kind of
// file is there before it acts.
TEST_P(RefusedLogPath, IsNeverOpenedNorRemoved) {
    const RefusedLogCase& c = GetParam();
    if (c.needsRoot && !test::runsAsRoot()) {
        GTEST_SKIP() << "making a device node needs root";
    }
    TempDir dir;
    // The victim has to exist before make() runs, because one of the cases links to it.
    const std::string victim = dir.file("victim");
    test::writeFile(victim, kEarlier);
    const std::string path = c.make(dir);
    // Taken after make(), so the list includes the refused path itself. A removed path or a file
    // created beside it changes the list.
    const auto before = test::namesIn(dir.path());
    // Only the type bits are kept. The comparison at the end would notice a link or folder that
    // had been swapped for a regular file under the same name.
    const mode_t type = test::modeOf(path) & S_IFMT;

    ErrorLog log;
    EXPECT_FALSE(log.open(path));
    EXPECT_NE(log.error().find(c.reason), std::string::npos) << log.error();
    // Returns nothing to check, so its effect shows in the three comparisons below: the path must
    // still be there with the type it had.
    deleteErrorLog(path);

    EXPECT_EQ(test::modeOf(path) & S_IFMT, type);
    EXPECT_EQ(fileText(victim), kEarlier);
    EXPECT_EQ(test::namesIn(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLogPath,
    ::testing::Values(RefusedLogCase{"LinkToAFile",
                                     [](const TempDir& d) {
                                         test::makeLink(d.file("victim"), d.file("Error.log"));
                                         return d.file("Error.log");
                                     },
                                     "symbolic link"},
                      RefusedLogCase{"DanglingLink",
                                     [](const TempDir& d) {
                                         // Nothing named "gone" exists. An open that followed the
                                         // link could create it, and the list of names would then
                                         // differ.
                                         test::makeLink(d.file("gone"), d.file("Error.log"));
                                         return d.file("Error.log");
                                     },
                                     "symbolic link"},
                      RefusedLogCase{"Folder",
                                     [](const TempDir& d) {
                                         std::filesystem::create_directory(d.file("Error.log"));
                                         return d.file("Error.log");
                                     },
                                     "folder"},
                      RefusedLogCase{"Fifo",
                                     [](const TempDir& d) {
                                         // An ordinary open for writing waits on a FIFO until a
                                         // reader comes, so the type has to be found out without
                                         // such an open or the test would hang.
                                         test::makeFifo(d.file("Error.log"));
                                         return d.file("Error.log");
                                     },
                                     "not a regular file"},
                      RefusedLogCase{"NullDevice",
                                     [](const TempDir& d) {
                                         // Device 1, 3 is the null device on Linux: it takes every
                                         // write and keeps nothing, so a log written there would
                                         // be lost without an error.
                                         test::makeCharDevice(d.file("Error.log"), 1, 3);
                                         return d.file("Error.log");
                                     },
                                     "not a regular file", true}),
    test::CaseName{});

TEST(ErrorLog, ALinkPlantedWhileTheImportRunsIsNotFollowed) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    const std::string victim = dir.file("victim");
    test::writeFile(victim, kEarlier);
    ErrorLog log;
    ASSERT_TRUE(log.open(path));
    log.append("Line 2 : Program Fre        Error");
    // The path was free when open() accepted it, so keep() can't rely on that earlier answer and
    // has to look at the path again.
    test::makeLink(victim, path);
    EXPECT_FALSE(log.keep());
    EXPECT_EQ(fileText(victim), kEarlier);
    // The link itself must also survive: keep() may neither write through it nor put the log in
    // its place.
    EXPECT_TRUE(S_ISLNK(test::modeOf(path)));
}

TEST(DeleteErrorLog, RemovesARegularFile) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    // Even an empty file counts as a log to delete; the content plays no part.
    test::writeFile(path, std::string());
    deleteErrorLog(path);
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace bintool
