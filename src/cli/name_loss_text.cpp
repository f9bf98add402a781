// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/name_loss_text.h"

namespace bintool::cli {

// Words a NameLoss as one line and works out the loss for the rows of an Enigma2 source. The line
// is put together from two choices, one name or several and characters lost or bytes unreadable,
// so each verb has up to four forms.
std::string nameLossText(const NameLoss& loss) {
    const bool one = loss.count == 1;
    const bool lost = loss.kind == NameLoss::Kind::CharactersLost;
    std::string text = std::to_string(loss.count) + (one ? " name " : " names ");
    text += lost ? (one ? "loses" : "lose") + std::string(" characters in code page ")
                 : (one ? "is" : "are") + std::string(" not valid text in code page ");
    text += std::to_string(loss.codePage);
    text += lost ? " (stored as \"?\"): " : " (unreadable bytes show as \"\xEF\xBF\xBD\"): ";
    for (std::size_t i = 0; i < loss.firstNames.size(); ++i) {
        text += (i == 0 ? "\"" : ", \"") + loss.firstNames[i] + "\"";
    }
    // `count` covers all affected names, firstNames only those quoted: 5 affected with 3 quoted
    // ends in an ellipsis.
    if (loss.count > loss.firstNames.size()) {
        text += ", \xE2\x80\xA6";
    }
    if (loss.holdingCodePage) {
        text += "; code page " + std::to_string(*loss.holdingCodePage) +
                (lost ? " holds" : " reads") + " them all.";
    } else if (lost) {
        text += "; none of the " + std::to_string(CodePage::kAccepted.size()) +
                " code pages holds them all.";
    } else {
        text += "; choose the code page the names were written in.";
    }
    return text;
}

NameLoss lostCharacters(const Enigma2Rows& rows, const CodePage& codePage) {
    std::vector<std::string> names;
    names.reserve(rows.rows.size());
    for (const auto& row : rows.rows) {
        const std::string& name = row.front();
        // One leading '#' is dropped before the check, so "#News" is tested as "News" and "##A" as
        // "#A". The row must have a first cell.
        names.push_back(name.starts_with('#') ? name.substr(1) : name);
    }
    return findLostCharacters(names, codePage);
}

}  // namespace bintool::cli
