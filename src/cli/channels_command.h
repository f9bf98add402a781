#pragma once

#include <string>

#include "cli/code_page_option.h"
#include "cli/command.h"

namespace bintool::cli {

class ChannelsCommand : public Command {
public:
    explicit ChannelsCommand(CLI::App& app);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string imagePath_;
    std::string outputPath_;
    std::string format_;
    bool json_ = false;
    CodePageOption codePage_{*command_};
};

}  // namespace bintool::cli
