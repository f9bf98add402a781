// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/special_files.h"
#include "support/temp_dir.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

TEST(SameFile, ComparesExistingFilesByIdentityAndOthersByPath) {
    test::TempDir dir;
    test::writeFile(dir.file("a.bin"), std::string("a"));
    test::writeFile(dir.file("b.bin"), std::string("a"));
    std::filesystem::create_hard_link(dir.file("a.bin"), dir.file("hard.bin"));
    test::makeLink("a.bin", dir.file("soft.bin"));
    std::filesystem::create_directory(dir.file("sub"));
    const std::string a = dir.file("a.bin");
    const struct {
        std::string other;
        bool same;
    } cases[] = {
        {a, true},
        {dir.file("sub/../a.bin"), true},
        {dir.file("hard.bin"), true},
        {dir.file("soft.bin"), true},
        {dir.file("b.bin"), false},
        {dir.file("missing.bin"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameFile(a, c.other), c.same) << c.other;
    }
    EXPECT_TRUE(sameFile(dir.file("new.bin"), dir.file("sub/../new.bin")));
    EXPECT_FALSE(sameFile(dir.file("new.bin"), dir.file("other.bin")));
}

TEST(FolderOf, IsTheFolderAPathNamesItsFileIn) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.bin", "."}, {"/a.bin", "/"}, {"/x/a.bin", "/x"}, {"x/y/a.bin", "x/y"}};
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(folderOf(path), folder) << path;
    }
}

// A relative link is resolved against the folder it stands in, "/" included.
TEST(FollowLinks, ResolvesARelativeLinkStandingInTheRoot) {
    test::TempDir dir;
    const std::string link = "/" + dir.path().filename().string() + "-link";
    const std::string target = dir.path().relative_path().string() + "/target.bin";
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    if (ec) {
        GTEST_SKIP() << "cannot make a link in /: " << ec.message();
    }
    int error = 0;
    const auto followed = followLinks(link, error);
    std::filesystem::remove(link);
    ASSERT_TRUE(followed) << error;
    EXPECT_EQ(*followed, "/" + target);
}

}  // namespace
}  // namespace bintool
