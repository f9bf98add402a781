#include <gtest/gtest.h>

#include <filesystem>

#include "channels/error_log.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

using test::TempDir;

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

TEST(ErrorLog, WritesEachLineWithCrLfAndEmptiesAnOldLog) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    test::writeFile(path, std::string("left from an earlier import\r\n"));
    ErrorLog log;
    ASSERT_TRUE(log.open(path));
    EXPECT_TRUE(test::readFile(path).empty());
    log.append("Line 2 : Program Fre        Error");
    log.append("Line 3 : Program Hide       Error");
    ASSERT_TRUE(log.close());
    const std::string expected =
        "Line 2 : Program Fre        Error\r\nLine 3 : Program Hide       Error\r\n";
    const auto written = test::readFile(path);
    EXPECT_EQ(std::string(written.begin(), written.end()), expected);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Line 2 : Program Fre        Error",
                                                     "Line 3 : Program Hide       Error"}));
}

TEST(ErrorLog, ReportsAFolderItCannotCreateIn) {
    TempDir dir;
    ErrorLog log;
    EXPECT_FALSE(log.open(dir.file("missing/Error.log")));
    EXPECT_FALSE(log.error().empty());
    EXPECT_FALSE(log.open(dir.path().string()));  // a folder is no log
}

TEST(ErrorLog, ReportsAWriteThatDoesNotReachTheDisk) {
    ErrorLog log;
    ASSERT_TRUE(log.open("/dev/full"));
    log.append("Line 2 : Program Fre        Error");
    EXPECT_FALSE(log.close());
    EXPECT_NE(log.error().find("space"), std::string::npos) << log.error();
}

TEST(DeleteErrorLog, RemovesOnlyARegularFile) {
    TempDir dir;
    const std::string path = dir.file("Error.log");
    test::writeFile(path, std::string());
    deleteErrorLog(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    deleteErrorLog("/dev/null");  // a device given as the log stays
    EXPECT_TRUE(std::filesystem::exists("/dev/null"));
}

}  // namespace
}  // namespace bintool
