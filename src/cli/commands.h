// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every subcommand of velmor-bintool-cli, registered on the app in the order --help lists them.

#include <memory>
#include <string>
#include <vector>

#include "cli/command.h"

namespace bintool::cli {

// A command line that starts with a subcommand's name can run only that one: the others are
// registered by name and description alone, as --help lists them, without building their
// options, which a production line would otherwise pay for at every run.
std::vector<std::unique_ptr<Command>> setupCommands(CLI::App& app,
                                                    const std::vector<std::string>& args);

}  // namespace bintool::cli
