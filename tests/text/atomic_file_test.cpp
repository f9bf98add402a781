#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "text/atomic_file.h"
#include "text/input_file.h"

namespace bintool {
namespace {

using test::readFile;
using test::TempDir;

const std::vector<std::uint8_t> kOld{1, 2, 3};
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
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no temporary file is left behind";
}

TEST(AtomicFile, FailedWriteNamesTheFileAndLeavesTheOldOneByteIdentical) {
    TempDir dir;
    const std::string path = dir.file("out.bin");
    test::writeFile(path, kOld);
    Outcome written = Outcome::success();
    {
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

}  // namespace
}  // namespace bintool
