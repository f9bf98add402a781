#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

#include "cli/commands.h"
#include "text/version.h"

namespace bintool::cli {

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Composes the flash image of a satellite receiver from its parts.",
                 "velmor-bintool-cli"};
    app.set_version_flag("--version", "velmor-bintool-cli " + GetVersionText());
    app.require_subcommand(1);
    app.fallthrough(false);
    const auto commands = setupCommands(app);

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const int shown = app.exit(e, out, err);
        return shown == static_cast<int>(CLI::ExitCodes::Success) ? kExitOk : kExitUsage;
    }
    for (const auto& command : commands) {
        if (command->chosen()) {
            return command->execute(out, err);
        }
    }
    return kExitUsage;
}

}  // namespace bintool::cli
