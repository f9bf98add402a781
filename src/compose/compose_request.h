// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One compose: which files and settings go into a new image, and how it ended.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "channels/enigma2/enigma2_rows.h"
#include "text/code_page.h"
#include "text/name_loss.h"

namespace bintool {

struct ComposeRequest {
    std::string source;
    std::string output;
    std::optional<std::string> logo;
    std::optional<std::string> font;
    std::optional<std::string> channels;
    bool strictNames = false;
    std::optional<std::string> errorLog;
    std::optional<std::uint8_t> tvMode;          // index into kTvModeNames
    std::optional<std::string> menuLanguage;     // a name or a position in the image's list
    std::optional<std::uint8_t> osd;             // index into kOsdTransparencyNames
    std::optional<int> volume;                   // 0 … 36
    std::optional<std::string> softwareVersion;  // UTF-8
    Enigma2Selection enigma2;                    // which services an Enigma2 source gives
    CodePage codePage{};              // of the names and the software version the image receives
    std::optional<std::string> from;  // an image whose parts fill those not given
    std::optional<std::string> settingsFrom;  // an image whose settings the options refine
    // Any channel source whose order the image's channel list takes, after the import.
    std::optional<std::string> orderLike;

    bool settingsGiven() const {
        return tvMode || menuLanguage || osd || volume || softwareVersion;
    }
};

// The request with every part `from` gives that is not given separately: logo, font, channel
// list and settings.
ComposeRequest withPartsFrom(ComposeRequest request);

struct ComposeResult {
    enum class End { Composed, Refused, UsageError };
    End end = End::Refused;
    // On success what was taken from other images, then the success message; otherwise what to tell
    // the user, line by line (the rejected cells, then the reason).
    std::vector<std::string> lines;
    // Said on the side even when the compose succeeded (an earlier log that stayed).
    std::vector<std::string> warnings;
    // After success: the names the image holds with "?" for characters the code page lacks.
    NameLoss lostNames;
};

}  // namespace bintool
