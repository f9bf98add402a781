// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/special_files.h"
#include "support/temp_dir.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

// Existing files count as one when they lead to the same file on disk, however they are reached.
// The two regular files hold the same byte, so a comparison by content would wrongly join them.
TEST(SameFile, ComparesExistingFilesByIdentityAndOthersByPath) {
    test::TempDir dir;
    test::writeFile(dir.file("a.bin"), std::string("a"));
    test::writeFile(dir.file("b.bin"), std::string("a"));
    std::filesystem::create_hard_link(dir.file("a.bin"), dir.file("hard.bin"));
    test::makeLink("a.bin", dir.file("soft.bin"));
    // The folder must exist, or the system could not walk through sub/.. to reach the existing
    // file.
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
    // Neither name exists here, so there is no file on disk to compare and the answer must come
    // from the path once sub/.. is reduced.
    EXPECT_TRUE(sameFile(dir.file("new.bin"), dir.file("sub/../new.bin")));
    EXPECT_FALSE(sameFile(dir.file("new.bin"), dir.file("other.bin")));
}

// Every spelling of one name means one file, whether the file exists yet or not: relative ones
// are taken from the working folder, also where nothing of them exists.
TEST(FileIdentity, EverySpellingOfANameIsOneFile) {
    test::TempDir dir;
    // Declared after the temporary folder, so it is destroyed before that folder is.
    const test::WorkingFolder inside(dir.path());
    std::filesystem::create_directory(dir.file("d"));
    test::writeFile(dir.file("there.bin"), std::string("x"));
    // The target is never created, yet the link and its target must still compare equal, since
    // both name the same future file.
    test::makeLink("new.bin", dir.file("dangling.bin"));
    const struct {
        std::string a;
        std::string b;
        bool same;
    } cases[] = {
        {"new.bin", "./new.bin", true},
        {"new.bin", dir.file("new.bin"), true},
        {"new.bin", "d/../new.bin", true},
        {"./new.bin", "d/./../new.bin", true},
        {"new.bin", "dangling.bin", true},
        {"new.bin", "d/new.bin", false},
        {"new.bin", "other.bin", false},
        {"there.bin", "./there.bin", true},
        {"there.bin", dir.file("d/../there.bin"), true},
        {"there.bin", "new.bin", false},
    };
    for (const auto& c : cases) {
        // Both ways of comparing run on each row, so the equality operator and the helper cannot
        // drift apart.
        EXPECT_EQ(FileIdentity(c.a) == FileIdentity(c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(sameFile(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

TEST(FolderOf, IsTheFolderAPathNamesItsFileIn) {
    // A bare name gives a dot, and a file in the root gives a slash, never an empty folder name.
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
    // Dropping the leading slash makes the target relative: /tmp/x becomes tmp/x/target.bin, which
    // leads to the right place only when resolved from the root.
    const std::string target = dir.path().relative_path().string() + "/target.bin";
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    // Writing to the root folder usually takes privileges, so a refusal skips the test instead of
    // failing it.
    if (ec) {
        GTEST_SKIP() << "cannot make a link in /: " << ec.message();
    }
    int error = 0;
    const auto followed = followLinks(link, error);
    // The link lies outside the temporary folder and must be removed by hand, before the assertion
    // below, which would leave the test early on failure.
    std::filesystem::remove(link);
    ASSERT_TRUE(followed) << error;
    // Exactly one slash joins root and target. The target file itself does not exist, and
    // following the link must succeed all the same.
    EXPECT_EQ(*followed, "/" + target);
}

}  // namespace
}  // namespace bintool
