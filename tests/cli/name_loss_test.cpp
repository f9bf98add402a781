// SPDX-License-Identifier: GPL-3.0-or-later
// Names the chosen code page cannot hold: stored with "?" as before, and said in one warning
// line; the exit codes stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

#include "support/case_name.h"

namespace bintool {
namespace {

using namespace test;

// One parameter set of NameLossLine: the programs go into a CSV list, codePage goes to the
// commands as text, and line is the sentence they must print. An empty line means the names fit
// and nothing may be reported.
struct NamesCase {
    const char* name;
    std::string codePage;
    std::vector<std::string> programs;
    std::string line;  // the warning without "Warning: "; empty: none
};

// GoogleTest finds this overload through the argument's type, so a failing case is reported by its
// name and not as a dump of the struct's bytes.
void PrintTo(const NamesCase& c, std::ostream* os) {
    *os << c.name;
}

// One satellite row followed by one program row per name. The rows share the same tuning values,
// so a difference between cases can come only from the names.
std::string workbook(const std::vector<std::string>& programs) {
    std::string text = "Name,Fre,SR,Polar,V,A,P,S,H,T\n#Asia,192,9750,10600,1,0,2,1\n";
    for (const std::string& name : programs) {
        text += name + ",11836,27500,H,101,102,103,0,0,0\n";
    }
    return text;
}

// As a JSON string holds it.
std::string jsonEscaped(const std::string& text) {
    // Escapes the double quote alone, which suffices for the lines in this file: (stored as "?")
    // becomes (stored as \"?\"). Letters beyond ASCII and the ellipsis pass through byte by byte,
    // so the JSON output has to hold them unescaped. A case with a backslash in its line would
    // need more here.
    std::string out;
    for (const char c : text) {
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return out;
}

class NameLossLine : public ::testing::TestWithParam<NamesCase> {
protected:
    void SetUp() override {
        writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
        writeFile(dir.file("names.csv"), workbook(GetParam().programs));
    }
    TempDir dir;
};

// Sends the same names through three commands and expects the same sentence from each, with exit
// code 0 whether or not characters were lost.
TEST_P(NameLossLine, ComposeChannelsAndBatchSayItOnceAndExitAsBefore) {
    const NamesCase& c = GetParam();
    const CliRun composed =
        runCli({"compose", dir.file("source.bin"), "--channels", dir.file("names.csv"),
                "--code-page", c.codePage, "-o", dir.file("out.bin")});
    EXPECT_EQ(composed.code, 0) << composed.err;
    // Compares the whole error output, so a repeated warning or an extra line fails as surely as a
    // missing one.
    EXPECT_EQ(composed.err, c.line.empty() ? "" : "Warning: " + c.line + "\n");

    const CliRun listed =
        runCli({"channels", dir.file("names.csv"), "--json", "--code-page", c.codePage});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.err, c.line.empty() ? "" : "Warning: " + c.line + "\n");
    // The closing bracket is part of the searched text: it pins the array to exactly one warning,
    // or to none when line is empty.
    const std::string warnings =
        c.line.empty() ? "\"warnings\":[]" : "\"warnings\":[\"" + jsonEscaped(c.line) + "\"]";
    EXPECT_NE(listed.out.find(warnings), std::string::npos) << listed.out;

    // The manifest names its files without a folder although the test does not change its working
    // folder; the row succeeds because such names are taken from beside the manifest.
    writeFile(dir.file("manifest.csv"),
              "source,output,channels,code-page\nsource.bin,batch.bin,"
              "names.csv," +
                  c.codePage + "\n");
    const CliRun batch = runCli({"batch", dir.file("manifest.csv")});
    EXPECT_EQ(batch.code, 0) << batch.err;
    // The manifest's header counts as row 1, so its single data row is reported as row 2.
    EXPECT_EQ(batch.err, c.line.empty() ? "" : "row 2: Warning: " + c.line + "\n");
}

// In the first case CCTV-1 fits, so 4 of 5 names are counted; the line quotes three of them and an
// ellipsis stands for the fourth. In the second, Первый exists in 936 and is not counted, which
// leaves 2. The last pairs 中文, which 1253 lacks, with an accented Greek letter that 936 lacks, so
// no page can be suggested; its count of one also takes the singular wording.
INSTANTIATE_TEST_SUITE_P(
    Names, NameLossLine,
    ::testing::Values(
        NamesCase{"SimplifiedChineseIn950",
                  "950",
                  {"中央电视台", "凤凰卫视", "湖南卫视", "新闻频道", "CCTV-1"},
                  "4 names lose characters in code page 950 (stored as \"?\"): \"中央??台\", "
                  "\"?凰??\", \"湖南??\", …; code page 936 holds them all."},
        NamesCase{"UkrainianAndSerbianIn936",
                  "936",
                  {"Україна", "Первый", "Ђаво"},
                  "2 names lose characters in code page 936 (stored as \"?\"): \"Укра?на\", "
                  "\"?аво\"; code page 1251 holds them all."},
        NamesCase{"NamesThatFit", "936", {"CCTV-1", "中央电视台", "Первый"}, ""},
        NamesCase{"ChineseBesideAccentedGreek",
                  "1253",
                  {"ΕΡΤ", "中文", "Ελλάδα"},
                  "1 name loses characters in code page 1253 (stored as \"?\"): \"??\"; none of "
                  "the 14 code pages holds them all."}),
    CaseName());

// Names written in 1251 and read as 936: info, channels and diff say so; exits as before.
TEST(UnreadableNames, ImageReadersSayTheNamesAreNotValidText) {
    TempDir dir;
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    writeFile(dir.file("names.csv"), workbook({"Россия", "Мир", "CCTV"}));
    ASSERT_EQ(runCli({"compose", dir.file("source.bin"), "--channels", dir.file("names.csv"),
                      "--code-page", "1251", "-o", dir.file("ru.bin")})
                  .code,
              0);
    // CCTV is plain ASCII and reads the same in both code pages, so 2 of the 3 names are counted.
    // The text stops just before the character shown for unreadable bytes.
    const std::string line =
        "2 names are not valid text in code page 936 (unreadable bytes show as ";

    // No --code-page is given here, so the names are read in the default, 936.
    const CliRun info = runCli({"info", dir.file("ru.bin")});
    EXPECT_EQ(info.code, 0);
    EXPECT_NE(info.err.find("Warning: " + line), std::string::npos) << info.err;
    EXPECT_NE(info.err.find("; choose the code page the names were written in.\n"),
              std::string::npos);

    const CliRun listed = runCli({"channels", dir.file("ru.bin"), "--json"});
    EXPECT_EQ(listed.code, 0);
    // The leading quote demands that the sentence opens a JSON string. This part of it holds no
    // quotes, so it needs no jsonEscaped.
    EXPECT_NE(listed.out.find("\"" + line), std::string::npos) << listed.out;

    const CliRun diff = runCli({"diff", dir.file("ru.bin"), dir.file("source.bin")});
    // Exit code 1 is how diff says that the images differ, which they do because ru.bin got
    // another channel list; the warning does not change it.
    EXPECT_EQ(diff.code, 1);
    EXPECT_NE(diff.err.find(": " + line), std::string::npos) << diff.err;

    // The same image read in the page it was written in gives no warning, so the bytes themselves
    // were stored intact.
    const CliRun right = runCli({"info", dir.file("ru.bin"), "--code-page", "1251"});
    EXPECT_EQ(right.err, "");
}

}  // namespace
}  // namespace bintool
