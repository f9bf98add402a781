#pragma once

#include <string>

#include "cli/command.h"

namespace bintool::cli {

class ComposeCommand : public Command {
public:
    explicit ComposeCommand(CLI::App& app);
    int execute(std::ostream& out, std::ostream& err) const override;

private:
    std::string sourcePath_;
    std::string outputPath_;
    std::string logoPath_;
    std::string fontPath_;
    std::string workbookPath_;
    bool strictNames_ = false;
    std::string errorLogPath_;
    std::string tvMode_;
    std::string menuLanguage_;
    std::string osd_;
    int volume_ = -1;
    std::string softwareVersion_;
};

}  // namespace bintool::cli
