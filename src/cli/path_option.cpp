// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/path_option.h"

namespace bintool::cli {

// Binds an option to `path` and attaches a check that refuses an empty value. CLI11 takes a
// non-empty string from the check as the error text, an empty one as a pass.
CLI::Option* addPathOption(CLI::App& command, const std::string& names, std::string& path,
                           const std::string& help) {
    return command.add_option(names, path, help)
        ->check(CLI::Validator(
            [](const std::string& value) {
                return value.empty() ? std::string("the path is empty; name a file")
                                     : std::string();
            },
            ""));
}

}  // namespace bintool::cli
