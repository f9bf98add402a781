// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "text/outcome.h"
#include "workbook/formats.h"

#include "cli/code_page_option.h"
#include "cli/command.h"
#include "cli/compose_option_flags.h"

namespace bintool::cli {

// Exports the channels of one source as a workbook, as JSON or as both. It checks paths and
// options before reading; an Enigma2 source without a reference then goes through exportEnigma2,
// and other input becomes a channel list first.
class ChannelsCommand : public Command {
public:
    explicit ChannelsCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    int exportEnigma2(std::ostream& out, std::ostream& err, WorkbookFormat format,
                      const ComposeRequest& request) const;
    Outcome outputBesideReference(const ComposeRequest& request) const;

    std::string imagePath_;
    std::string outputPath_;
    // Empty unless --format was given.
    std::string format_;
    bool json_ = false;
    ComposeOptionFlags selection_;
    CodePageOption codePage_{*command_};
};

}  // namespace bintool::cli
