// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/code_page_option.h"
#include "cli/command.h"

namespace bintool::cli {

class DiffCommand : public Command {
public:
    explicit DiffCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;
    // As cmp: 0 and 1 speak of the images, so an unwritten answer is an error.
    int exitWhenOutputFails(int) const override;

private:
    std::string pathA_;
    std::string pathB_;
    bool json_ = false;
    CodePageOption codePage_{*command_};
};

}  // namespace bintool::cli
