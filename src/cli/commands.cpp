// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cli/batch_command.h"
#include "cli/channels_command.h"
#include "cli/compose_command.h"
#include "cli/diff_command.h"
#include "cli/extract_command.h"
#include "cli/info_command.h"

namespace bintool::cli {
namespace {

// Holds the table of subcommands and registers them on the app. Each row pairs a name and a
// description with a factory, an instance of makeCommand for that command's class. setupCommands
// gives each row an entry on the app but calls the factory only where the command could run; the
// object built then adds its options to that entry.
struct Subcommand {
    std::string_view name;
    std::string_view description;
    std::unique_ptr<Command> (*make)(CLI::App* command);
};

template <typename T>
std::unique_ptr<Command> makeCommand(CLI::App* command) {
    return std::make_unique<T>(command);
}

constexpr std::array kSubcommands{
    Subcommand{"info", "Show the regions and settings of a flash image", makeCommand<InfoCommand>},
    Subcommand{"compose", "Compose a new flash image from a source image and its parts",
               makeCommand<ComposeCommand>},
    Subcommand{"channels",
               "Export the channel list of a flash image, a workbook or an Enigma2 source as a "
               "workbook",
               makeCommand<ChannelsCommand>},
    Subcommand{"diff", "Show what differs between two flash images", makeCommand<DiffCommand>},
    Subcommand{"batch", "Compose one image per row of a manifest workbook",
               makeCommand<BatchCommand>},
    Subcommand{"extract",
               "Write the logo, font, channel list and settings of a flash image as files",
               makeCommand<ExtractCommand>},
};

}  // namespace

std::vector<std::unique_ptr<Command>> setupCommands(CLI::App& app,
                                                    const std::vector<std::string>& args) {
    // Only the first argument counts: "info a.bin" builds the info command alone, while "--help",
    // an unknown word or an empty line builds all six.
    const auto named = [&](const Subcommand& s) { return !args.empty() && args[0] == s.name; };
    const bool oneNamed = std::any_of(kSubcommands.begin(), kSubcommands.end(), named);
    std::vector<std::unique_ptr<Command>> commands;
    for (const Subcommand& s : kSubcommands) {
        CLI::App* command = app.add_subcommand(std::string(s.name), std::string(s.description));
        if (!oneNamed || named(s)) {
            commands.push_back(s.make(command));
        }
    }
    // The caller must keep these objects until parsing and execution are over, since the parser
    // writes into their fields.
    return commands;
}

}  // namespace bintool::cli
