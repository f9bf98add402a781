#include "text/temp_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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
};

class TempFileKilled : public ::testing::TestWithParam<KillCase> {};

// A child half-way through writing is killed; its folder must hold only what it held before.
TEST_P(TempFileKilled, LeavesNothingBehind) {
    const KillCase& c = GetParam();
    TempDir dir;
    test::writeFile(dir.file("out.bin"), std::string("earlier"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TempFile file(dir.path().string(), c.kind);
        const std::vector<std::uint8_t> half(512 * 1024, 0x5A);
        if (!file.isOpen() || !file.write(half)) {
            ::_exit(3);
        }
        ::raise(c.signal);
        ::_exit(4);  // still alive: the signal did not end the process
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
                      KillCase{"UnnamedTerm", TempFile::Kind::Unnamed, SIGTERM}),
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
