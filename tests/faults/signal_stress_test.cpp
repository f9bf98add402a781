// SPDX-License-Identifier: GPL-3.0-or-later
// A batch of many rows side by side, and one compose after another in a program of one thread,
// stopped by a signal again and again while their renames are slowed: no run may leave a
// temporary file behind, whenever the signal comes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "cli/cli_app.h"
#include "support/fault_injection.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool {
namespace {

using namespace test;

constexpr int kRows = 40;
constexpr int kRuns = 15;

void fillFolder(const TempDir& dir) {
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    std::string manifest = "output,source\n";
    for (int i = 0; i < kRows; ++i) {
        manifest += "out" + std::to_string(i) + ".bin,source.bin\n";
    }
    writeFile(dir.file("lot.csv"), manifest);
}

enum class Run { Batch, Composes };

// The child runs the commands as the program does; it starts with every signal's default
// handling, whatever this process was started with.
pid_t start(Run run, const TempDir& dir) {
    const pid_t child = ::fork();
    if (child == 0) {
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
            std::signal(s, SIG_DFL);
        }
        const SlowRenames slow(std::chrono::microseconds(1500));
        std::ostringstream out, err;
        if (run == Run::Batch) {
            ::_exit(cli::run({"batch", dir.file("lot.csv"), "-j", "16"}, out, err));
        }
        for (int i = 0; i < kRows; ++i) {
            const std::string image = dir.file("out" + std::to_string(i) + ".bin");
            if (cli::run({"compose", dir.file("source.bin"), "-o", image}, out, err) != 0) {
                ::_exit(1);
            }
        }
        ::_exit(0);
    }
    return child;
}

// Rows are being written once the first image is in place.
void waitForFirstImage(const TempDir& dir) {
    for (int i = 0; i < 10000 && !std::filesystem::exists(dir.file("out0.bin")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class SignalStress : public ::testing::TestWithParam<Run> {};

TEST_P(SignalStress, NoRunStoppedBySignalLeavesATemporaryFile) {
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, 10);
    const int signals[] = {SIGTERM, SIGINT, SIGHUP};
    int stopped = 0;
    for (int run = 0; run < kRuns; ++run) {
        TempDir dir;
        fillFolder(dir);
        const int signal = signals[run % 3];
        const pid_t child = start(GetParam(), dir);
        ASSERT_GT(child, 0);
        waitForFirstImage(dir);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal) << "run " << run;
            ++stopped;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << run;
        }
        for (const std::string& name : namesIn(dir.path())) {
            EXPECT_FALSE(name.starts_with(".bintool-")) << name << " left by run " << run;
        }
    }
    // Most runs must really have been stopped part-way, or the test shows nothing.
    EXPECT_GT(stopped, kRuns / 2);
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalStress, ::testing::Values(Run::Batch, Run::Composes),
                         [](const auto& p) {
                             return p.param == Run::Batch ? "Batch" : "ComposesInOneThread";
                         });

}  // namespace
}  // namespace bintool
