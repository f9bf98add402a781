// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs velmor-bintool-cli in-process and keeps what it printed. Tests that use it link bintool_cli.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

namespace bintool::test {

struct CliRun {
    int code = 0;
    std::string out;
    std::string err;
};

inline CliRun runCli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::run(args, out, err);
    return CliRun{code, out.str(), err.str()};
}

}  // namespace bintool::test
