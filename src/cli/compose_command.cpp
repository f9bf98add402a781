#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli_app.h"
#include "cli/compose_command.h"
#include "compose/compose_image.h"
#include "compose/compose_options.h"

namespace bintool::cli {

ComposeCommand::ComposeCommand(CLI::App& app)
    : Command(app.add_subcommand("compose",
                                 "Compose a new flash image from a source image and its parts")),
      given_(kComposeOptions.size()) {
    using Kind = ComposeOption::Kind;
    for (std::size_t i = 0; i < kComposeOptions.size(); ++i) {
        const ComposeOption& o = kComposeOptions[i];
        const std::string names(o.cliNames);
        const std::string help(o.help);
        Given& g = given_[i];
        switch (o.kind) {
            case Kind::Flag:
                g.option = command_->add_flag(names, g.flag, help);
                break;
            case Kind::Volume:
                g.option = command_->add_option(names, g.number, help)->check(CLI::Range(0, 36));
                break;
            case Kind::Choice: {
                const std::vector<std::string> choices(o.choices.begin(), o.choices.end());
                g.option = command_->add_option(names, g.text, help);
                if (o.ignoreCase) {
                    g.option->check(CLI::IsMember(choices, CLI::ignore_case));
                } else {
                    g.option->check(CLI::IsMember(choices));
                }
                break;
            }
            case Kind::Path:
            case Kind::Text:
                g.option = command_->add_option(names, g.text, help);
                break;
        }
        if (o.required) {
            g.option->required();
        }
    }
}

int ComposeCommand::execute(std::ostream& out, std::ostream& err) const {
    ComposeRequest request;
    for (std::size_t i = 0; i < kComposeOptions.size(); ++i) {
        const Given& g = given_[i];
        if (g.option->count() == 0) {
            continue;
        }
        const ComposeOption& o = kComposeOptions[i];
        const std::string value = o.kind == ComposeOption::Kind::Flag     ? (g.flag ? "1" : "0")
                                  : o.kind == ComposeOption::Kind::Volume ? std::to_string(g.number)
                                                                          : g.text;
        // The parser has checked choices and ranges; what is left is the text's own fit.
        if (std::string error; !o.assign(request, value, error)) {
            err << error << '\n';
            return kExitUsage;
        }
    }
    const ComposeResult result = composeImage(request);
    std::ostream& shown = result.end == ComposeResult::End::Composed ? out : err;
    for (const auto& line : result.lines) {
        shown << line << '\n';
    }
    for (const auto& warning : result.warnings) {
        err << warning << '\n';
    }
    switch (result.end) {
        case ComposeResult::End::Composed:
            return kExitOk;
        case ComposeResult::End::Refused:
            return kExitRefused;
        case ComposeResult::End::UsageError:
            break;
    }
    return kExitUsage;
}

}  // namespace bintool::cli
