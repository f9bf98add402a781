// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/name_loss.h"

#include <algorithm>

namespace bintool {
namespace {

// A test of one name in one code page; true when the name survives it.
using Survives = bool (*)(const std::string& name, const CodePage& codePage);

// The encoded bytes are thrown away; only the flag that fromUtf8 sets through its pointer decides.
bool encodesWhole(const std::string& utf8, const CodePage& codePage) {
    bool lossy = false;
    codePage.fromUtf8(utf8, &lossy);
    return !lossy;
}

bool readsWhole(const std::string& bytes, const CodePage& codePage) {
    bool invalid = false;
    codePage.toUtf8(bytes, &invalid);
    return !invalid;
}

// The chosen code page is not asked again: it fails at least one name.
std::optional<unsigned> holdingCodePage(std::span<const std::string> names, const CodePage& chosen,
                                        Survives survives, bool doubleByteOnly) {
    // The order of kAccepted decides between several fits: the first that passes is returned.
    for (const std::string_view text : CodePage::kAccepted) {
        const CodePage other = *CodePage::fromText(text);
        if (other == chosen || (doubleByteOnly && !other.isDoubleByte())) {
            continue;
        }
        // Asks about the whole list, since a name the chosen code page held may fail in another.
        if (std::all_of(names.begin(), names.end(),
                        [&](const std::string& name) { return survives(name, other); })) {
            return other.number();
        }
    }
    return std::nullopt;
}

// Gathers for both public searches, which differ in the survival test and in how asRead shows a
// failed name.
template <typename AsRead>
NameLoss find(NameLoss::Kind kind, std::span<const std::string> names, const CodePage& codePage,
              Survives survives, AsRead asRead) {
    NameLoss loss;
    loss.kind = kind;
    loss.codePage = codePage.number();
    for (const std::string& name : names) {
        if (survives(name, codePage)) {
            continue;
        }
        // Counts before comparing, so five failing names give a count of 5 but three entries in
        // firstNames.
        if (++loss.count <= NameLoss::kNamesShown) {
            loss.firstNames.push_back(asRead(name));
        }
    }
    // With nothing lost, or an empty list, the search is skipped and holdingCodePage stays empty.
    if (!loss.empty()) {
        loss.holdingCodePage =
            holdingCodePage(names, codePage, survives, kind == NameLoss::Kind::NotValidText);
    }
    return loss;
}

}  // namespace

// Shows a name by encoding it and decoding it again, so the replacements appear in firstNames as
// they would be read back.
NameLoss findLostCharacters(std::span<const std::string> utf8Names, const CodePage& codePage) {
    return find(NameLoss::Kind::CharactersLost, utf8Names, codePage, encodesWhole,
                [&](const std::string& name) { return codePage.toUtf8(codePage.fromUtf8(name)); });
}

NameLoss findUnreadableNames(std::span<const std::string> storedNames, const CodePage& codePage) {
    return find(NameLoss::Kind::NotValidText, storedNames, codePage, readsWhole,
                [&](const std::string& name) { return codePage.toUtf8(name); });
}

}  // namespace bintool
