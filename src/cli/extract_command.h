// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/code_page_option.h"
#include "cli/command.h"

namespace bintool::cli {

// Writes an image's parts as the files compose takes back: logo, font, channel sheet, settings.
class ExtractCommand : public Command {
public:
    explicit ExtractCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string imagePath_;
    std::string logoPath_;
    std::string fontPath_;
    std::string channelsPath_;
    std::string settingsPath_;
    CodePageOption codePage_{*command_};
};

}  // namespace bintool::cli
