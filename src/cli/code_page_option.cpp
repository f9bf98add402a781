// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/code_page_option.h"

#include <CLI/CLI.hpp>

#include "compose/compose_options.h"

namespace bintool::cli {

// Registers the code page option from its entry in compose's table, so names, help and choices
// agree with compose. The text starts as the default number, which codePage() converts when the
// option is absent.
CodePageOption::CodePageOption(CLI::App& command)
    : text_(std::to_string(CodePage::kDefaultNumber)) {
    const ComposeOption& option = *findComposeOption("code-page");
    const std::vector<std::string> choices(option.choices.begin(), option.choices.end());
    command.add_option(std::string(option.cliNames), text_, std::string(option.help))
        ->check(CLI::IsMember(choices));
}

CodePage CodePageOption::codePage() const {
    return CodePage::fromText(text_).value_or(CodePage{});
}

}  // namespace bintool::cli
