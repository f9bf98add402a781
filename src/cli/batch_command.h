// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/command.h"

namespace bintool::cli {

// Composes one image per manifest row; jobs_ stays 0 unless -j is given, which means one job per
// CPU.
class BatchCommand : public Command {
public:
    explicit BatchCommand(CLI::App* command);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string manifestPath_;
    unsigned jobs_ = 0;
};

}  // namespace bintool::cli
