// SPDX-License-Identifier: GPL-3.0-or-later
// Every system call of the file layer fails once, in turn, for whole commands: each run either
// gives what a clean run gives, or ends with exit 1 and the reason, having changed nothing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "support/case_name.h"
#include "support/fault_injection.h"
#include "support/temp_dir.h"
#include "support/test_images.h"
#include "text/messages.h"

namespace bintool {
namespace {

using namespace test;

const std::string kGoodWorkbook =
    "Name\n#Astra,192,9750,10600,1,0,2,1\nP,11836,27500,H,1,2,3,0,0,0\n";
const std::string kRejectingWorkbook = kGoodWorkbook + "bad,x\n";

// Every file in the folder: its type and permission bits, and its bytes (a link's target).
using Snapshot = std::map<std::string, std::pair<unsigned, std::vector<std::uint8_t>>>;

Snapshot snapshot(const TempDir& dir) {
    Snapshot files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        std::vector<std::uint8_t> bytes;
        if (S_ISLNK(st.st_mode)) {
            const std::string target = std::filesystem::read_symlink(entry.path()).string();
            bytes.assign(target.begin(), target.end());
        } else {
            bytes = readFile(entry.path().string());
        }
        files[entry.path().filename().string()] = {st.st_mode, bytes};
    }
    return files;
}

std::string listed(const Snapshot& files) {
    std::ostringstream names;
    for (const auto& [name, file] : files) {
        names << name << " (" << file.second.size() << " bytes, mode " << std::oct << file.first
              << std::dec << ") ";
    }
    return names.str();
}

// Earlier outputs carry modes of their own, so a replacement that loses them shows.
void putEarlier(const TempDir& dir, const std::string& name, const std::string& text) {
    writeFile(dir.file(name), text);
    std::filesystem::permissions(dir.file(name), std::filesystem::perms(0640));
}

struct Operation {
    std::string name;
    // Fills the folder with the command's inputs and earlier outputs; gives its arguments.
    std::function<std::vector<std::string>(const TempDir&)> prepare;
    // What the command prints on standard output only when it succeeded.
    std::string successMark = std::string(messages::kBuildSuccess);
    // batch ends a manifest it cannot read as a usage error: nothing was composed.
    bool unreadableInputIsUsage = false;
    // Rows composed side by side: their lines come in any order, and a refused row leaves
    // the others' outputs written.
    bool rowsSideBySide = false;
};

std::vector<std::string> composeWith(const TempDir& dir, const std::string& workbook) {
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    writeFile(dir.file("logo.bin"), taggedFile(300, 'E'));
    writeFile(dir.file("font.bin"), taggedFile(300, 'F'));
    writeFile(dir.file("channels.csv"), workbook);
    putEarlier(dir, "out.bin", "earlier output");
    putEarlier(dir, "Error.log", "Line 9 : Program Fre        Error\r\n");
    return {"compose", dir.file("source.bin"), "--logo",     dir.file("logo.bin"),
            "--font",  dir.file("font.bin"),   "--channels", dir.file("channels.csv"),
            "-o",      dir.file("out.bin")};
}

std::vector<std::string> exportTo(const TempDir& dir, const std::string& listName) {
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{}));
    putEarlier(dir, listName, "earlier list");
    return {"channels", dir.file("source.bin"), "-o", dir.file(listName)};
}

// The list goes through a link to the file it names; the link must stay a link.
std::vector<std::string> exportThroughLink(const TempDir& dir) {
    std::vector<std::string> args = exportTo(dir, "real.csv");
    std::filesystem::create_symlink("real.csv", dir.file("list.csv"));
    args.back() = dir.file("list.csv");
    return args;
}

// A part of an image to a file with an earlier one in its place.
std::vector<std::string> extractLogo(const TempDir& dir) {
    writeFile(dir.file("source.bin"), buildImage(ImageSpec{.fill = 0xFF}));
    putEarlier(dir, "logo.bin", "earlier logo");
    return {"extract", dir.file("source.bin"), "--logo", dir.file("logo.bin")};
}

// The same compose as one row of a manifest.
std::vector<std::string> batchOf(const TempDir& dir, const std::string& workbook) {
    composeWith(dir, workbook);
    writeFile(
        dir.file("lot.csv"),
        "output,source,logo,font,channels\nout.bin,source.bin,logo.bin,font.bin,channels.csv\n");
    return {"batch", dir.file("lot.csv"), "-j", "1"};
}

// Two rows sharing every input, on threads of their own.
std::vector<std::string> batchSideBySide(const TempDir& dir) {
    batchOf(dir, kGoodWorkbook);
    putEarlier(dir, "out2.bin", "earlier second output");
    writeFile(dir.file("lot.csv"),
              "output,source,logo,font,channels\n"
              "out.bin,source.bin,logo.bin,font.bin,channels.csv\n"
              "out2.bin,source.bin,logo.bin,font.bin,channels.csv\n");
    return {"batch", dir.file("lot.csv"), "-j", "4"};
}

const std::vector<Operation> kOperations{
    {"Compose", [](const TempDir& d) { return composeWith(d, kGoodWorkbook); }},
    {"ComposeRejectingCells", [](const TempDir& d) { return composeWith(d, kRejectingWorkbook); }},
    {"ExportCsv", [](const TempDir& d) { return exportTo(d, "list.csv"); }},
    {"ExportCsvThroughLink", exportThroughLink},
    {"Extract", extractLogo},
    {"BatchRow", [](const TempDir& d) { return batchOf(d, kGoodWorkbook); }, ": ok", true},
    {"BatchRowRejectingCells", [](const TempDir& d) { return batchOf(d, kRejectingWorkbook); },
     ": ok", true},
    {"BatchRowsSideBySide", batchSideBySide, ": ok", true, true},
    // .xlsx and .ods are left out: their writers stamp each file with the time it was made, so
    // two clean runs differ.
};

struct CommandRun {
    int code = 0;
    std::string out;
    std::string err;
    std::string folder;  // every file the command names lies in it
    Snapshot before;
    Snapshot after;
};

std::string sortedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    for (const auto& line : lines) {
        sorted += line + "\n";
    }
    return sorted;
}

CommandRun runOnce(const Operation& op) {
    TempDir dir;
    const std::vector<std::string> args = op.prepare(dir);
    CommandRun r;
    r.folder = dir.path().string();
    r.before = snapshot(dir);
    std::ostringstream out, err;
    r.code = cli::run(args, out, err);
    r.out = out.str();
    r.err = err.str();
    // Each run has a folder of its own; messages are compared without it.
    for (std::string* text : {&r.out, &r.err}) {
        for (std::size_t at; (at = text->find(r.folder)) != std::string::npos;) {
            text->replace(at, r.folder.size(), "FOLDER");
        }
    }
    r.after = snapshot(dir);
    if (op.rowsSideBySide) {
        r.out = sortedLines(r.out);
    }
    return r;
}

// Each file as a clean run leaves it, or as it was before (absent counts as a state).
bool eachFileAsCleanOrEarlier(const CommandRun& r, const Snapshot& cleanAfter) {
    const auto state = [](const Snapshot& files, const std::string& name) {
        const auto found = files.find(name);
        return found == files.end() ? std::optional<Snapshot::mapped_type>{} : found->second;
    };
    std::set<std::string> names;
    for (const Snapshot* files : {&r.before, &r.after, &cleanAfter}) {
        for (const auto& entry : *files) {
            names.insert(entry.first);
        }
    }
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        const auto now = state(r.after, name);
        return now == state(cleanAfter, name) || now == state(r.before, name);
    });
}

// Everything a clean run leaves, plus earlier files left as they were.
bool keptEarlierFilesOnly(const CommandRun& r, const Snapshot& cleanAfter) {
    for (const auto& [name, file] : r.after) {
        const auto clean = cleanAfter.find(name);
        const auto earlier = r.before.find(name);
        const bool asClean = clean != cleanAfter.end() && clean->second == file;
        const bool asEarlier = earlier != r.before.end() && earlier->second == file;
        if (!asClean && !asEarlier) {
            return false;
        }
    }
    return std::all_of(cleanAfter.begin(), cleanAfter.end(),
                       [&](const auto& entry) { return r.after.count(entry.first) > 0; });
}

struct FaultCase {
    std::string name;
    Operation operation;
    int errorNumber;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<FaultCase> faultCases() {
    const std::vector<std::pair<std::string, int>> errors{
        {"EIO", EIO}, {"ENOSPC", ENOSPC}, {"EACCES", EACCES}, {"EINTR", EINTR}};
    std::vector<FaultCase> cases;
    for (const Operation& op : kOperations) {
        for (const auto& [errorName, errorNumber] : errors) {
            cases.push_back({op.name + errorName, op, errorNumber});
        }
    }
    return cases;
}

class IoFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(IoFaults, EveryFailingCallEndsCleanOrChangesNothing) {
    const FaultCase& c = GetParam();
    const CommandRun clean = runOnce(c.operation);
    std::vector<std::string> trace;
    {
        FaultInjection counting(0, 0);
        const CommandRun counted = runOnce(c.operation);
        trace = counting.trace();
        ASSERT_EQ(counted.code, clean.code) << counted.err;
        ASSERT_EQ(counted.after, clean.after);
    }
    ASSERT_GT(trace.size(), 0u) << "the command made no call through the file layer";
    const std::string reason = std::strerror(c.errorNumber);
    for (std::size_t n = 1; n <= trace.size(); ++n) {
        SCOPED_TRACE("call " + std::to_string(n) + " of " + std::to_string(trace.size()) + ": " +
                     trace[n - 1]);
        CommandRun r;
        std::string failed;  // rows side by side make their calls in another order each run
        {
            FaultInjection fault(static_cast<int>(n), c.errorNumber);
            r = runOnce(c.operation);
            failed = n <= fault.trace().size() ? fault.trace()[n - 1] : "";
        }
        const bool asClean = r.code == clean.code && r.out == clean.out && r.after == clean.after;
        if (c.errorNumber == EINTR) {
            // An interrupted call is made again: the command cannot tell.
            EXPECT_TRUE(asClean) << r.err << "\nfolder: " << listed(r.after);
            continue;
        }
        // What is written must reach the disk whole: a failure there may never pass unseen.
        const bool mayBeIgnored =
            failed != "write" && failed != "fsync" && failed != "rename" && failed != "fchmod";
        if (asClean && r.err == clean.err && mayBeIgnored) {
            continue;  // a call whose failure the command may ignore
        }
        // batch tells each row's refusal on standard output, beside the row.
        const std::string told = r.out + r.err;
        const bool mentionsIt =
            told.find(reason) != std::string::npos && told.find("FOLDER/") != std::string::npos;
        if (r.code == cli::kExitOk && clean.code == cli::kExitOk && r.out == clean.out &&
            keptEarlierFilesOnly(r, clean.after)) {
            // Done, but an earlier file it meant to remove stays: it must say so.
            EXPECT_TRUE(mentionsIt) << r.err;
            continue;
        }
        const bool refused = r.code == cli::kExitRefused ||
                             (c.operation.unreadableInputIsUsage && r.code == cli::kExitUsage);
        EXPECT_TRUE(refused) << "exit " << r.code << ": " << r.err
                             << "\nclean: " << listed(clean.after)
                             << "\nafter: " << listed(r.after);
        EXPECT_NE(told.find(reason), std::string::npos) << "no reason in: " << told;
        EXPECT_NE(told.find("FOLDER/"), std::string::npos) << "no file named in: " << told;
        if (c.operation.rowsSideBySide) {
            EXPECT_NE(r.out, clean.out);  // the row that failed says so
        } else {
            EXPECT_EQ(r.out.find(c.operation.successMark), std::string::npos) << r.out;
        }
        EXPECT_TRUE(c.operation.rowsSideBySide ? eachFileAsCleanOrEarlier(r, clean.after)
                                               : r.after == r.before)
            << "before: " << listed(r.before) << "\nafter: " << listed(r.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, IoFaults, ::testing::ValuesIn(faultCases()), CaseName{});

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

class ShortTransfers : public ::testing::TestWithParam<Operation> {};

// The kernel may move fewer bytes than asked: each read and write is made again for the rest,
// and the command cannot tell.
TEST_P(ShortTransfers, AreCompletedAsIfWhole) {
    const Operation& op = GetParam();
    const CommandRun clean = runOnce(op);
    std::vector<std::string> trace;
    {
        FaultInjection counting(0, 0);
        runOnce(op);
        trace = counting.trace();
    }
    for (std::size_t n = 1; n <= trace.size(); ++n) {
        if (trace[n - 1] != "pread" && trace[n - 1] != "write") {
            continue;
        }
        SCOPED_TRACE("call " + std::to_string(n) + ": " + trace[n - 1]);
        CommandRun r;
        {
            FaultInjection cut(static_cast<int>(n), FaultInjection::kShortTransfer);
            r = runOnce(op);
        }
        EXPECT_EQ(r.code, clean.code) << r.err;
        EXPECT_EQ(r.out, clean.out);
        EXPECT_TRUE(r.after == clean.after) << listed(r.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ShortTransfers, ::testing::ValuesIn(kOperations),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace bintool
