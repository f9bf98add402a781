#include "text/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/special_files.h"
#include "support/temp_dir.h"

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

}  // namespace
}  // namespace bintool
