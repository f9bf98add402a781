// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A subcommand: registers its options on the app and runs when the command line chose it.

#include <iosfwd>

#include <CLI/CLI.hpp>

#include "cli/cli_app.h"

namespace bintool::cli {

class Command {
public:
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    bool chosen() const { return command_->parsed(); }
    virtual int execute(std::ostream& out, std::ostream& err) const = 0;
    // The exit code once what the command printed could not be written: a success becomes a
    // refusal, other ends keep their code.
    virtual int exitWhenOutputFails(int code) const {
        return code == kExitOk ? kExitRefused : code;
    }

protected:
    explicit Command(CLI::App* command) : command_(command) {}
    CLI::App* command_;
};

}  // namespace bintool::cli
