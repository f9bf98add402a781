// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --code-page on the commands that show an image's names and software version, as compose
// takes it.

#include <string>

#include "text/code_page.h"

namespace CLI {
class App;
}

namespace bintool::cli {

class CodePageOption {
public:
    explicit CodePageOption(CLI::App& command);
    CodePage codePage() const;

private:
    std::string text_;
};

}  // namespace bintool::cli
