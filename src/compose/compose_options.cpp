// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/compose_options.h"

#include <algorithm>
#include <charconv>

#include "image/settings_block.h"
#include "text/code_page.h"

namespace bintool {
namespace {

using Kind = ComposeOption::Kind;

// In the order of Enigma2ServiceType.
constexpr std::array<std::string_view, 3> kServiceTypeNames{"all", "tv", "radio"};

// Joins the names for error messages, as in "all, tv, radio". No choices give an empty text.
std::string choiceList(std::span<const std::string_view> choices) {
    std::string text;
    for (const auto choice : choices) {
        text += (text.empty() ? "" : ", ") + std::string(choice);
    }
    return text;
}

// A path or a text, as given: an empty path never comes here (the command line refuses it, a
// manifest's empty cell leaves the option out).
template <std::optional<std::string> ComposeRequest::*Member>
bool assignText(ComposeRequest& request, std::string_view value, std::string&) {
    // The member to set is a template argument, so one function serves each optional text option
    // and still fits the plain function pointer in the table. A value given again replaces the
    // earlier one.
    request.*Member = std::string(value);
    return true;
}

// The value stored is the position of the name in Names, so the order of that array decides what
// reaches the image. Reordering it changes the meaning of stored indexes without any compile
// error. Names is a reference parameter, which ties each instance to one array at compile time.
template <std::optional<std::uint8_t> ComposeRequest::*Member, const auto& Names>
bool assignChoice(ComposeRequest& request, std::string_view value, std::string& error) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // Case is ignored here whatever the table's ignoreCase says; that field doesn't reach this
        // function.
        if (equalsIgnoringCase(Names[i], value)) {
            request.*Member = static_cast<std::uint8_t>(i);
            return true;
        }
    }
    error = "\"" + std::string(value) + "\" is not one of " + choiceList(Names);
    return false;
}

// Source and output are plain strings and not optionals, so assignText can't take them and each
// has its own function.
bool assignSource(ComposeRequest& request, std::string_view value, std::string&) {
    request.source = std::string(value);
    return true;
}

bool assignOutput(ComposeRequest& request, std::string_view value, std::string&) {
    request.output = std::string(value);
    return true;
}

bool assignStrictNames(ComposeRequest& request, std::string_view value, std::string& error) {
    // Only the exact texts "1" and "0" pass; "true", "yes" and an empty value are refused. Because
    // "0" is accepted, a manifest cell can state the flag as off.
    if (value != "0" && value != "1") {
        error = "\"" + std::string(value) + "\" is neither 1 nor 0";
        return false;
    }
    request.strictNames = value == "1";
    return true;
}

// The same two texts as for strict names, stored in the Enigma2 selection.
bool assignFreeOnly(ComposeRequest& request, std::string_view value, std::string& error) {
    if (value != "0" && value != "1") {
        error = "\"" + std::string(value) + "\" is neither 1 nor 0";
        return false;
    }
    request.enigma2.freeOnly = value == "1";
    return true;
}

// The text is stored unchecked, since whether such a bouquet exists can only be known once the
// source is read.
bool assignBouquet(ComposeRequest& request, std::string_view value, std::string&) {
    request.enigma2.bouquet = std::string(value);
    return true;
}

// Given again, or several in one manifest cell: each position is added.
bool assignPositions(ComposeRequest& request, std::string_view value, std::string& error) {
    constexpr std::string_view kSeparators = " ,\t\n";
    while (!value.empty()) {
        // Leading separators are skipped in each round, so runs of them, or some at either end, do
        // no harm. For "19.2E, 30.0W" the first round takes "19.2E" and leaves ", 30.0W"; the
        // second skips the comma and the space and takes "30.0W". A value of nothing but
        // separators adds no position and still succeeds.
        const std::size_t start = value.find_first_not_of(kSeparators);
        if (start == std::string_view::npos) {
            break;
        }
        value.remove_prefix(start);
        // Without a further separator find_first_of gives npos, and substr then takes the rest of
        // the text.
        const std::string_view one = value.substr(0, value.find_first_of(kSeparators));
        const auto position = parseOrbitalPosition(one);
        // Positions before the bad one have been added already, so after a failure the request
        // must not be used as if it were unchanged.
        if (!position) {
            error = "\"" + std::string(one) + "\" is no orbital position such as 19.2E or 30.0W";
            return false;
        }
        request.enigma2.positions.push_back(*position);
        value.remove_prefix(one.size());
    }
    return true;
}

bool assignServiceType(ComposeRequest& request, std::string_view value, std::string& error) {
    for (std::size_t i = 0; i < kServiceTypeNames.size(); ++i) {
        if (equalsIgnoringCase(kServiceTypeNames[i], value)) {
            // The cast relies on the names standing in the enum's order: "TV" matches at index 1
            // and becomes the enum value 1. A new service type has to be added at the same place
            // in both.
            request.enigma2.type = static_cast<Enigma2ServiceType>(i);
            return true;
        }
    }
    error = "\"" + std::string(value) + "\" is not one of " + choiceList(kServiceTypeNames);
    return false;
}

bool assignVolume(ComposeRequest& request, std::string_view value, std::string& error) {
    // from_chars takes no leading space or plus sign, and the end check refuses trailing text, so
    // " 5", "+5" and "5%" all fail. "-1" does parse and is refused by the range test. An empty
    // value fails with an error code.
    int volume = -1;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), volume);
    if (ec != std::errc() || end != value.data() + value.size() || volume < 0 ||
        volume > kMaxVolume) {
        error = "\"" + std::string(value) + "\" is not a whole number from 0 to 36";
        return false;
    }
    request.volume = volume;
    return true;
}

bool assignCodePage(ComposeRequest& request, std::string_view value, std::string& error) {
    // The page is stored only when fromText accepts it; a refusal keeps the request's earlier code
    // page. The message takes its list from CodePage itself, so the two can't drift apart.
    const std::optional<CodePage> page = CodePage::fromText(value);
    if (!page) {
        error = "\"" + std::string(value) + "\" is not one of " + CodePage::acceptedList();
        return false;
    }
    request.codePage = *page;
    return true;
}

}  // namespace

// The entries are filled by position, in the field order of ComposeOption: choices, ignoreCase and
// required come before the assign function, and a last true marks an option as repeatable. Only
// "source" and "output" are required. The size is fixed here and in the header, so a new option
// means raising both; a size larger than the entries would leave one with an empty name and a null
// assign. The menu language is plain text with no choices, because its names depend on the image.
const std::array<ComposeOption, 20> kComposeOptions{{
    {"source", "SOURCE", "Source flash image (.bin)", Kind::Path, {}, false, true, assignSource},
    {"output", "-o,--output", "Flash image to write", Kind::Path, {}, false, true, assignOutput},
    {"logo",
     "--logo",
     "Logo file (tagged 'E'), or an image whose logo to take, for the logo region",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::logo>},
    {"font",
     "--font",
     "Font file (tagged 'F'), or an image whose font to take, for the font region",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::font>},
    {"channels",
     "--channels",
     "Channel workbook (.xls, .xlsx, .ods or .csv) for the default database",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::channels>},
    {"strict-names",
     "--strict-names",
     "Reject over-long satellite and program names instead of cutting them",
     Kind::Flag,
     {},
     false,
     false,
     assignStrictNames},
    {"error-log",
     "--error-log",
     "Where to write the log of rejected cells (default: Error.log beside the workbook)",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::errorLog>},
    {"tv-mode", "--tv-mode", "Default TV mode: Auto, Pal or Ntsc", Kind::Choice, kTvModeNames, true,
     false, assignChoice<&ComposeRequest::tvMode, kTvModeNames>},
    {"menu-language",
     "--menu-language",
     "Default menu language: a name from the image's list, or its position",
     Kind::Text,
     {},
     false,
     false,
     assignText<&ComposeRequest::menuLanguage>},
    {"osd", "--osd", "Default OSD transparency: 0%, 30%, 60% or 90%", Kind::Choice,
     kOsdTransparencyNames, false, false,
     assignChoice<&ComposeRequest::osd, kOsdTransparencyNames>},
    {"volume", "--volume", "Default volume, 0 to 36", Kind::Volume, {}, false, false, assignVolume},
    {"software-version",
     "--software-version",
     "Software version text (at most 34 bytes in the code page)",
     Kind::Text,
     {},
     false,
     false,
     assignText<&ComposeRequest::softwareVersion>},
    {"code-page", "--code-page",
     "Code page of the names and the software version the receiver reads (default 936)",
     Kind::Choice, CodePage::kAccepted, false, false, assignCodePage},
    {"bouquet",
     "--bouquet",
     "Enigma2 source: take the services of this userbouquet (file name part or #NAME)",
     Kind::Text,
     {},
     false,
     false,
     assignBouquet},
    {"position",
     "--position",
     "Enigma2 source: take services at this orbital position, such as 19.2E (repeatable)",
     Kind::Text,
     {},
     false,
     false,
     assignPositions,
     true},
    {"service-type", "--service-type", "Enigma2 source: take tv, radio or all services",
     Kind::Choice, kServiceTypeNames, true, false, assignServiceType},
    {"free-only",
     "--free-only",
     "Enigma2 source: leave scrambled services out",
     Kind::Flag,
     {},
     false,
     false,
     assignFreeOnly},
    {"from",
     "--from",
     "Image whose logo, font, channel list and settings to take where no option gives them",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::from>},
    {"settings-from",
     "--settings-from",
     "Image whose TV mode, OSD transparency, volume and menu language to take",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::settingsFrom>},
    {"order-like",
     "--order-like",
     "Order the channel list like this reference list (an image, a workbook or Enigma2 "
     "settings), after the import",
     Kind::Path,
     {},
     false,
     false,
     assignText<&ComposeRequest::orderLike>},
}};

const ComposeOption* findComposeOption(std::string_view name) {
    // Names are compared exactly, case included, and without the leading dashes: "logo" is found,
    // "--logo" and "Logo" are not.
    const auto found = std::find_if(kComposeOptions.begin(), kComposeOptions.end(),
                                    [&](const ComposeOption& o) { return o.name == name; });
    // The pointer leads into the constant table, so it stays valid and is not to be freed. Callers
    // must check for null when the name is unknown.
    return found == kComposeOptions.end() ? nullptr : &*found;
}

bool encodeSoftwareVersionOption(std::string_view utf8, const CodePage& codePage,
                                 std::string& stored, std::string& error) {
    const std::string page = std::to_string(codePage.number());
    bool lossy = false;
    // The result is written to `stored` before either check, so after a false return it may hold a
    // damaged or over-long text that must not be used.
    stored = codePage.fromUtf8(utf8, &lossy);
    // Loss is tested before length, so a text that fails both is reported for its characters.
    if (lossy) {
        error = "--software-version: the text holds characters that code page " + page +
                " cannot store.";
        return false;
    }
    // The limit counts bytes in the code page, not characters. In code page 936 a Chinese
    // character takes two bytes, so 17 of them fill the 34 bytes the message names.
    if (stored.size() > kSoftwareVersionSize) {
        error = "--software-version: the text takes " + std::to_string(stored.size()) +
                " bytes in code page " + page + "; at most 34 fit.";
        return false;
    }
    return true;
}

}  // namespace bintool
