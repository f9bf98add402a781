// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/parts_taken.h"

#include <span>

#include "image/settings_block.h"
#include "text/display_path.h"

namespace bintool {
namespace {

// Settles which image each part of a compose comes from, carries settings from one image into
// another, and words the lines that report it. withPartsFrom fills the parts left open, after
// which they look the same as named ones, so partsFrom must be given the request as it was before.
// takeSettingsFrom fills `taken`, which the two settings lines describe, while the region and
// channel lines read their numbers from the document and are right only once the part is in it.
std::string fromText(const std::string& path) {
    return " from \"" + displayPath(path) + "\": ";
}

}  // namespace

ComposeRequest withPartsFrom(ComposeRequest request) {
    if (request.from) {
        // The pointers reach into this function's own copy, so the caller's request keeps its
        // gaps. With `from` a.bin and `logo` b.bin, the logo stays b.bin and the other three parts
        // become a.bin.
        for (auto* part :
             {&request.logo, &request.font, &request.channels, &request.settingsFrom}) {
            if (!*part) {
                *part = request.from;
            }
        }
    }
    return request;
}

PartsFrom partsFrom(const ComposeRequest& given) {
    const bool from = given.from.has_value();
    return PartsFrom{from && !given.logo, from && !given.font, from && !given.channels,
                     from && !given.settingsFrom};
}

Outcome takeSettingsFrom(const ComposeRequest& request, ComposeInputs& inputs, ImageDocument& doc,
                         SettingsPart& taken) {
    // Cleared first, so that each early return leaves it empty and nothing is reported as taken.
    taken = SettingsPart{};
    if (!request.settingsFrom) {
        return Outcome::success();
    }
    SettingsPart part;
    if (const Outcome read = inputs.settingsPart(*request.settingsFrom, part); !read) {
        return read;
    }
    // Options on the same command line win.
    if (request.tvMode) {
        part.tvMode.reset();
        // The left-out code goes as well; otherwise a warning would name a code that the option
        // has replaced anyway.
        part.tvModeLeftOut.reset();
    }
    if (request.osd) {
        part.osdTransparency.reset();
        part.osdTransparencyLeftOut.reset();
    }
    if (request.volume) {
        part.volume.reset();
    }
    if (request.menuLanguage) {
        part.menuLanguageCode.reset();
    }
    if (const Outcome applied = applySettingsPart(doc, part); !applied) {
        // applySettingsPart refuses for a missing settings block or for a language the target
        // lacks. Only the second is helped by --menu-language, so the first is passed on without
        // that hint.
        if (!settingsBlockFitsImage(doc.image())) {
            return applied;
        }
        return Outcome::warning(applied.message()->text +
                                "\n\nNothing was written; choose one of them with "
                                "--menu-language.");
    }
    taken = part;
    return Outcome::success();
}

std::string settingsTakenLine(const std::string& path, const SettingsPart& taken) {
    return "Settings" + fromText(path) + settingsPartText(taken);
}

std::vector<std::string> settingsLeftOutLines(const std::string& path, const SettingsPart& taken) {
    std::vector<std::string> lines;
    const auto leftOut = [&](std::string_view what, std::optional<std::uint8_t> code,
                             std::span<const std::string_view> names) {
        if (!code) {
            return;
        }
        std::string offered;
        for (const std::string_view name : names) {
            offered += (offered.empty() ? "" : ", ") + std::string(name);
        }
        lines.push_back("Warning: the " + std::string(what) + " code " + std::to_string(*code) +
                        " of \"" + displayPath(path) + "\" is none the window offers (" + offered +
                        "): it was not taken.");
    };
    leftOut("TV mode", taken.tvModeLeftOut, kTvModeNames);
    leftOut("OSD transparency", taken.osdTransparencyLeftOut, kOsdTransparencyNames);
    return lines;
}

std::string regionTakenLine(const ImageDocument& doc, const TaggedFileKind& kind,
                            const std::string& path) {
    // A kind with any tag but the logo's is worded as the font.
    return (kind.tag == kLogoFile.tag ? "Logo" : "Font") + fromText(path) +
           std::to_string(usedRegionBytes(doc.image(), kind).size()) + " bytes";
}

std::string channelsTakenLine(ImageDocument& doc, const std::string& path) {
    // The counts come from the settings block; the records themselves are not counted.
    const SettingsBlock block(doc.image());
    return "Channel list" + fromText(path) +
           std::to_string(block.word(settings_field::kSatelliteCount)) + " satellites, " +
           std::to_string(block.word(settings_field::kProgramCount)) + " programs";
}

}  // namespace bintool
