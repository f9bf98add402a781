#pragma once

#include <string>

#include "cli/command.h"

namespace bintool::cli {

class InfoCommand : public Command {
public:
    explicit InfoCommand(CLI::App& app);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string imagePath_;
    bool json_ = false;
};

}  // namespace bintool::cli
