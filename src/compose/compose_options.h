// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// compose's options, once: the command line and a batch manifest's header both read this table.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "compose/compose_request.h"
#include "text/ascii_case.h"

namespace bintool {

struct ComposeOption {
    enum class Kind { Path, Flag, Choice, Volume, Text };
    std::string_view name;      // the long option, and the manifest's column
    std::string_view cliNames;  // as the command line spells it
    std::string_view help;
    Kind kind;
    std::span<const std::string_view> choices = {};  // Kind::Choice
    bool ignoreCase = false;
    bool required = false;
    // Stores a given value; false with a short reason when the option does not take it.
    bool (*assign)(ComposeRequest& request, std::string_view value, std::string& error);
    bool repeatable = false;  // every value given is assigned, in order
};

extern const std::array<ComposeOption, 20> kComposeOptions;

const ComposeOption* findComposeOption(std::string_view name);

// The software version as the image stores it, in `codePage`; false with a reason naming the
// option when the text does not fit or the code page cannot hold it.
bool encodeSoftwareVersionOption(std::string_view utf8, const CodePage& codePage,
                                 std::string& stored, std::string& error);

}  // namespace bintool
