#pragma once
// The subcommands. Each registers its options on the app and runs when it was chosen.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace bintool::cli {

class InfoCommand {
public:
    explicit InfoCommand(CLI::App& app);
    bool chosen() const;
    int execute(std::ostream& out, std::ostream& err) const;

private:
    CLI::App* command_;
    std::string imagePath_;
    bool json_ = false;
};

class ComposeCommand {
public:
    explicit ComposeCommand(CLI::App& app);
    bool chosen() const;
    int execute(std::ostream& out, std::ostream& err) const;

private:
    CLI::App* command_;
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
