// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// compose's option table on a subcommand's command line: one option per entry it takes.

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "compose/compose_options.h"

namespace bintool::cli {

class ComposeOptionFlags {
public:
    // Every option of the table, or only those named in `only`.
    explicit ComposeOptionFlags(CLI::App* command, std::vector<std::string_view> only = {});
    ComposeOptionFlags(const ComposeOptionFlags&) = delete;
    ComposeOptionFlags& operator=(const ComposeOptionFlags&) = delete;

    // Stores every option given; false with `error` for a value the option does not take.
    bool assign(ComposeRequest& request, std::string& error) const;

private:
    struct Given {
        const ComposeOption* option = nullptr;
        std::string text;
        int number = 0;
        bool flag = false;
        CLI::Option* parsed = nullptr;
    };
    std::vector<Given> given_;  // sized once: the parser keeps pointers into it
};

}  // namespace bintool::cli
