// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli_app.h"
#include "cli/compose_command.h"
#include "cli/name_loss_text.h"
#include "compose/compose_image.h"

namespace bintool::cli {

// Turns the command line into a ComposeRequest, has composeImage do the work and reports the
// result. How it ended decides both stream and exit code: the lines go to out for a composed image
// and to err otherwise, while warnings and lost names go to err either way. A value its option
// does not take stops the command before composing starts.
ComposeCommand::ComposeCommand(CLI::App* command) : Command(command), flags_(command_) {}

int ComposeCommand::execute(std::ostream& out, std::ostream& err) const {
    ComposeRequest request;
    if (std::string error; !flags_.assign(request, error)) {
        err << error << '\n';
        return kExitUsage;
    }
    const ComposeResult result = composeImage(request);
    std::ostream& shown = result.end == ComposeResult::End::Composed ? out : err;
    for (const auto& line : result.lines) {
        shown << line << '\n';
    }
    for (const auto& warning : result.warnings) {
        err << warning << '\n';
    }
    if (!result.lostNames.empty()) {
        err << "Warning: " << nameLossText(result.lostNames) << '\n';
    }
    switch (result.end) {
        case ComposeResult::End::Composed:
            return kExitOk;
        case ComposeResult::End::Refused:
            return kExitRefused;
        case ComposeResult::End::UsageError:
            break;
    }
    return kExitUsage;
}

}  // namespace bintool::cli
