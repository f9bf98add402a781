// SPDX-License-Identifier: GPL-3.0-or-later
// Settings packs as they arrive: damaged, hostile or no pack at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "channels/enigma2/enigma2_archive.h"
#include "channels/enigma2/enigma2_source.h"
#include "support/temp_dir.h"
#include "support/zero_tar_gz.h"
#include "support/zip_builder.h"

namespace bintool {
namespace {

using namespace test;

const std::string kFixtures = std::string(BINTOOL_FIXTURES_DIR) + "/enigma2/";

std::string fixture(const std::string& name) {
    const auto bytes = readFile(kFixtures + name);
    return {bytes.begin(), bytes.end()};
}

std::vector<ZipMember> settings4In(const std::string& folder) {
    std::vector<ZipMember> members;
    for (const char* name :
         {"lamedb", "satellites.xml", "bouquets.tv", "userbouquet.favourites.tv"}) {
        members.push_back({folder + name, fixture(std::string("settings4/") + name)});
    }
    return members;
}

// Overwrites the first match in place. The two texts must have the same length, since a longer
// replacement would run over the bytes behind the match.
void replaceOnce(std::vector<std::uint8_t>& bytes, std::string_view from, std::string_view to) {
    const auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end());
    std::copy(to.begin(), to.end(), at);
}

// Returns the reader's reason for refusing a file that is still recognised as an Enigma2 source.
// It uses EXPECT because googletest's ASSERT macros need a function returning void.
std::string refusal(const std::string& path) {
    Enigma2Files files;
    std::string error;
    EXPECT_TRUE(isEnigma2Source(path));
    EXPECT_FALSE(readEnigma2Source(path, files, error));
    return error;
}

// Appends the low width bytes of value, lowest first, as zip fields are stored: 45 in two bytes
// becomes 2D 00.
void putLe(std::vector<std::uint8_t>& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// End records (ZIP64, as more than 65,535 need) claiming `members` members, and nothing else.
std::vector<std::uint8_t> zipClaimingMembers(std::uint64_t members) {
    std::vector<std::uint8_t> zip{'P', 'K', 3, 4};
    // The end records start at offset 30. That number is written again below as the directory
    // offset, so the two must change together.
    zip.resize(30);
    const std::uint64_t zip64End = zip.size();
    putLe(zip, 0x06064b50, 4);
    // The ZIP64 end record gives its own size without the signature and this field: two fields of
    // 2 bytes and five of 8 make 44.
    putLe(zip, 44, 8);
    putLe(zip, 45, 2);
    putLe(zip, 45, 2);
    putLe(zip, 0, 8);
    putLe(zip, members, 8);
    putLe(zip, members, 8);
    putLe(zip, 0, 8);   // directory size
    putLe(zip, 30, 8);  // directory offset
    putLe(zip, 0x07064b50, 4);
    putLe(zip, 0, 4);
    putLe(zip, zip64End, 8);
    putLe(zip, 1, 4);
    putLe(zip, 0x06054b50, 4);
    putLe(zip, 0, 4);
    // Values of all ones in the classic end record tell a reader to take the real ones from the
    // ZIP64 record, where the member count has 8 bytes.
    putLe(zip, 0xFFFF, 2);
    putLe(zip, 0xFFFF, 2);
    putLe(zip, 0xFFFFFFFF, 4);
    putLe(zip, 0xFFFFFFFF, 4);
    putLe(zip, 0, 2);
    return zip;
}

// A pack the Enigma2 reader refuses is one: it is refused with the reader's reason.
TEST(Enigma2Pack, APackTheReaderRefusesIsRefusedWithItsReason) {
    TempDir dir;
    // The two gzip magic bytes get the file as far as unpacking, where it fails. The second escape
    // ends at the n; text starting with a hex digit would be drawn into it.
    writeFile(dir.file("junk.tar.gz"), std::string("\x1f\x8bnot really gzip"));
    writeFile(dir.file("none.zip"), zipOf({{"docs/readme.txt", "no settings here"}}));
    std::string deep;
    for (int i = 0; i < 40; ++i) {
        deep += "d/";
    }
    writeFile(dir.file("deep.zip"), zipOf(settings4In(deep)));
    writeFile(dir.file("many.zip"), zipClaimingMembers(kMaxPackMembers + 1));
    const struct {
        const char* pack;
        const char* reason;
    } cases[] = {
        {"junk.tar.gz", "the gzip stream is damaged"},
        {"none.zip", "it holds no folder with a lamedb or lamedb5"},
        {"deep.zip", "its only settings folder lies more than 32 folders deep"},
        {"many.zip", "it holds more than 100000 members"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pack);
        const std::string error = refusal(dir.file(c.pack));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Enigma2Pack, MoreMembersThanAPackMayHoldAreRefusedBeforeAnyIsRead) {
    std::vector<PackMember> members;
    std::string reason;
    // 1u << 31 claims 2147483648 members in a file of 128 bytes, so the claim itself has to be
    // refused, before a member is looked for.
    EXPECT_FALSE(readZipDirectory(zipClaimingMembers(1u << 31), kMaxPackMembers, members, reason));
    EXPECT_EQ(reason, "it holds more than 100000 members");
    EXPECT_TRUE(members.empty());
    // A tar says how many it holds only by listing them: the count stops at the cap.
    std::vector<std::uint8_t> tar(512 * (kMaxPackMembers + 2), 0);
    // Writes one header more than the cap, each for an empty file, so no data blocks lie between
    // them. The buffer has one block beyond that, which stays zero.
    for (std::size_t i = 0; i <= kMaxPackMembers; ++i) {
        std::uint8_t* header = tar.data() + 512 * i;
        const std::string name = "f" + std::to_string(i);
        std::copy(name.begin(), name.end(), header);
        std::fill(header + 124, header + 135, '0');  // size 0
        header[156] = '0';
        // A tar checksum is the sum of the header's bytes with its own field taken as spaces, so
        // the spaces must be there before the loop adds up.
        std::fill(header + 148, header + 156, ' ');
        unsigned sum = 0;
        for (int k = 0; k < 512; ++k) {
            sum += header[k];
        }
        // Six octal digits and a terminating null fill seven of the field's eight bytes; the last
        // keeps its space. The sum is at most 512 * 255 = 130560, which fits six octal digits.
        std::snprintf(reinterpret_cast<char*>(header + 148), 8, "%06o", sum);
    }
    TarWalker walker(members);
    walker.feed(tar);
    EXPECT_FALSE(walker.finish(reason));
    EXPECT_EQ(reason, "it holds more than 100000 members");
}

// A tar header is taken only with its checksum: a header changed after packing, or a checksum
// changed, is damage.
TEST(Enigma2Pack, ATarHeaderWhoseChecksumDoesNotMatchIsRefused) {
    TempDir dir;
    std::filesystem::create_directories(dir.file("tree/a"));
    std::filesystem::copy(kFixtures + "settings4", dir.file("tree/a"));
    const std::string tar = "tar -cf " + dir.file("pack.tar") + " -C " + dir.file("tree") + " a";
    ASSERT_EQ(std::system(tar.c_str()), 0);
    const std::vector<std::uint8_t> intact = readFile(dir.file("pack.tar"));
    // The cases below alter fixed offsets, which works only while the first header is the folder
    // a/.
    ASSERT_EQ(intact.at(0), 'a');
    const struct {
        const char* name;
        std::size_t at;  // in the first header: the folder "a/"
        std::uint8_t value;
    } cases[] = {
        {"name_changed", 0, 'b'},
        {"checksum_changed", 148 + 5,
         static_cast<std::uint8_t>(intact[148 + 5] == '0' ? '1' : '0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> altered = intact;
        // Changing a to b raises the byte sum by one while the stored checksum stays; the other
        // case changes a checksum digit and leaves the name.
        altered.at(c.at) = c.value;
        writeFile(dir.file("altered.tar"), altered);
        // gzip replaces altered.tar with altered.tar.gz, and -f lets the second case overwrite the
        // first one's file. The gzip layer is intact, so the refusal comes from the tar header.
        const std::string gzip = "gzip -nf " + dir.file("altered.tar");
        ASSERT_EQ(std::system(gzip.c_str()), 0);
        const std::string error = refusal(dir.file("altered.tar.gz"));
        EXPECT_NE(error.find("it is a damaged .tar (a header's checksum does not match)"),
                  std::string::npos)
            << error;
    }
}

// Every member read is checked against its CRC-32, and a .tar.gz against its gzip trailer.
TEST(Enigma2Pack, AMemberChangedAfterPackingOrAGzipWithoutTrailerIsDamaged) {
    TempDir dir;
    // Stored leaves the text uncompressed, so replaceOnce can find it in the archive's bytes.
    std::vector<std::uint8_t> zip = zipOf(settings4In("backup/etc/enigma2/"), ZipMethod::Stored);
    writeFile(dir.file("intact.zip"), zip);
    Enigma2Files files;
    std::string error;
    EXPECT_TRUE(readEnigma2Source(dir.file("intact.zip"), files, error)) << error;
    EXPECT_EQ(files.lamedb, fixture("settings4/lamedb"));
    // Both names have nine characters, so sizes and offsets still agree and the CRC-32 is what
    // fails.
    replaceOnce(zip, "Das Erste", "Das Ersta");
    writeFile(dir.file("changed.zip"), zip);
    const std::string changed = refusal(dir.file("changed.zip"));
    EXPECT_NE(changed.find("changed.zip: backup/etc/enigma2/lamedb"), std::string::npos) << changed;
    EXPECT_NE(changed.find("the pack is damaged (the member's CRC-32 does not match)"),
              std::string::npos)
        << changed;

    std::filesystem::create_directories(dir.file("tree/a"));
    std::filesystem::copy(kFixtures + "settings4", dir.file("tree/a"));
    const std::string tar =
        "tar -czf " + dir.file("pack.tar.gz") + " -C " + dir.file("tree") + " a";
    ASSERT_EQ(std::system(tar.c_str()), 0);
    const std::vector<std::uint8_t> gz = readFile(dir.file("pack.tar.gz"));
    // A gzip file ends in 8 bytes, the CRC-32 and then the length. Leaving them out cuts the
    // stream short; flipping the first of them, as below, gives a complete stream with a wrong
    // CRC.
    writeFile(dir.file("cut.tar.gz"), std::span(gz).first(gz.size() - 8));
    std::vector<std::uint8_t> wrongCrc = gz;
    wrongCrc[gz.size() - 8] ^= 0xFF;
    writeFile(dir.file("crc.tar.gz"), wrongCrc);
    EXPECT_NE(refusal(dir.file("cut.tar.gz")).find("the gzip stream is cut short"),
              std::string::npos)
        << refusal(dir.file("cut.tar.gz"));
    EXPECT_NE(
        refusal(dir.file("crc.tar.gz")).find("the gzip stream is damaged (incorrect data check)"),
        std::string::npos)
        << refusal(dir.file("crc.tar.gz"));
}

// A .tar.gz is read as it unpacks: refused as soon as it unpacks past the limit, and its
// settings folder found and read wherever it lies, names longer than a tar header holds too.
TEST(Enigma2Pack, ATarGzIsReadAsItUnpacks) {
    TempDir dir;
    const std::vector<std::uint8_t> bomb = zeroTarGz("etc/enigma2/lamedb", 300u << 20);
    ASSERT_FALSE(bomb.empty());
    EXPECT_LT(bomb.size(), 400u << 10);
    writeFile(dir.file("bomb.tar.gz"), bomb);
    const std::string refused = refusal(dir.file("bomb.tar.gz"));
    EXPECT_NE(refused.find("bomb.tar.gz"), std::string::npos) << refused;
    EXPECT_NE(refused.find("it is larger than 256 MiB unpacked"), std::string::npos) << refused;

    // 35 + 90 = 125 characters, more than the 100 bytes of the name field in a tar header.
    const std::string longName = "backup-of-the-receiver-in-the-shop-" + std::string(90, 'x');
    std::filesystem::create_directories(dir.file("tree/a/deeper/still"));
    writeFile(dir.file("tree/a/deeper/still/lamedb"), std::string("eDVB services /4/\n"));
    std::filesystem::create_directories(dir.file("tree/a/" + longName));
    std::filesystem::copy(kFixtures + "settings4", dir.file("tree/a/" + longName));
    // a/deeper is packed first, and its lamedb lies one folder further down than the settings in
    // longName. The comparisons below fail if the reader just takes the first lamedb it meets.
    const std::string tar = "tar -czf " + dir.file("pack.tar.gz") + " -C " + dir.file("tree") +
                            " a/deeper a/" + longName;
    ASSERT_EQ(std::system(tar.c_str()), 0);
    Enigma2Files files;
    std::string error;
    ASSERT_TRUE(readEnigma2Source(dir.file("pack.tar.gz"), files, error, Enigma2BouquetNeed::All))
        << error;
    EXPECT_EQ(files.lamedb, fixture("settings4/lamedb"));
    EXPECT_EQ(files.satellitesXml, fixture("settings4/satellites.xml"));
    EXPECT_FALSE(files.bouquets.empty());
}

}  // namespace
}  // namespace bintool
