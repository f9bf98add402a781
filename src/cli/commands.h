// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every subcommand of velmor-bintool-cli, registered on the app in the order --help lists them.

#include <memory>
#include <vector>

#include "cli/command.h"

namespace bintool::cli {

std::vector<std::unique_ptr<Command>> setupCommands(CLI::App& app);

}  // namespace bintool::cli
