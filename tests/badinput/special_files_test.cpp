// SPDX-License-Identifier: GPL-3.0-or-later
// Names that are no plain files: FIFOs and devices given as inputs or the output, links as the
// output, a standard output that cannot be written, and control characters in file names.

#include <filesystem>
#include <fstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "support/special_files.h"
#include "support/unix_socket.h"

namespace bintool::badinput {
namespace {

// A FIFO without a writer once blocked every reader forever.
ArgsMaker fifoAs(const std::string& option) {
    // The lambda copies option because it runs later, when a test has its Workspace and the
    // caller's string may be gone. An empty option puts the FIFO in the place of the source.
    // Otherwise the source is the workspace's own image and the FIFO follows the option, so a
    // refusal has to come from that one argument.
    return [option](Workspace& ws) -> std::vector<std::string> {
        const std::string fifo = ws.dir.file("pipe");
        test::makeFifo(fifo);
        if (option.empty()) {
            return {fifo};
        }
        return {ws.source(), option, fifo};
    };
}

// An Enigma2 folder whose lamedb is a FIFO: the lamedb is what cannot be read, not the folder.
ArgsMaker folderWithFifo(const std::string& lamedb) {
    return [lamedb](Workspace& ws) -> std::vector<std::string> {
        // The folder has to exist first, because making a FIFO does not create the folders above
        // it.
        std::filesystem::create_directory(ws.dir.file("box"));
        test::makeFifo(ws.dir.file("box/" + lamedb));
        return {ws.source(), "--channels", ws.dir.file("box")};
    };
}

TEST_P(BadInput, IsRefused) {
    expectRefusedTwice(GetParam());
}

// A case holds its name, the maker of its arguments, the exit code and a piece of the expected
// message. The two lamedb texts include the closing quote after the file name, so the text for
// lamedb cannot match a message about lamedb5.
INSTANTIATE_TEST_SUITE_P(
    Fifo, BadInput,
    ::testing::Values(
        BadCase{"AsSource", fifoAs(""), cli::kExitRefused, "is not a regular file"},
        BadCase{"AsLogo", fifoAs("--logo"), cli::kExitRefused, "is not a regular file"},
        BadCase{"AsFont", fifoAs("--font"), cli::kExitRefused, "is not a regular file"},
        BadCase{"AsWorkbook", fifoAs("--channels"), cli::kExitRefused, "is not a regular file"},
        BadCase{"AsLamedb", folderWithFifo("lamedb"), cli::kExitRefused,
                "box/lamedb\": it is not a regular file"},
        BadCase{"AsLamedb5", folderWithFifo("lamedb5"), cli::kExitRefused,
                "box/lamedb5\": it is not a regular file"}),
    test::CaseName{});

TEST(FifoInput, IsRefusedByInfo) {
    Workspace ws;
    test::makeFifo(ws.dir.file("pipe"));
    const CliRun r = runCli({"info", ws.dir.file("pipe")});
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
}

TEST(FifoErrorLog, IsRefused) {
    Workspace ws;
    // No --error-log is passed below: the log's default place is beside the workbook, so a FIFO of
    // that name in the same folder stands exactly where the log would go.
    test::makeFifo(ws.dir.file("Error.log"));
    const std::string workbook = ws.put("c.csv", std::string("Name\n#Astra,1,2,3,1,0,2,1\n"));
    const CliRun r = runCli({"compose", ws.source(), "-o", ws.output(), "--channels", workbook});
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
    // A refusal alone would not show that the node survived; it must not have been removed or
    // replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(test::modeOf(ws.dir.file("Error.log"))));
}

// An unprivileged user leaves a setuid output; root's compose over it must not keep the bits.
TEST(OutputMode, DropsSetuidSetgidAndSticky) {
    Workspace ws;
    ws.put("out.bin", std::string("earlier"));
    // This has to be an ASSERT: if chmod failed, the file would never carry the special bits and
    // the last check would pass without testing anything.
    ASSERT_EQ(::chmod(ws.output().c_str(), 07755), 0);
    ASSERT_EQ(runCli({"compose", ws.source(), "-o", ws.output()}).code, cli::kExitOk);
    // The mask 07777 drops the file type and keeps the permission and special bits. From 07755 the
    // three special bits (07000) must go, while the earlier file's 0755 stays.
    EXPECT_EQ(test::modeOf(ws.output()) & 07777, 0755u);
}

TEST(OutputLink, ReplacesTheTargetAndKeepsTheLink) {
    Workspace ws;
    std::filesystem::create_directory(ws.dir.file("images"));
    const std::string target = ws.put("images/flash.bin", std::string("earlier"));
    // The link text is relative, so it resolves against the folder that holds the link, not
    // against the current folder of the test.
    test::makeLink("images/flash.bin", ws.output());
    const CliRun r = runCli({"compose", ws.source(), "-o", ws.output()});
    ASSERT_EQ(r.code, cli::kExitOk) << r.err;
    // modeOf has to describe the link itself; a call that followed it would report the regular
    // file behind it.
    EXPECT_TRUE(S_ISLNK(test::modeOf(ws.output())));
    EXPECT_EQ(test::readFile(target), test::readFile(ws.source()));
    // A temporary file left beside the target would show up here as a second name.
    EXPECT_EQ(test::namesIn(ws.dir.file("images")), std::set<std::string>{"flash.bin"});
}

TEST(OutputFifo, IsWrittenIntoAndStays) {
    Workspace ws;
    const std::string fifo = ws.dir.file("pipe");
    test::makeFifo(fifo);
    std::vector<std::uint8_t> received;
    // Opening a FIFO for writing blocks until a reader opens it, and the other way round. The
    // reader therefore needs its own thread, started before compose runs in this one.
    std::thread reader([&] { received = test::readFile(fifo); });
    const CliRun r = runCli({"compose", ws.source(), "-o", fifo});
    // The join comes before received is read: it ensures that the reader has seen the end of the
    // data and that its write to the vector is visible here.
    reader.join();
    EXPECT_EQ(r.code, cli::kExitOk) << r.err;
    EXPECT_EQ(received, test::readFile(ws.source()));
    EXPECT_TRUE(S_ISFIFO(test::modeOf(fifo)));
}

struct DeviceCase {
    std::string name;
    unsigned major, minor;
    int code;
    std::string message;  // on stderr; "" for none
};

class OutputDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(OutputDevice, IsWrittenIntoAndItsErrorReported) {
    const DeviceCase& c = GetParam();
    if (!test::runsAsRoot()) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    Workspace ws;
    const std::string device = ws.dir.file("device");
    ASSERT_TRUE(test::makeCharDevice(device, c.major, c.minor));
    const CliRun r = runCli({"compose", ws.source(), "-o", device});
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_TRUE(S_ISCHR(test::modeOf(device))) << "the device node was replaced";
    // The exact set rules out a leftover temporary file as well as an output under another name.
    EXPECT_EQ(ws.names(), (std::set<std::string>{"device", "source.bin"}));
}

// On Linux, character device 1,3 is the null device, which accepts what is written, and 1,7 is the
// full device, which fails each write with ENOSPC. The pair covers a successful write and a
// failing one on the same kind of node.
INSTANTIATE_TEST_SUITE_P(Cases, OutputDevice,
                         ::testing::Values(DeviceCase{"Null", 1, 3, cli::kExitOk, ""},
                                           DeviceCase{"Full", 1, 7, cli::kExitRefused,
                                                      "No space left on device"}),
                         test::CaseName{});

TEST(OutputSocket, IsRefused) {
    Workspace ws;
    const std::string path = ws.dir.file("socket");
    const test::UnixSocket socket(path);
    const CliRun r = runCli({"compose", ws.source(), "-o", path});
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
    EXPECT_TRUE(S_ISSOCK(test::modeOf(path)));
}

TEST(OutputName, MayTakeTheWholeNameLength) {
    Workspace ws;
    // 255 bytes is the longest file name common Linux file systems allow. A temporary name made by
    // adding a suffix to the output's name would be too long and fail. The first round creates the
    // file, the second replaces it.
    const std::string output = ws.dir.file(std::string(255, 'o'));
    for (const char* round : {"fresh", "over an earlier one"}) {
        EXPECT_EQ(runCli({"compose", ws.source(), "-o", output}).code, cli::kExitOk) << round;
    }
    // The two names are the source and the output, so neither round leaves a temporary file
    // behind.
    EXPECT_EQ(ws.names().size(), 2u);
}

// Refuses every byte, as a full disk or a closed pipe does.
class FailingBuffer : public std::streambuf {
protected:
    // No put area is set, so a single character also ends up here, and eof puts the stream in a
    // failed state. sync is not overridden and reports success, so the failure shows only once
    // something is written.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// A failed answer is a refusal; diff's 0 and 1 speak of the images, so it ends with 2, as cmp.
TEST(StandardOutput, AWriteErrorEndsWithAMessageAndTheCommandsErrorCode) {
    Workspace ws;
    const std::string other = ws.put("other.bin", test::buildImage(test::ImageSpec{.volume = 20}));
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{"info", ws.source()}, cli::kExitRefused},
        {{"info", ws.source(), "--json"}, cli::kExitRefused},
        {{"compose", ws.source(), "-o", ws.output()}, cli::kExitRefused},
        {{"diff", ws.source(), ws.source()}, 2},
        {{"diff", ws.source(), other}, 2},
        {{"diff", ws.source(), other, "--json"}, 2},
    };
    for (const auto& [args, code] : cases) {
        SCOPED_TRACE(args[0] + " " + args.back());
        FailingBuffer failing;
        std::ostream out(&failing);
        std::ostringstream err;
        // cli::run is called directly so that it can be given the failing stream. The error stream
        // is a working one, as the message must still get through.
        EXPECT_EQ(cli::run(args, out, err), code);
        EXPECT_NE(err.str().find("Cannot write the standard output"), std::string::npos)
            << err.str();
    }
}

TEST(StandardOutput, AFullDeviceIsReportedWithItsReason) {
    if (!test::runsAsRoot()) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    Workspace ws;
    ASSERT_TRUE(test::makeCharDevice(ws.dir.file("full"), 1, 7));
    // The ofstream buffers, so a short answer may meet the device's error only when it is flushed,
    // not when it is inserted.
    std::ofstream out(ws.dir.file("full"));
    std::ostringstream err;
    EXPECT_EQ(cli::run({"info", ws.source(), "--json"}, out, err), cli::kExitRefused);
    EXPECT_NE(err.str().find("No space left on device"), std::string::npos) << err.str();
}

// A file name cannot forge a line of its own on stderr.
TEST(PathInMessages, ShowsControlCharactersEscaped) {
    Workspace ws;
    // These are real newlines. Printed raw, the name would put its middle part on a line of its
    // own.
    const std::string forged = "a\nNew FlashMap build success!\n.bin";
    const std::string logo = ws.dir.file(forged);
    const std::vector<std::pair<std::vector<std::string>, int>> cases{
        {{"compose", ws.dir.file(forged), "-o", ws.output()}, cli::kExitRefused},
        {{"compose", ws.source(), "-o", ws.output(), "--logo", logo}, cli::kExitRefused},
        {{"compose", ws.source(), "-o", ws.dir.file(forged + "/x")}, cli::kExitRefused},
        {{"info", ws.dir.file(forged)}, cli::kExitRefused},
        // No workbook format goes by the name ".bin".
        {{"channels", ws.source(), "-o", ws.dir.file(forged)}, cli::kExitUsage},
        {{"extract", ws.source(), "--channels", ws.dir.file(forged)}, cli::kExitUsage},
    };
    for (const auto& [args, code] : cases) {
        SCOPED_TRACE(args.front());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.code, code);
        // Here the backslash and the n are two ordinary characters, the escaped form. The next
        // check is needed too, since a message could show the name once escaped and once raw.
        EXPECT_NE(r.err.find("a\\nNew FlashMap build success!\\n.bin"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("\nNew FlashMap"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace bintool::badinput
