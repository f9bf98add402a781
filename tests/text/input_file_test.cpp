// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/input_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <functional>
#include <memory>

#include "support/case_name.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/unix_socket.h"

namespace bintool {
namespace {

using test::TempDir;

// Something that is no regular file; `make` creates it at the path and may hold it open.
struct SpecialCase {
    std::string name;
    // The returned pointer keeps alive whatever must exist while the path is opened; it is null
    // when the entry on disk is enough by itself.
    std::function<std::shared_ptr<void>(const std::string&)> make;
    bool needsRoot = false;
};

class InputFileSpecial : public ::testing::TestWithParam<SpecialCase> {};

// A FIFO without a writer once blocked the reader forever.
TEST_P(InputFileSpecial, IsRefusedWithoutWaiting) {
    const SpecialCase& c = GetParam();
    // This check comes before anything is created, so an ordinary user gets a skip and not a
    // failure from making the node.
    if (c.needsRoot && !test::runsAsRoot()) {
        GTEST_SKIP() << "making a device node needs root";
    }
    TempDir dir;
    const std::string path = dir.file("input");
    // Held in a named variable until the test ends; a discarded result would destroy the socket
    // object before the input file is opened.
    const auto held = c.make(path);
    InputFile file(path);
    EXPECT_FALSE(file.isOpen());
    // The message must give both the reason and the path, so that a user who passed several files
    // can tell which one was refused.
    EXPECT_NE(file.error().find("is not a regular file"), std::string::npos) << file.error();
    EXPECT_NE(file.error().find(path), std::string::npos) << file.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, InputFileSpecial,
                         ::testing::Values(SpecialCase{"Fifo",
                                                       [](const std::string& p) {
                                                           test::makeFifo(p);
                                                           return std::shared_ptr<void>();
                                                       }},
                                           SpecialCase{"Socket",
                                                       [](const std::string& p) {
                                                           // Converting to a pointer to void keeps the original
                                                           // deleter, so the socket object is still destroyed
                                                           // properly when the last owner goes.
                                                           return std::shared_ptr<void>(
                                                               std::make_shared<test::UnixSocket>(
                                                                   p));
                                                       }},
                                           SpecialCase{"NullDevice",
                                                       [](const std::string& p) {
                                                           // Major 1 and minor 3 are the numbers of the null
                                                           // device on Linux.
                                                           test::makeCharDevice(p, 1, 3);
                                                           return std::shared_ptr<void>();
                                                       },
                                                       true}),
                         test::CaseName{});

// Opening without waiting must not change how ordinary files read. Offset 2 in abcdef starts at c,
// and the length stays that of the whole file, not of the part read.
TEST(InputFile, ReadsARegularFileAfterTheNonBlockingOpen) {
    TempDir dir;
    const std::string path = dir.file("input");
    test::writeFile(path, std::string("abcdef"));
    InputFile file(path);
    ASSERT_TRUE(file.isOpen()) << file.error();
    std::uint8_t out[3] = {};
    ASSERT_TRUE(file.readAt(2, out));
    EXPECT_EQ(out[0], 'c');
    EXPECT_EQ(file.length(), 6u);
}

TEST(InputFile, AFileThatShrinksAfterItWasOpenedIsReportedNotPadded) {
    TempDir dir;
    const std::string path = dir.file("input");
    test::writeFile(path, std::string("abcdef"));
    InputFile file(path);
    ASSERT_TRUE(file.isOpen()) << file.error();
    // Checked before the file shrinks, which proves that the file was opened at its full six
    // bytes.
    ASSERT_EQ(file.length(), 6u);
    // The file is cut through its path while it is still open, so only three of the six bytes
    // asked for below remain.
    std::filesystem::resize_file(path, 3);
    std::uint8_t out[6] = {};
    // A short read has to fail as a whole. The buffer starts as zeros, so reporting success would
    // pass off three zero bytes as file content.
    EXPECT_FALSE(file.readAt(0, out));
    // The error text is also set by a failed read, not only by a failed open.
    EXPECT_NE(file.error().find("became shorter"), std::string::npos) << file.error();
    EXPECT_NE(file.error().find(path), std::string::npos) << file.error();
}

}  // namespace
}  // namespace bintool
