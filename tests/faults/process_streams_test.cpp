// SPDX-License-Identifier: GPL-3.0-or-later
// What the process is started with: closed standard descriptors and readers that go away.
// These show only in a process of its own, so the real program runs them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

const std::string kRejectingWorkbook =
    "Name\n#Astra,192,9750,10600,1,0,2,1\nP,11836,27500,H,1,2,3,0,0,0\nbad,x\n";

struct Ended {
    bool exited = false;
    int code = -1;
};

// Runs the program in `folder`; `arrange` sets up the child's descriptors before it starts.
Ended runProgram(const std::string& folder, const std::vector<std::string>& args,
                 const std::function<void()>& arrange) {
    std::vector<char*> argv{const_cast<char*>(BINTOOL_CLI)};
    for (const auto& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) {
            ::_exit(127);
        }
        arrange();
        ::execv(BINTOOL_CLI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status)};
}

// A folder with a source, a workbook with a rejected cell and a manifest of eight rows.
void fillFolder(const TempDir& dir) {
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    writeFile(dir.file("channels.csv"), kRejectingWorkbook);
    std::string manifest = "output,source\n";
    for (int i = 0; i < 8; ++i) {
        manifest += "out" + std::to_string(i) + ".bin,source.bin\n";
    }
    writeFile(dir.file("lot.csv"), manifest);
}

std::map<std::string, std::vector<std::uint8_t>> filesIn(const TempDir& dir) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        files[entry.path().filename().string()] = readFile(entry.path().string());
    }
    return files;
}

struct ClosedCase {
    const char* name;
    int descriptor;
    std::vector<std::string> args;
};

class ClosedDescriptor : public ::testing::TestWithParam<ClosedCase> {};

// Started without the descriptor, the program writes the same files, with the same bytes,
// as with the descriptor on /dev/null: no file it opens takes the descriptor's place.
TEST_P(ClosedDescriptor, ChangesNoFileTheProgramWrites) {
    const ClosedCase& c = GetParam();
    TempDir withNull, closed;
    fillFolder(withNull);
    fillFolder(closed);
    const Ended expected = runProgram(withNull.path().string(), c.args, [&] {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, c.descriptor);
    });
    const Ended ended = runProgram(closed.path().string(), c.args, [&] { ::close(c.descriptor); });
    ASSERT_TRUE(expected.exited);
    EXPECT_TRUE(ended.exited);
    EXPECT_EQ(ended.code, expected.code);
    EXPECT_EQ(filesIn(closed), filesIn(withNull));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedDescriptor,
    ::testing::Values(
        ClosedCase{"BatchWithoutStandardOutput", STDOUT_FILENO, {"batch", "lot.csv", "-j", "4"}},
        // The rejected cells are printed on standard error after the log is opened.
        ClosedCase{"ComposeWithoutStandardError",
                   STDERR_FILENO,
                   {"compose", "source.bin", "--channels", "channels.csv", "-o", "new.bin"}},
        ClosedCase{"InfoWithoutStandardInput", STDIN_FILENO, {"info", "source.bin"}}),
    CaseName{});

struct PipeRun {
    Ended ended;
    std::string err;
};

// Runs the program with its standard output on a pipe whose reader has gone before the first
// line; standard error goes to stderr.txt.
PipeRun runIntoClosedPipe(const TempDir& dir, const std::vector<std::string>& args) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    ::close(pipeEnds[0]);
    const Ended ended = runProgram(dir.path().string(), args, [&] {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, STDERR_FILENO);
    });
    ::close(pipeEnds[1]);
    const auto err = readFile(dir.file("stderr.txt"));
    return {ended, std::string(err.begin(), err.end())};
}

TEST(BrokenPipe, EndsTheRunWithAMessageAndEveryRowIsComposed) {
    TempDir dir;
    fillFolder(dir);
    const PipeRun run = runIntoClosedPipe(dir, {"batch", "lot.csv", "-j", "4"});
    ASSERT_TRUE(run.ended.exited) << "ended by signal " << run.ended.code;
    EXPECT_EQ(run.ended.code, 1);
    EXPECT_NE(run.err.find("Cannot write the standard output"), std::string::npos) << run.err;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(std::filesystem::exists(dir.file("out" + std::to_string(i) + ".bin"))) << i;
    }
}

// The reason is the write's, whatever the command did after it failed.
TEST(BrokenPipe, IsTheReasonGiven) {
    TempDir dir;
    fillFolder(dir);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"batch", "lot.csv", "-j", "2"},
          std::vector<std::string>{"info", "source.bin"},
          std::vector<std::string>{"info", "source.bin", "--json"},
          std::vector<std::string>{"channels", "source.bin"},
          std::vector<std::string>{"diff", "source.bin", "out0.bin"}}) {
        SCOPED_TRACE(args.front());
        const PipeRun run = runIntoClosedPipe(dir, args);
        ASSERT_TRUE(run.ended.exited) << "ended by signal " << run.ended.code;
        EXPECT_NE(run.err.find("Cannot write the standard output: Broken pipe.\n"),
                  std::string::npos)
            << run.err;
    }
}

}  // namespace
}  // namespace bintool
