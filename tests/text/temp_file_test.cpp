// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/temp_file.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

namespace bintool {
namespace {

using test::TempDir;

struct KillCase {
    std::string name;
    TempFile::Kind kind;
    int signal;
    int files = 1;  // written side by side, as a batch's rows are
};

class TempFileKilled : public ::testing::TestWithParam<KillCase> {};

// A child half-way through writing is killed; its folder must hold only what it held before.
// The child starts with the signal's default handling, whatever this process was started with
// (a script's background job ignores SIGINT), and the signal comes from outside the thread,
// as another process sends it.
TEST_P(TempFileKilled, LeavesNothingBehind) {
    const KillCase& c = GetParam();
    TempDir dir;
    test::writeFile(dir.file("out.bin"), std::string("earlier"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(c.signal, SIG_DFL);
        std::vector<std::unique_ptr<TempFile>> files;
        const std::vector<std::uint8_t> half(512 * 1024 / c.files, 0x5A);
        for (int i = 0; i < c.files; ++i) {
            files.push_back(std::make_unique<TempFile>(dir.path().string(), c.kind));
            if (!files.back()->isOpen() || !files.back()->write(half)) {
                ::_exit(3);
            }
        }
        ::kill(::getpid(), c.signal);
        ::sleep(10);  // the waiting thread ends the process long before
        ::_exit(4);   // still alive: the signal did not end the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"out.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TempFileKilled,
    ::testing::Values(KillCase{"NamedTerm", TempFile::Kind::Named, SIGTERM},
                      KillCase{"NamedInterrupt", TempFile::Kind::Named, SIGINT},
                      KillCase{"NamedHangUp", TempFile::Kind::Named, SIGHUP},
                      KillCase{"UnnamedKill", TempFile::Kind::Unnamed, SIGKILL},
                      KillCase{"UnnamedTerm", TempFile::Kind::Unnamed, SIGTERM},
                      KillCase{"ManyNamedTerm", TempFile::Kind::Named, SIGTERM, 300}),
    test::CaseName{});

TEST(TempFile, EitherKindIsPutInPlaceOrDropped) {
    for (const TempFile::Kind kind : {TempFile::Kind::Named, TempFile::Kind::Unnamed}) {
        TempDir dir;
        const std::vector<std::uint8_t> bytes{1, 2, 3};
        {
            TempFile kept(dir.path().string(), kind);
            ASSERT_TRUE(kept.write(bytes));
            ASSERT_TRUE(kept.commit(dir.file("kept"), 0640));
            TempFile dropped(dir.path().string(), kind);
            ASSERT_TRUE(dropped.write(bytes));
        }
        EXPECT_EQ(test::readFile(dir.file("kept")), bytes);
        EXPECT_EQ(test::modeOf(dir.file("kept")) & 07777, 0640u);
        EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"kept"});
    }
}

// A name the signal handler cannot hold would outlive a signal: such a file is not made.
TEST(TempFile, IsRefusedWhenNoNameCanBeHeldForTheSignalHandler) {
    TempDir dir;
    std::vector<std::unique_ptr<RemoveOnSignal>> held;
    for (int i = 0; i < RemoveOnSignal::kMaxHeldNames; ++i) {
        held.push_back(std::make_unique<RemoveOnSignal>());
        ASSERT_TRUE(held.back()->name([&] { return dir.file("held" + std::to_string(i)); })) << i;
    }
    TempFile named(dir.path().string(), TempFile::Kind::Named);
    EXPECT_FALSE(named.isOpen());
    EXPECT_EQ(named.error(), EMFILE);
    TempFile unnamed(dir.path().string(), TempFile::Kind::Unnamed);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_TRUE(unnamed.write(bytes));
    EXPECT_FALSE(unnamed.commit(dir.file("kept"), 0600));
    EXPECT_TRUE(test::namesIn(dir.path()).empty());

    held.pop_back();  // a name released is room for the next
    TempFile next(dir.path().string(), TempFile::Kind::Named);
    EXPECT_TRUE(next.isOpen());
}

TEST(TempFile, ASignalTheProcessIgnoresStaysIgnored) {
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);
        TempFile file(dir.path().string(), TempFile::Kind::Named);
        ::raise(SIGHUP);
        ::_exit(file.commit(dir.file("kept"), 0600) ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"kept"});
}

}  // namespace
}  // namespace bintool

// A program the desktop starts for the user must get the signals as any program does.
TEST(TempFile, SignalsAreUnblockedWhereOtherProgramsAreStarted) {
    bintool::RemoveOnSignal::watchSignals();
    const auto blocked = [] {
        sigset_t mask;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        return sigismember(&mask, SIGTERM) == 1;
    };
    ASSERT_TRUE(blocked());
    {
        const bintool::SignalsUnblockedHere starting;
        EXPECT_FALSE(blocked());
    }
    EXPECT_TRUE(blocked());
}
