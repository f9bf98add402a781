#pragma once
// A subcommand: registers its options on the app and runs when the command line chose it.

#include <iosfwd>

#include <CLI/CLI.hpp>

namespace bintool::cli {

class Command {
public:
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    bool chosen() const { return command_->parsed(); }
    virtual int execute(std::ostream& out, std::ostream& err) const = 0;

protected:
    explicit Command(CLI::App* command) : command_(command) {}
    CLI::App* command_;
};

}  // namespace bintool::cli
