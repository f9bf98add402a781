// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/command.h"
#include "cli/compose_option_flags.h"

namespace bintool::cli {

// Offers compose's whole option table on its subcommand and runs the composition with what the
// user gave.
class ComposeCommand : public Command {
public:
    explicit ComposeCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    ComposeOptionFlags flags_;
};

}  // namespace bintool::cli
