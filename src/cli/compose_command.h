#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

namespace bintool::cli {

class ComposeCommand : public Command {
public:
    explicit ComposeCommand(CLI::App& app);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    // One per entry of the option table, in its order.
    struct Given {
        std::string text;
        int number = 0;
        bool flag = false;
        CLI::Option* option = nullptr;
    };
    std::vector<Given> given_;
};

}  // namespace bintool::cli
