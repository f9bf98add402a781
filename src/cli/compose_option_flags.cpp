// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/compose_option_flags.h"

#include <algorithm>

#include "cli/path_option.h"

namespace bintool::cli {

// Puts compose's option table on a command line and carries the parsed values into a
// ComposeRequest. The constructor makes one slot per entry taken and binds the parser to the slot
// field that suits the entry's kind. After parsing, assign turns each slot in use into text and
// hands it to the entry's own assign function, stopping at the first refusal.
ComposeOptionFlags::ComposeOptionFlags(CLI::App* command, std::vector<std::string_view> only) {
    using Kind = ComposeOption::Kind;
    const auto taken = [&](const ComposeOption& o) {
        return only.empty() || std::find(only.begin(), only.end(), o.name) != only.end();
    };
    // Sized with the same test as the loop below. Growing the vector later would move slots
    // already bound, and a differing test would run g past the end.
    given_.resize(static_cast<std::size_t>(
        std::count_if(kComposeOptions.begin(), kComposeOptions.end(), taken)));
    auto g = given_.begin();
    for (const ComposeOption& o : kComposeOptions) {
        if (!taken(o)) {
            continue;
        }
        const std::string names(o.cliNames);
        const std::string help(o.help);
        g->option = &o;
        switch (o.kind) {
            case Kind::Flag:
                g->parsed = command->add_flag(names, g->flag, help);
                break;
            case Kind::Volume:
                g->parsed = command->add_option(names, g->number, help)->check(CLI::Range(0, 36));
                break;
            case Kind::Choice: {
                const std::vector<std::string> choices(o.choices.begin(), o.choices.end());
                g->parsed = command->add_option(names, g->text, help);
                if (o.ignoreCase) {
                    g->parsed->check(CLI::IsMember(choices, CLI::ignore_case));
                } else {
                    g->parsed->check(CLI::IsMember(choices));
                }
                break;
            }
            case Kind::Path:
                g->parsed = addPathOption(*command, names, g->text, help);
                break;
            case Kind::Text:
                g->parsed = command->add_option(names, g->text, help);
                break;
        }
        if (o.required) {
            g->parsed->required();
        }
        if (o.repeatable) {
            // Repeated uses become one text with a newline between them, the default separator of
            // this policy.
            g->parsed->multi_option_policy(CLI::MultiOptionPolicy::Join);
        }
        ++g;
    }
}

bool ComposeOptionFlags::assign(ComposeRequest& request, std::string& error) const {
    using Kind = ComposeOption::Kind;
    for (const Given& g : given_) {
        // An absent option leaves the request's own default alone; its slot would otherwise be
        // stored as "0" or as empty text.
        if (g.parsed->count() == 0) {
            continue;
        }
        const ComposeOption& o = *g.option;
        // A set flag becomes "1" and volume 12 becomes "12", so the table needs just one kind of
        // assign function.
        const std::string value = o.kind == Kind::Flag     ? (g.flag ? "1" : "0")
                                  : o.kind == Kind::Volume ? std::to_string(g.number)
                                                           : g.text;
        // The parser has checked choices and ranges; what is left is the text's own fit.
        if (!o.assign(request, value, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace bintool::cli
