// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/code_page_option.h"
#include "cli/command.h"

namespace bintool::cli {

// Describes one flash image, as a table or, with --json, as a JSON object; the parser fills the
// members before execute reads them.
class InfoCommand : public Command {
public:
    explicit InfoCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string imagePath_;
    bool json_ = false;
    // Needs command_, which the base class has set by the time members are initialised.
    CodePageOption codePage_{*command_};
};

}  // namespace bintool::cli
