// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "support/cli_run.h"
#include "support/script_names.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/code_page.h"

namespace bintool {
namespace {

using namespace test;

// The limit counts bytes of the code page, not letters: twelve Cyrillic letters fit in 1251, but
// only six two-byte characters in 936.
constexpr std::size_t kProgramNameBytes = 12;

// Builds a sheet with one satellite, marked by '#', and two programs below it. The compiler joins
// the header and "#" into one literal before the first + applies. The name goes in unquoted, so it
// must contain no comma, quote or line break. The prefix "Sport " already uses 6 of the 12 bytes,
// so longer names are cut in the second program.
std::string workbook(const std::string& name) {
    return "Name,Longitude,LocalFre1,LocalFre2,12V,22K,DiSEqC,DiSEqC1.2,Hide,TrackMode\n"
           "#" +
           name + ",192,9750,10600,1,0,2,1\n" + name +
           ",11836,27500,H,101,102,103,0,0,0\n"
           "Sport " +
           name + ",11836,27500,V,101,102,103,0,0,0\n";
}

// Both quotes belong to the pattern, so it matches only a complete name: "Sport X" or a shortened
// X does not satisfy a search for X. Nothing is escaped, so the name must need no JSON escapes.
std::string jsonString(const std::string& utf8) {
    return "\"name\":\"" + utf8 + "\"";
}

class MarketRoundTrip : public ::testing::TestWithParam<ScriptName> {};

// Compose in the market's code page, read the names back as UTF-8, compose the export again:
// the same names and the same image.
TEST_P(MarketRoundTrip, ChannelsGivesTheNamesBackAndComposeTheSameBytes) {
    const std::string page = std::to_string(GetParam().codePage);
    // The result is dereferenced unchecked, so every entry of kScriptNames must carry a code page
    // that fromNumber knows.
    const CodePage codePage = *CodePage::fromNumber(GetParam().codePage);
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    writeFile(dir.file("names.csv"), workbook(GetParam().name));
    const std::string first = dir.file("first.bin"), second = dir.file("second.bin");
    const CliRun composed = runCli({"compose", dir.file("source.bin"), "--channels",
                                    dir.file("names.csv"), "--code-page", page, "-o", first});
    ASSERT_EQ(composed.code, 0) << composed.err;

    const CliRun listed = runCli({"channels", first, "--json", "--code-page", page});
    ASSERT_EQ(listed.code, 0) << listed.err;
    // A silent stderr matters here: reading the names back must not even cause a warning.
    EXPECT_EQ(listed.err, "");
    EXPECT_NE(listed.out.find("\"codePage\":" + page), std::string::npos);
    const std::string stored = codePage.fromUtf8(GetParam().name);
    // The expected name is cut in its stored form and only then turned back into UTF-8. Cutting
    // the UTF-8 text would give another result, because its letters often take a different number
    // of bytes.
    EXPECT_NE(listed.out.find(jsonString(codePage.toUtf8(codePage.cut(stored, kProgramNameBytes)))),
              std::string::npos)
        << listed.out;
    // A name that fits must come back exactly as it was given. This check does not rely on the
    // conversions used for the expectation above.
    if (stored.size() <= kProgramNameBytes) {
        EXPECT_NE(listed.out.find(jsonString(GetParam().name)), std::string::npos);
    }

    const CliRun exported =
        runCli({"channels", first, "--code-page", page, "-o", dir.file("exported.csv")});
    ASSERT_EQ(exported.code, 0) << exported.err;
    // The export is applied to the first image, not to the source. Names that were cut already fit
    // within 12 bytes, so a second pass has nothing left to shorten and the images can be equal
    // byte for byte.
    const CliRun again = runCli({"compose", first, "--channels", dir.file("exported.csv"),
                                 "--code-page", page, "-o", second});
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(readFile(first) == readFile(second));
}

// The script serves as the test name, so it must be unique in the table and consist of letters,
// digits or underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Markets, MarketRoundTrip, ::testing::ValuesIn(kScriptNames),
                         [](const auto& p) { return std::string(p.param.script); });

TEST(CodePageOption, AnUnknownValueIsAUsageErrorListingTheAcceptedOnes) {
    TempDir dir;
    const std::string image = dir.file("source.bin");
    writeFile(image, buildImage(ImageSpec{}));
    // Each command is valid without the option, and diff compares an image with itself, so exit
    // code 2 can only come from the code page.
    const std::vector<std::vector<std::string>> commands{
        {"info", image},
        {"channels", image},
        {"diff", image, image},
        {"compose", image, "-o", dir.file("out.bin")},
    };
    // The loop copies the arguments because the option is appended to them.
    for (std::vector<std::string> args : commands) {
        // 437 and 65001 are real code pages that are not offered, "cp1251" has a prefix that is
        // not accepted, and the empty value must not pass for a missing option.
        for (const std::string value : {"437", "65001", "cp1251", ""}) {
            args.push_back("--code-page");
            args.push_back(value);
            const CliRun r = runCli(args);
            EXPECT_EQ(r.code, 2) << args[0] << " " << value;
            // The full list is searched in its order, so adding a code page means changing this
            // text too.
            EXPECT_NE(
                r.err.find("936,950,932,949,874,1250,1251,1252,1253,1254,1255,1256,1257,1258"),
                std::string::npos)
                << r.err;
            // Drops the option and its value again; otherwise the next round would pass
            // --code-page twice.
            args.resize(args.size() - 2);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.bin")));
}

TEST(CodePageOption, TheSoftwareVersionIsWrittenAndShownInTheChosenCodePage) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    const std::string out = dir.file("out.bin");
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--software-version", "Версия 2",
                      "--code-page", "1251", "-o", out})
                  .code,
              0);
    const auto bytes = readFile(out);
    const std::size_t field = 0x100 + 8 + kBlockVersion;  // marker at 0x100, then the block
    // The eight characters take one byte each in 1251, and the ninth byte is the closing zero. The
    // space after \xFF also ends the hex escape, which would otherwise take in the digit 2.
    EXPECT_EQ(std::string(bytes.begin() + field, bytes.begin() + field + 9),
              std::string("\xC2\xE5\xF0\xF1\xE8\xFF 2\0", 9));
    const CliRun shown = runCli({"info", out, "--json", "--code-page", "1251"});
    EXPECT_NE(shown.out.find("\"softwareVersion\":\"Версия 2\""), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("\"codePage\":1251"), std::string::npos);
    // In another code page the same bytes read as that page's letters.
    const CliRun other = runCli({"info", out, "--json", "--code-page", "1252"});
    // The first byte, 0xC2, is В in 1251 and Â in 1252. The option given to info decides how the
    // bytes are read.
    EXPECT_NE(other.out.find("\"softwareVersion\":\"Âåðñèÿ 2\""), std::string::npos) << other.out;

    // 34 letters take 34 bytes in 1251 and fit; 35 do not.
    const auto cyrillic = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) {
            // The letter is two bytes in UTF-8, so 34 of them are 68 bytes on the command line.
            // That they are accepted shows the limit is applied after conversion.
            text += "ж";
        }
        return text;
    };
    EXPECT_EQ(runCli({"compose", dir.file("source.bin"), "--software-version", cyrillic(34),
                      "--code-page", "1251", "-o", dir.file("fits.bin")})
                  .code,
              0);
    const CliRun tooLong = runCli({"compose", dir.file("source.bin"), "--software-version",
                                   cyrillic(35), "--code-page", "1251", "-o", dir.file("no.bin")});
    EXPECT_EQ(tooLong.code, 2);
    EXPECT_NE(tooLong.err.find("takes 35 bytes in code page 1251"), std::string::npos)
        << tooLong.err;
    // This text is short enough but has no characters in 1251, so it meets a different refusal
    // from the one for length. Both runs name no.bin, and the last check covers them together.
    const CliRun cannotHold = runCli({"compose", dir.file("source.bin"), "--software-version",
                                      "中文", "--code-page", "1251", "-o", dir.file("no.bin")});
    EXPECT_EQ(cannotHold.code, 2);
    EXPECT_NE(cannotHold.err.find("code page 1251 cannot store"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.file("no.bin")));
}

TEST(CodePageOption, ABatchManifestTakesItAsAColumn) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    writeFile(dir.file("ru.csv"), workbook("Первый канал"));
    writeFile(dir.file("gr.csv"), workbook("ΕΡΤ Σπορ"));
    // Each row has its own code page, so one batch can serve several markets. The rows use bare
    // file names, and the outputs are looked up beside the manifest.
    writeFile(dir.file("manifest.csv"),
              "output,source,channels,code-page\n"
              "ru.bin,source.bin,ru.csv,1251\n"
              "gr.bin,source.bin,gr.csv,1253\n");
    const CliRun batch = runCli({"batch", dir.file("manifest.csv")});
    ASSERT_EQ(batch.code, 0) << batch.err;
    // The first element spells out std::tuple so that the braced second one can take its type.
    // "Первый канал" is exactly 12 characters, 12 bytes in 1251, and so just escapes being cut.
    for (const auto& [image, page, name] :
         {std::tuple{"ru.bin", "1251", "Первый канал"}, {"gr.bin", "1253", "ΕΡΤ Σπορ"}}) {
        const CliRun listed = runCli({"channels", dir.file(image), "--json", "--code-page", page});
        EXPECT_NE(listed.out.find(jsonString(name)), std::string::npos) << listed.out;
    }

    writeFile(dir.file("bad.csv"),
              "output,source,code-page\n"
              "x.bin,source.bin,437\n");
    const CliRun refused = runCli({"batch", dir.file("bad.csv")});
    EXPECT_EQ(refused.code, 2);
    // The message names the column, not the option, and separates the accepted pages with a comma
    // and a space, unlike the command-line list.
    EXPECT_NE(refused.err.find("code-page: \"437\" is not one of 936, 950, 932"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.bin")));
}

}  // namespace
}  // namespace bintool
