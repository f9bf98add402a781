// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs `compose` on bad input twice, without an earlier output and over one, and checks what
// every refusal owes the user: the exit code, a message that says why, nothing on stdout, no
// output file or the earlier one byte-identical, and no file left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"
#include "support/test_images.h"

namespace bintool::badinput {

using test::CliRun;
using test::runCli;

// A folder holding a good source image; each case adds its own files.
class Workspace {
public:
    Workspace() { put("source.bin", test::buildImage(test::ImageSpec{})); }

    std::string put(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        test::writeFile(dir.file(name), bytes);
        return dir.file(name);
    }
    std::string put(const std::string& name, const std::string& text) {
        test::writeFile(dir.file(name), text);
        return dir.file(name);
    }
    std::string source() const { return dir.file("source.bin"); }
    std::string output() const { return dir.file("out.bin"); }

    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    test::TempDir dir;
};

// compose's arguments but "-o OUTPUT", made in the case's own workspace.
using ArgsMaker = std::function<std::vector<std::string>(Workspace&)>;

struct BadCase {
    std::string name;
    ArgsMaker args;
    int code;             // kExitRefused or kExitUsage
    std::string message;  // on stderr
};

inline CliRun compose(std::vector<std::string> args, const std::string& output) {
    args.insert(args.begin(), "compose");
    args.insert(args.end(), {"-o", output});
    return runCli(args);
}

// Error.log beside a workbook is the user's to read; nothing else may appear.
inline void expectNothingNew(const Workspace& ws, const std::set<std::string>& before) {
    auto after = ws.names();
    after.erase("Error.log");
    EXPECT_EQ(after, before) << "a file was left behind";
}

inline void expectRefusal(const CliRun& r, const BadCase& c) {
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "stderr: " << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

inline void expectRefusedTwice(const BadCase& c) {
    Workspace ws;
    const std::vector<std::string> args = c.args(ws);
    const auto before = ws.names();
    {
        SCOPED_TRACE("without an earlier output");
        expectRefusal(compose(args, ws.output()), c);
        EXPECT_FALSE(std::filesystem::exists(ws.output()));
        expectNothingNew(ws, before);
    }
    {
        SCOPED_TRACE("over an earlier output");
        const std::vector<std::uint8_t> earlier{'o', 'l', 'd', 0, 0xFF};
        ws.put("out.bin", earlier);
        expectRefusal(compose(args, ws.output()), c);
        EXPECT_EQ(test::readFile(ws.output()), earlier);
        auto names = before;
        names.insert("out.bin");
        expectNothingNew(ws, names);
    }
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

}  // namespace bintool::badinput
