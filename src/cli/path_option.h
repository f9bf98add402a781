// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Options and arguments that name a file.

#include <CLI/CLI.hpp>

#include <string>

namespace bintool::cli {

// An empty value names no file (a script's unset variable): a usage error, never taken as the
// option left out.
CLI::Option* addPathOption(CLI::App& command, const std::string& names, std::string& path,
                           const std::string& help);

}  // namespace bintool::cli
