// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <thread>

#include "support/case_name.h"
#include "support/fault_injection.h"
#include "support/file_size_limit.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "support/unix_socket.h"
#include "text/atomic_file.h"
#include "text/input_file.h"

namespace bintool {
namespace {

using test::readFile;
using test::TempDir;

// Runs writeFileAtomically, and briefly InputFile, against real files, links, pipes, devices and
// sockets. Most tests start from a fresh TempDir, put something at the output path, write kNew
// over it, and then check the outcome, the bytes, the mode and the names left in the folder. The
// name checks catch temporary files left behind. Failures are provoked by a file size limit, by
// the kind of the target, or by a FaultInjection.
const std::vector<std::uint8_t> kOld{1, 2, 3};
// Differs from kOld in length as well as content, so neither a partial overwrite nor leftover old
// bytes can pass for it.
const std::vector<std::uint8_t> kNew{9, 8, 7, 6};

TEST(AtomicFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    test::writeFile(path, kOld);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(path, kNew));
    EXPECT_EQ(readFile(path), kNew);
    struct stat st {};
    ::stat(path.c_str(), &st);
    // mkostemp creates files as 0600, so a mode of 0640 shows that the earlier file's permissions
    // were carried over.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file is left behind";
}

TEST(AtomicFile, FailedWriteNamesTheFileAndLeavesTheOldOneByteIdentical) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    test::writeFile(path, kOld);
    // Declared outside the block so that the size limit is lifted before the checks run, since a
    // limit on the process would also bind a test log written to a file.
    Outcome written = Outcome::success();
    {
        // Two bytes is less than the four of kNew, so the write cannot complete. kOld is written
        // before the limit applies.
        test::FileSizeLimit limit(2);
        written = writeFileAtomically(path, kNew);
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.message()->kind, MessageKind::FileError);
    EXPECT_NE(written.message()->text.find(path), std::string::npos);
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "the temporary file is removed";
}

TEST(AtomicFile, RefusesAFolderAndAMissingFolder) {
    TempDir dir;
    EXPECT_FALSE(writeFileAtomically(dir.path().string(), kNew));
    EXPECT_FALSE(writeFileAtomically(dir.file("missing/out.bin"), kNew));
    // The missing parent must not be created as a side effect of the refused write.
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

TEST(InputFile, ReportsFoldersAndMissingFilesByName) {
    TempDir dir;
    InputFile folder(dir.path().string());
    EXPECT_FALSE(folder.isOpen());
    EXPECT_NE(folder.error().find("folder"), std::string::npos);
    InputFile missing(dir.file("nothing.bin"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(missing.error().find("nothing.bin"), std::string::npos);
}

// One earlier file and process umask, with the mode the output must end up with, special bits
// included.
struct ModeCase {
    std::string name;
    mode_t earlier;  // 0: no earlier file
    mode_t umask;
    mode_t expected;
};

class AtomicFileMode : public ::testing::TestWithParam<ModeCase> {};

// Root replacing a file a user left must not hand out a root-owned setuid program.
TEST_P(AtomicFileMode, KeepsAtMostThePermissionBitsOfTheReplacedFile) {
    const ModeCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("out.bin");
    if (c.earlier != 0) {
        test::writeFile(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), c.earlier), 0);
    }
    // The umask belongs to the whole process, so it is put back before the first assertion that
    // could leave the test early.
    const mode_t mask = ::umask(c.umask);
    const Outcome written = writeFileAtomically(path, kNew);
    ::umask(mask);
    ASSERT_TRUE(written);
    // The mask 07777 takes in setuid, setgid and sticky, so a special bit that survived would
    // show.
    EXPECT_EQ(test::modeOf(path) & 07777, c.expected);
}

// 06755 loses its setuid and setgid bits and becomes 0755. An existing file's mode is not widened:
// 0600 stays 0600 under umask 022, where a new file would get 0644. A new file starts from 0666,
// so umask 027 leaves 0640 and umask 0 leaves 0666.
INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileMode,
                         ::testing::Values(ModeCase{"SetuidSetgid", 06755, 022, 0755},
                                           ModeCase{"Sticky", 01777, 0, 0777},
                                           ModeCase{"Private", 0600, 022, 0600},
                                           ModeCase{"NewFile", 0, 027, 0640},
                                           ModeCase{"NewFileNoUmask", 0, 0, 0666}),
                         test::CaseName{});

struct LinkCase {
    std::string name;
    std::string linkTarget;  // as stored in the link "out.bin"
    std::string replaced;    // the file that takes the new bytes, relative to the folder
};

class AtomicFileLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AtomicFileLink, ReplacesTheTargetAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    TempDir dir;
    // The folder "deeper" has to exist, because the kernel walks through it when it resolves
    // "deeper/../image.bin".
    std::filesystem::create_directories(dir.file("real/deeper"));
    test::writeFile(dir.file("real/image.bin"), kOld);
    // A relative target is taken from the link's own folder, here "real", so resolving it from the
    // folder of the first link in the chain would miss the file.
    test::makeLink("deeper/../image.bin", dir.file("real/relative.bin"));
    const std::string link = dir.file("out.bin");
    test::makeLink(c.linkTarget, link);
    // Taken before the write. Adding the replaced name changes nothing when image.bin is already
    // there, and adds new.bin in the dangling case, where the write creates the link's target.
    auto expectedNames = test::namesIn(dir.file("real"));
    expectedNames.insert(std::filesystem::path(c.replaced).filename().string());

    ASSERT_TRUE(writeFileAtomically(link, kNew));
    // modeOf uses lstat, so this looks at the link itself and not at the file it leads to.
    EXPECT_TRUE(S_ISLNK(test::modeOf(link)));
    EXPECT_EQ(readFile(dir.file(c.replaced)), kNew);
    EXPECT_EQ(test::namesIn(dir.file("real")), expectedNames) << "only the target changes";
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"out.bin", "real"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileLink,
                         ::testing::Values(LinkCase{"Relative", "real/image.bin", "real/image.bin"},
                                           LinkCase{"ChainOfTwo", "real/relative.bin",
                                                    "real/image.bin"},
                                           LinkCase{"Dangling", "real/new.bin", "real/new.bin"}),
                         test::CaseName{});

// Each link names the other, so following them never reaches a file; the write has to end with an
// error.
TEST(AtomicFile, RefusesALinkLoop) {
    TempDir dir;
    test::makeLink("b", dir.file("a"));
    test::makeLink("a", dir.file("b"));
    const Outcome written = writeFileAtomically(dir.file("a"), kNew);
    ASSERT_FALSE(written);
    EXPECT_NE(written.message()->text.find("symbolic links"), std::string::npos)
        << written.message()->text;
}

TEST(AtomicFile, WritesIntoAFifoWithoutReplacingIt) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    test::makeFifo(fifo);
    std::vector<std::uint8_t> received;
    // Opening a FIFO for writing normally waits for a reader, so the reader needs its own thread.
    // It returns when the writer closes its end, which lets join finish.
    std::thread reader([&] { received = readFile(fifo); });
    const Outcome written = writeFileAtomically(fifo, kNew);
    reader.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(S_ISFIFO(test::modeOf(fifo)));
    EXPECT_EQ(test::namesIn(dir.path()), std::set<std::string>{"pipe"});
}

// "-o /dev/stdout" with the output piped on: the link leads to a pipe, not to a path.
TEST(AtomicFile, WritesIntoAPipeNamedThroughProc) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The four bytes fit in the pipe's buffer, so the write can finish before anything is read.
    const Outcome written = writeFileAtomically("/proc/self/fd/" + std::to_string(fds[1]), kNew);
    ::close(fds[1]);
    // Larger than kNew, so that surplus bytes would be received and fail the comparison.
    std::vector<std::uint8_t> received(16);
    const ssize_t n = ::read(fds[0], received.data(), received.size());
    ::close(fds[0]);
    EXPECT_TRUE(written);
    // A failed read returns -1, which would turn into a huge size if converted directly; it
    // becomes an empty vector instead.
    received.resize(static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    EXPECT_EQ(received, kNew);
}

TEST(AtomicFile, WritesIntoCharacterDevicesAndReportsTheirErrors) {
    if (!test::runsAsRoot()) {
        GTEST_SKIP() << "making device nodes needs root";
    }
    TempDir dir;
    ASSERT_TRUE(test::makeCharDevice(dir.file("null"), 1, 3));
    ASSERT_TRUE(test::makeCharDevice(dir.file("full"), 1, 7));
    EXPECT_TRUE(writeFileAtomically(dir.file("null"), kNew));
    // The full device answers writes with ENOSPC, and the message must carry the system's text for
    // that error.
    const Outcome full = writeFileAtomically(dir.file("full"), kNew);
    ASSERT_FALSE(full);
    EXPECT_NE(full.message()->text.find(std::strerror(ENOSPC)), std::string::npos)
        << full.message()->text;
    EXPECT_TRUE(S_ISCHR(test::modeOf(dir.file("null"))));
    EXPECT_TRUE(S_ISCHR(test::modeOf(dir.file("full"))));
    EXPECT_EQ(test::namesIn(dir.path()), (std::set<std::string>{"full", "null"}));
}

// A device or FIFO reports some write errors only when it is closed.
TEST(AtomicFile, AFailedCloseOfADeviceOrFifoIsAnError) {
    TempDir dir;
    const std::string fifo = dir.file("pipe");
    test::makeFifo(fifo);
    for (const std::string& path : {std::string("/dev/null"), fifo}) {
        SCOPED_TRACE(path);
        const auto write = [&] {
            // Stays empty for the device, which needs no reader; joinable() tells the two cases
            // apart below.
            std::thread reader;
            if (path == fifo) {
                reader = std::thread([&] { readFile(fifo); });
            }
            const Outcome written = writeFileAtomically(path, kNew);
            if (reader.joinable()) {
                reader.join();
            }
            return written;
        };
        std::vector<std::string> trace;
        {
            // A failAt of 0 fails nothing, so this run only records the order of calls. Its scope
            // ends before the second injection, because two cannot be alive at once.
            test::FaultInjection counting(0, 0);
            ASSERT_TRUE(write());
            // Copied, as the trace is reset when the next injection starts.
            trace = counting.trace();
        }
        const auto close = std::find(trace.begin(), trace.end(), "close");
        ASSERT_NE(close, trace.end());
        // The index counts from 0 and failAt from 1: in a trace of open, write, close, index 2
        // becomes call 3. The injected failure still closes the real descriptor, so the FIFO's
        // reader sees the end and can be joined.
        test::FaultInjection fault(static_cast<int>(close - trace.begin()) + 1, EIO);
        const Outcome written = write();
        ASSERT_FALSE(written);
        EXPECT_NE(written.message()->text.find(std::strerror(EIO)), std::string::npos);
        EXPECT_NE(written.message()->text.find(path), std::string::npos);
    }
}

TEST(AtomicFile, RefusesASocket) {
    TempDir dir;
    const std::string path = dir.file("socket");
    // Binding creates the entry at path, which must still be a socket after the refusal.
    const test::UnixSocket socket(path);
    const Outcome written = writeFileAtomically(path, kNew);
    ASSERT_FALSE(written);
    EXPECT_NE(written.message()->text.find(path), std::string::npos);
    EXPECT_TRUE(S_ISSOCK(test::modeOf(path)));
}

// The temporary file's name must not grow with the output's: a 255-byte name still works.
TEST(AtomicFile, TakesTheLongestNameTheFileSystemAllows) {
    TempDir dir;
    // 255 bytes is the usual Linux limit for one name, so a temporary name made by adding a suffix
    // to it would be rejected.
    const std::string path = dir.file(std::string(255, 'n'));
    ASSERT_TRUE(writeFileAtomically(path, kNew)) << "a fresh file";
    ASSERT_TRUE(writeFileAtomically(path, kOld)) << "over an earlier one";
    // The first write left kNew, so finding kOld proves that the second one took effect.
    EXPECT_EQ(readFile(path), kOld);
    EXPECT_EQ(test::namesIn(dir.path()).size(), 1u);
}

}  // namespace
}  // namespace bintool
