// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "cli/cli_app.h"
#include "compose/batch_manifest.h"
#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/system_calls.h"

namespace bintool {
namespace {

namespace fs = std::filesystem;
using namespace test;

// The closing slash matters, as SetUp appends bare file names to this.
const std::string kWorkbooks = std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/";

// A folder of inputs: two sources, a logo, a font, channel workbooks with and without
// rejected cells; manifests name them relative to the folder.
class Batch : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(dir.file("small.bin"), buildImage(ImageSpec{.volume = 50}));
        writeFile(dir.file("large.bin"),
                  buildImage(ImageSpec{
                      .length = 0xE0000, .languageCount = 3, .languageCodes = {1, 0, 7}}));
        writeFile(dir.file("logo.bin"), taggedFile(300, 'E'));
        writeFile(dir.file("font.bin"), taggedFile(400, 'F'));
        for (const char* name : {"valid_channels.csv", "valid_channels.xlsx", "channels.csv"}) {
            fs::copy_file(kWorkbooks + name, dir.file(name));
        }
    }
    // Each call overwrites the same manifest.csv in the test folder, so a test has one manifest at
    // a time. The file names inside it are relative to that folder.
    std::string manifest(const std::string& text) const {
        writeFile(dir.file("manifest.csv"), text);
        return dir.file("manifest.csv");
    }
    // Finds results by the prefix "out", so inputs, logs, expected.bin and target.bin do not show
    // up. A directory is listed in no fixed order: a test that compares more than one name has to
    // sort first.
    std::vector<std::string> outputs() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("out")) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    TempDir dir;
};

// Composes five rows in one batch, then runs compose once per row with the options spelled out,
// and compares the images byte for byte. An empty cell has to act like an option that is not
// given, and strict-names 0 like a missing flag, which is why the third and fourth rows list no
// such option.
TEST_F(Batch, EveryRowWritesWhatComposeWritesForTheSameOptions) {
    // Each row, and the same options for compose (paths from the folder).
    const std::vector<std::pair<std::string, std::vector<std::string>>> rows{
        {"out1.bin,small.bin,,,,,,,,,,", {"small.bin"}},
        {"out2.bin,small.bin,logo.bin,font.bin,valid_channels.csv,,,,,,,",
         {"small.bin", "--logo", "logo.bin", "--font", "font.bin", "--channels",
          "valid_channels.csv"}},
        {"out3.bin,large.bin,logo.bin,,valid_channels.xlsx,0,ntsc,Thai,90%,0,V3 测试,",
         {"large.bin", "--logo", "logo.bin", "--channels", "valid_channels.xlsx", "--tv-mode",
          "ntsc", "--menu-language", "Thai", "--osd", "90%", "--volume", "0", "--software-version",
          "V3 测试"}},
        {"out4.bin,large.bin,,font.bin,valid_channels.csv,0,Pal,2,0%,36,,log4.txt",
         {"large.bin", "--font", "font.bin", "--channels", "valid_channels.csv", "--tv-mode", "Pal",
          "--menu-language", "2", "--osd", "0%", "--volume", "36", "--error-log", "log4.txt"}},
        {"out5.bin,small.bin,,,valid_channels.csv,,,,,,\"a, \"\"quoted\"\" version\",",
         {"small.bin", "--channels", "valid_channels.csv", "--software-version",
          "a, \"quoted\" version"}},
    };
    std::string text =
        "output,source,logo,font,channels,strict-names,tv-mode,menu-language,osd,volume,"
        "software-version,error-log\n";
    for (const auto& [row, args] : rows) {
        text += row + "\n";
    }
    // Three jobs for five rows, so rows run side by side and jobs take more than one row.
    const CliRun batch = runCli({"batch", manifest(text), "-j", "3"});
    ASSERT_EQ(batch.code, 0) << batch.out << batch.err;
    // Row numbers are those of the sheet, with the header as row 1: out2.bin is the second data
    // row and so row 3.
    EXPECT_NE(batch.out.find("row 3, " + dir.file("out2.bin") + ": ok\n"), std::string::npos)
        << batch.out;
    EXPECT_TRUE(batch.out.ends_with("5 composed, 0 refused\n")) << batch.out;
    EXPECT_TRUE(batch.err.empty()) << batch.err;

    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::vector<std::string> args{"compose", "-o", dir.file("expected.bin")};
        for (const auto& arg : rows[i].second) {
            // Batch resolves names from the manifest's folder, but compose gets them as they
            // stand, so arguments that name a file there are turned into full paths. log4.txt need
            // not exist at this point and is known by its ending instead. Options and plain values
            // such as "ntsc" match neither test and pass unchanged.
            args.push_back(fs::exists(dir.file(arg)) || arg.ends_with(".txt") ? dir.file(arg)
                                                                              : arg);
        }
        // expected.bin is overwritten on each pass, so it has to be compared before the next row
        // is composed. i + 2 turns the index into the sheet row: i = 0 is row 2, just under the
        // header.
        ASSERT_EQ(runCli(args).code, 0) << "row " << i + 2;
        EXPECT_EQ(readFile(dir.file("out" + std::to_string(i + 1) + ".bin")),
                  readFile(dir.file("expected.bin")))
            << "row " << i + 2;
    }
}

// Row 3 gives a font where a logo belongs and row 4 a workbook with rejected cells; rows 2 and 6
// are good. The empty line is row 5: it keeps its number, so the last row is still row 6, but it
// counts as neither composed nor refused. One refused row is enough to make the exit code 1.
TEST_F(Batch, ARefusedRowWritesNothingAndTheOthersGoOn) {
    const CliRun r = runCli({"batch",
                             manifest("source,output,logo,channels\n"
                                      "small.bin,out1.bin,logo.bin,\n"
                                      "small.bin,out2.bin,font.bin,\n"
                                      "small.bin,out3.bin,,channels.csv\n"
                                      "\n"
                                      "large.bin,out4.bin,,valid_channels.csv\n"),
                             "-j", "2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("row 3, " + dir.file("out2.bin") +
                         ": The open file is not a logo file! Please choose the right logo "
                         "file and try again!\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("row 4, " + dir.file("out3.bin") + ": Rejected cells are listed in " +
                         dir.file("Error.log") + ".\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("2 composed, 2 refused\n")) << r.out;
    // Sorted because neither the directory listing nor two parallel jobs give a fixed order.
    std::vector<std::string> written = outputs();
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"out1.bin", "out4.bin"}));
    // Row 6 shares row 4's log: whichever ran first, the log row 4 told of stays.
    EXPECT_TRUE(fs::exists(dir.file("Error.log")));
}

// One log under two spellings is one log: the row that succeeds after the refused one keeps it.
TEST_F(Batch, ALogARefusedRowLeftStaysHoweverTheNextRowSpellsIt) {
    // A single job fixes the order, so the refused row 2 has left its log before row 3 succeeds.
    // With more jobs the test could pass without ever meeting that case.
    const CliRun r = runCli({"batch",
                             manifest("source,output,channels,error-log\n"
                                      "small.bin,out1.bin,channels.csv,log.txt\n"
                                      "small.bin,out2.bin,valid_channels.csv,./log.txt\n"),
                             "-j", "1"});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_EQ(outputs(), std::vector<std::string>{"out2.bin"});
    EXPECT_TRUE(fs::exists(dir.file("log.txt")));
}

TEST_F(Batch, ARowEndingAsAUsageErrorCountsAsRefused) {
    // An unknown menu language ends only its own row: the exit code is 1 and the other row's image
    // stays. Compare the volume and tv-mode cases of BatchManifest below, where a bad value
    // refuses the whole manifest with code 2 before anything is written.
    const CliRun r = runCli({"batch", manifest("source,output,menu-language\n"
                                               "small.bin,out1.bin,\n"
                                               "small.bin,out2.bin,Klingon\n")});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with("1 composed, 1 refused\n")) << r.out;
    EXPECT_EQ(outputs(), std::vector<std::string>{"out1.bin"});
}

// The last sheet row batch reads may hold a row; one further refuses the manifest, naming it,
// however many empty rows stand between.
TEST_F(Batch, TheLastRowReadIsTheLastRowAccepted) {
    // Tries the limit itself, then one, two and a thousand rows past it, so that a reader which
    // gives up shortly after the limit must still name the right row.
    for (const std::uint32_t last :
         {kMaxManifestRows, kMaxManifestRows + 1, kMaxManifestRows + 2, kMaxManifestRows + 1000}) {
        std::string text = "source,output\nsmall.bin,out1.bin\n";
        // The header and the first row take rows 1 and 2, and the empty lines fill rows 3 to last
        // - 1, which makes last - 3 of them. For last = 10 that is 7 empty lines, rows 3 to 9, and
        // out2.bin lands on row 10.
        text.append(last - 3, '\n');
        text += "small.bin,out2.bin\n";
        const CliRun r = runCli({"batch", manifest(text)});
        SCOPED_TRACE("last row " + std::to_string(last));
        if (last == kMaxManifestRows) {
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.out.find("row " + std::to_string(last) + ", "), std::string::npos);
        } else {
            EXPECT_EQ(r.code, 2);
            EXPECT_NE(r.err.find("more than " + std::to_string(kMaxManifestRows) + " rows"),
                      std::string::npos)
                << r.err;
            EXPECT_NE(r.err.find("row " + std::to_string(last) + " lies past"), std::string::npos)
                << r.err;
            // Row 2 is valid by itself, yet its output must not exist either: the row limit is
            // checked before any row is composed.
            EXPECT_TRUE(outputs().empty());
        }
        // Clears the images of the accepted pass; otherwise the check for no outputs would fail in
        // the passes that follow. outputs() returns a finished list, so removing files does not
        // disturb a directory walk.
        for (const auto& name : outputs()) {
            fs::remove(dir.file(name));
        }
    }
}

// Makes 64 rows for 8 threads, so that many files are created at the same time, and checks the
// mode of each one.
TEST_F(Batch, NewOutputsGetTheUmasksModeOnEveryThread) {
    std::string text = "output,source\n";
    for (int i = 0; i < 64; ++i) {
        text += "out" + std::to_string(i) + ".bin,small.bin\n";
    }
    // The umask belongs to the whole process, not to a thread. It is set before the batch starts
    // and put back before the first assertion, because ASSERT_EQ leaves the function on failure
    // and would carry the mask into later tests. With 077, a file created with mode 0666 ends up
    // as 0600, owner read and write only.
    const mode_t earlier = ::umask(077);
    const CliRun r = runCli({"batch", manifest(text), "-j", "8"});
    ::umask(earlier);
    ASSERT_EQ(r.code, 0) << r.out;
    for (const auto& name : outputs()) {
        EXPECT_EQ(fs::status(dir.file(name)).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(Batch, AnOutputReachedThroughADanglingLinkIsThatOutput) {
    // The link's target does not exist yet, so the two outputs cannot be matched by looking at
    // existing files. Row 2 would create target.bin through the link, and row 3 writes that same
    // file by name.
    fs::create_symlink("target.bin", dir.file("out-link.bin"));
    const CliRun r = runCli(
        {"batch", manifest("source,output\nsmall.bin,out-link.bin\nlarge.bin,target.bin\n")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("row 3: it writes"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir.file("target.bin")));
}

// Accepts 1 to 256: 256 passes, while 0 and 257 are usage errors. "08" passes as 8, so a leading
// zero does not mean octal, and hexadecimal, exponents, signs and an empty string are refused. The
// accepted runs write out1.bin again, so an output that already exists is no reason to refuse.
TEST_F(Batch, JobCountsAreDecimal) {
    const std::string lot = manifest("source,output\nsmall.bin,out1.bin\n");
    const std::vector<std::pair<std::string, int>> cases{
        {"08", 0}, {"256", 0}, {"0x10", 2}, {"1e1", 2}, {"-1", 2}, {"0", 2}, {"257", 2}, {"", 2}};
    for (const auto& [jobs, code] : cases) {
        EXPECT_EQ(runCli({"batch", lot, "-j", jobs}).code, code) << "-j " << jobs;
    }
}

// Counts, while alive, the bytes read through the file layer from each file, by its device
// and inode, whatever path it was opened by.
class BytesRead {
public:
    // Starts from the real call table and swaps in only the three calls needed for counting; the
    // others go straight through. install() hands back the table that was active before, and the
    // destructor puts that one back.
    BytesRead() : calls_(sys::real()) {
        calls_.open = &open;
        calls_.pread = &pread;
        calls_.close = &close;
        earlier_ = sys::install(&calls_);
    }
    ~BytesRead() { sys::install(earlier_); }
    // A copy would run the destructor's install() a second time, and could do so while the first
    // object is still counting.
    BytesRead(const BytesRead&) = delete;
    BytesRead& operator=(const BytesRead&) = delete;

    // Looks the file up by device and inode, so a path through a link finds the same total. A file
    // that was never read gives 0, as operator[] adds an empty entry. The totals are static and
    // are not reset by a new object, so counts for the same device and inode add up across
    // objects.
    static std::uint64_t of(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        const std::lock_guard lock(lock_);
        return bytes_[{st.st_dev, st.st_ino}];
    }

private:
    using FileKey = std::pair<dev_t, ino_t>;
    // The call table holds plain function pointers, so the hooks are static and share static
    // state. The file behind the descriptor is noted here, since pread gets only the number. A
    // failed open is passed on and leaves no entry.
    static int open(const char* path, int flags, mode_t mode) {
        const int fd = sys::real().open(path, flags, mode);
        struct stat st {};
        if (fd >= 0 && sys::real().fstat(fd, &st) == 0) {
            const std::lock_guard lock(lock_);
            files_[fd] = {st.st_dev, st.st_ino};
        }
        return fd;
    }
    static ssize_t pread(int fd, void* buffer, std::size_t count, off_t offset) {
        const ssize_t read = sys::real().pread(fd, buffer, count, offset);
        // Leaves out end of file and errors: -1 cast to an unsigned type would add a huge number
        // to the total.
        if (read > 0) {
            const std::lock_guard lock(lock_);
            bytes_[files_[fd]] += static_cast<std::uint64_t>(read);
        }
        return read;
    }
    static int close(int fd) {
        {
            // The entry must go before the real close. Once the descriptor is closed, another
            // thread's open may get the same number and note its own file, and a late erase would
            // then drop that new entry. The inner block frees the lock before the system call.
            const std::lock_guard lock(lock_);
            files_.erase(fd);
        }
        return sys::real().close(fd);
    }

    // Guards both maps below, as the batch's jobs call the hooks from several threads.
    inline static std::mutex lock_;
    inline static std::map<int, FileKey> files_;
    inline static std::map<FileKey, std::uint64_t> bytes_;
    sys::Calls calls_;
    const sys::Calls* earlier_ = nullptr;
};

// Each distinct file is read once, however many rows and parts take it: a `from` image gives
// its logo, font, channel list and settings from one read, and is let go after its last row.
TEST_F(Batch, EachFileIsReadOnceHoweverManyRowsAndPartsTakeIt) {
    writeFile(
        dir.file("from-a.bin"),
        buildImage(ImageSpec{.volume = 20, .satelliteCount = 0, .programCount = 0, .fill = 0xFF}));
    writeFile(
        dir.file("from-b.bin"),
        buildImage(ImageSpec{.volume = 30, .satelliteCount = 0, .programCount = 0, .fill = 0xFF}));
    // small.bin serves three rows, from-a.bin two and logo.bin two, while from-b.bin and large.bin
    // serve one each, so both shared and single use are covered.
    const std::string lot = manifest(
        "output,source,from,logo\n"
        "out1.bin,small.bin,from-a.bin,\n"
        "out2.bin,small.bin,from-a.bin,\n"
        "out3.bin,small.bin,from-b.bin,logo.bin\n"
        "out4.bin,large.bin,,logo.bin\n");
    {
        // Counting ends with this block, so the compose run after it goes through the earlier call
        // table and adds nothing to the totals.
        const BytesRead counted;
        const CliRun r = runCli({"batch", lot, "-j", "2"});
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        // A look at a file's first or last bytes to tell what it is comes on top of its read.
        for (const char* name :
             {"small.bin", "large.bin", "from-a.bin", "from-b.bin", "logo.bin"}) {
            const std::uint64_t size = fs::file_size(dir.file(name));
            // At least the file's size means that it was read to the end. The upper bound leaves
            // 1023 bytes for the short looks; a second full read of large.bin, built with length
            // 0xE0000 (917504), would go far beyond that.
            EXPECT_GE(BytesRead::of(dir.file(name)), size) << name;
            EXPECT_LT(BytesRead::of(dir.file(name)), size + 1024) << name;
        }
    }
    ASSERT_EQ(runCli({"compose", dir.file("small.bin"), "--from", dir.file("from-a.bin"), "-o",
                      dir.file("expected.bin")})
                  .code,
              0);
    // out2.bin is the second row that takes from-a.bin, so it shows that a shared read gives the
    // same image as a compose that reads the file for itself.
    EXPECT_EQ(readFile(dir.file("out2.bin")), readFile(dir.file("expected.bin")));
}

struct ManifestCase {
    const char* name;
    std::string manifest;  // "@xlsx" uses a channel workbook as the manifest
    // A part of the expected error text, searched for in stderr.
    std::string message;
};

// Joins the input folder of Batch with a parameter, so each case gets a fresh folder and its own
// manifest.
class BatchManifest : public Batch, public ::testing::WithParamInterface<ManifestCase> {};

// The manifest is judged as a whole before any row runs. Many cases hold a good row 2 beside the
// bad one, and even that row must leave no image, no line on stdout and no Error.log.
TEST_P(BatchManifest, IsAUsageErrorAndNothingIsWritten) {
    const std::string path = GetParam().manifest == "@xlsx" ? dir.file("valid_channels.xlsx")
                                                            : manifest(GetParam().manifest);
    const CliRun r = runCli({"batch", path});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_TRUE(outputs().empty());
    EXPECT_FALSE(fs::exists(dir.file("Error.log")));
}

// The NUL case passes its length because a C string would end at the NUL: 14 characters of header
// with its newline, 18 for "small.bin,out1.bin", then NUL, x and newline make 35. In the last case
// 63 commas follow the second name, which puts "volume" in column 65; BM is 2 * 26 + 13 = 65, one
// past BL. The version of 35 letters is likewise one over its limit of 34.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchManifest,
    ::testing::Values(
        ManifestCase{"UnknownColumn", "source,output,colour\nsmall.bin,out1.bin,red\n",
                     "column C is \"colour\", which is not an option of compose"},
        ManifestCase{"NoOutputColumn", "source,logo\nsmall.bin,logo.bin\n",
                     "it has no column \"output\""},
        ManifestCase{"RowWithoutSource", "source,output\nsmall.bin,out1.bin\n,out2.bin\n",
                     "row 3: it has no source"},
        ManifestCase{"SameOutputTwice",
                     "source,output\nsmall.bin,out1.bin\nlarge.bin,./sub/../out1.bin\n",
                     "row 3: it writes"},
        ManifestCase{"RowReadsAnotherRowsOutput",
                     "source,output,channels\nsmall.bin,out1.bin,\nout1.bin,out2.bin,\n",
                     "row 3: it reads "},
        ManifestCase{"ColumnTwice", "source,output,volume,volume\nsmall.bin,out1.bin,1,2\n",
                     "columns C and D both give \"volume\""},
        ManifestCase{"ValueWithoutColumnName", "source,output\nsmall.bin,out1.bin,3\n",
                     "row 2: column C has a value but no name"},
        ManifestCase{"VolumeOutOfRange", "source,output,volume\nsmall.bin,out1.bin,37\n",
                     "row 2: volume: \"37\" is not a whole number from 0 to 36"},
        ManifestCase{"UnknownTvMode", "source,output,tv-mode\nsmall.bin,out1.bin,Secam\n",
                     "tv-mode: \"Secam\" is not one of Auto, Pal, Ntsc"},
        ManifestCase{"StrictNamesNotAFlag", "source,output,strict-names\nsmall.bin,out1.bin,yes\n",
                     "strict-names: \"yes\" is neither 1 nor 0"},
        ManifestCase{
            "VersionTooLong",
            "source,output,software-version\nsmall.bin,out1.bin," + std::string(35, 'v') + "\n",
            "at most 34 fit"},
        ManifestCase{"HeaderOnly", "source,output\n", "it asks for no image"},
        ManifestCase{"ChannelWorkbookIsNoManifest", "@xlsx",
                     "column A is \"Name\", which is not an option of compose"},
        ManifestCase{"OutputIsTheManifest", "source,output\nsmall.bin,manifest.csv\n",
                     ", which is the manifest"},
        ManifestCase{"ErrorLogIsAnotherRowsOutput",
                     "output,source,channels,error-log,strict-names\nout1.bin,small.bin,,,\n"
                     "out2.bin,small.bin,valid_channels.csv,out1.bin,1\n",
                     "is what row 2 writes"},
        ManifestCase{"DefaultErrorLogIsAnotherRowsOutput",
                     "source,output,channels\nsmall.bin,Error.log,\n"
                     "small.bin,out2.bin,valid_channels.csv\n",
                     "row 3: its error log"},
        ManifestCase{"ErrorLogIsAnotherRowsSource",
                     "source,output,channels,error-log\nlarge.bin,out1.bin,,\n"
                     "small.bin,out2.bin,valid_channels.csv,large.bin\n",
                     "is what row 2 reads"},
        ManifestCase{"ErrorLogIsTheManifest",
                     "source,output,channels,error-log\n"
                     "small.bin,out1.bin,valid_channels.csv,manifest.csv\n",
                     "is the manifest"},
        ManifestCase{"NulInAPath", std::string("source,output\nsmall.bin,out1.bin\0x\n", 35),
                     "row 2: output: a path may not hold a NUL byte"},
        ManifestCase{"ColumnPastTheLastOneRead",
                     "source,output" + std::string(63, ',') + "volume\nsmall.bin,out1.bin\n",
                     "column BM lies past column BL"}),
    test::CaseName{});

// A manifest that cannot be opened ends with code 2, like a bad option, and not with the 1 that
// refused rows give.
TEST(BatchCommand, MissingManifestAndBadJobCountAreUsageErrors) {
    EXPECT_EQ(runCli({"batch", "/nonexistent/manifest.csv"}).code, 2);
    EXPECT_EQ(runCli({"batch", "manifest.csv", "-j", "0"}).code, 2);
}

}  // namespace
}  // namespace bintool
