// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/commands.h"
#include "cli/descriptor_output.h"
#include "text/version.h"

namespace bintool::cli {

namespace {

// A command's exit code, and the code it ends with when what it printed cannot be written.
struct Ran {
    int code = kExitUsage;
    int codeIfOutputFails = kExitUsage;
};

Ran runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App app{"Composes the flash image of a satellite receiver from its parts.",
                 "velmor-bintool-cli"};
    app.set_version_flag("--version", "velmor-bintool-cli " + GetVersionText());
    app.require_subcommand(1);
    app.fallthrough(false);
    const auto commands = setupCommands(app, args);

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        const bool shown = app.exit(e, out, err) == static_cast<int>(CLI::ExitCodes::Success);
        return shown ? Ran{kExitOk, kExitRefused} : Ran{};
    }
    for (const auto& command : commands) {
        if (command->chosen()) {
            const int code = command->execute(out, err);
            return Ran{code, command->exitWhenOutputFails(code)};
        }
    }
    return Ran{};
}

// Why `out` failed: the reason its buffer kept where it keeps one, else errno as it is now.
std::string outputFailure(const std::ostream& out, int reasonNow) {
    const auto* kept = dynamic_cast<const DescriptorOutput*>(out.rdbuf());
    const int reason = kept != nullptr && kept->firstError() != 0 ? kept->firstError() : reasonNow;
    return reason != 0 ? std::strerror(reason) : "the write failed";
}

}  // namespace

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    errno = 0;
    const Ran ran = runCommand(args, out, err);
    // What a command printed counts only once it reached its reader (a full disk, a closed pipe).
    if (!out.flush()) {
        err << "Cannot write the standard output: " << outputFailure(out, errno) << ".\n";
        return ran.codeIfOutputFails;
    }
    return ran.code;
}

}  // namespace bintool::cli
