// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include "cli/batch_command.h"
#include "cli/channels_command.h"
#include "cli/compose_command.h"
#include "cli/diff_command.h"
#include "cli/extract_command.h"
#include "cli/info_command.h"

namespace bintool::cli {

std::vector<std::unique_ptr<Command>> setupCommands(CLI::App& app) {
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<InfoCommand>(app));
    commands.push_back(std::make_unique<ComposeCommand>(app));
    commands.push_back(std::make_unique<ChannelsCommand>(app));
    commands.push_back(std::make_unique<DiffCommand>(app));
    commands.push_back(std::make_unique<BatchCommand>(app));
    commands.push_back(std::make_unique<ExtractCommand>(app));
    return commands;
}

}  // namespace bintool::cli
