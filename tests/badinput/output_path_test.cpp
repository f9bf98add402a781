// SPDX-License-Identifier: GPL-3.0-or-later
// Outputs that cannot be written: the earlier file stays byte-identical, no temporary file
// stays behind, even for root, whose writes no permission bit stops.

#include <sys/resource.h>

#include <csignal>
#include <string>
#include <vector>

#include "bad_input.h"
#include "support/case_name.h"
#include "support/file_size_limit.h"

namespace bintool::badinput {
namespace {

// Points compose at outputs that cannot be written and checks that it refuses, names the path and
// leaves the folder as it was. OutputPath covers paths where no file can be created, FailedWrite a
// write cut off by a file size limit over an earlier output. Both take the workspace's file names
// before the run, so a leftover temporary file shows up as a difference.
struct OutputCase {
    std::string name;
    std::string output;  // relative to the workspace; "" is the workspace itself
};

class OutputPath : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputPath, IsRefusedAndNamed) {
    Workspace ws;
    const std::string output =
        GetParam().output.empty() ? ws.dir.path().string() : ws.dir.file(GetParam().output);
    const auto before = ws.names();
    const CliRun r = runCli({"compose", ws.source(), "-o", output});
    EXPECT_EQ(r.code, cli::kExitRefused);
    // The message must hold the path as it was passed, so the user can tell which argument failed.
    EXPECT_NE(r.err.find(output), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
    expectNothingNew(ws, before);
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputPath,
                         ::testing::Values(OutputCase{"InAMissingFolder", "missing/out.bin"},
                                           OutputCase{"IsAFolder", ""},
                                           OutputCase{"UnderAFile", "source.bin/out.bin"}),
                         test::CaseName{});

TEST(FailedWrite, LeavesTheEarlierOutputByteIdentical) {
    Workspace ws;
    std::vector<std::uint8_t> earlier(3000);
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        earlier[i] = static_cast<std::uint8_t>(i * 7);
    }
    ws.put("out.bin", earlier);
    std::vector<std::uint8_t> logo(300, 0x42);
    logo.back() = 'E';
    const std::string logoPath = ws.put("logo.bin", logo);
    const std::string workbook = ws.put(
        "channels.csv", "Name\n#Astra,192,9750,10600,1,0,2,1\nP,11836,27500,H,1,2,3,0,0,0\n");
    const auto before = ws.names();
    CliRun r;
    {
        // The earlier 3000 bytes fit under the limit but the 393216-byte image does not, so
        // writing it whole must fail. The block ends the limit object's life before the checks
        // below.
        const test::FileSizeLimit limit(4096);  // the image is 384 KiB
        r = runCli({"compose", ws.source(), "-o", ws.output(), "--logo", logoPath, "--channels",
                    workbook, "--volume", "5"});
    }
    EXPECT_EQ(r.code, cli::kExitRefused);
    EXPECT_NE(r.err.find(ws.output()), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(test::readFile(ws.output()), earlier);
    expectNothingNew(ws, before);
}

}  // namespace
}  // namespace bintool::badinput
