// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose/parts_taken.h"

#include "channels/sources/channel_source_kind.h"
#include "compose/image_parts.h"
#include "image/settings_block.h"
#include "text/display_path.h"

namespace bintool {
namespace {

std::string fromText(const std::string& path) {
    return " from \"" + displayPath(path) + "\": ";
}

}  // namespace

ComposeRequest withPartsFrom(ComposeRequest request) {
    if (request.from) {
        for (auto* part :
             {&request.logo, &request.font, &request.channels, &request.settingsFrom}) {
            if (!*part) {
                *part = request.from;
            }
        }
    }
    return request;
}

Outcome takeSettingsFrom(const ComposeRequest& request, ImageDocument& doc,
                         std::vector<std::string>& taken) {
    if (!request.settingsFrom) {
        return Outcome::success();
    }
    SettingsPart part;
    if (const Outcome read = readSettingsPart(*request.settingsFrom, part); !read) {
        return read;
    }
    // Options on the same command line win.
    if (request.tvMode) {
        part.tvMode.reset();
    }
    if (request.osd) {
        part.osdTransparency.reset();
    }
    if (request.volume) {
        part.volume.reset();
    }
    if (request.menuLanguage) {
        part.menuLanguageCode.reset();
    }
    if (const Outcome applied = applySettingsPart(doc, part); !applied) {
        if (!settingsBlockFitsImage(doc.image())) {
            return applied;
        }
        return Outcome::warning(applied.message()->text +
                                "\n\nNothing was written; choose one of them with "
                                "--menu-language.");
    }
    if (!part.empty()) {
        taken.push_back("Settings" + fromText(*request.settingsFrom) + settingsPartText(part));
    }
    return Outcome::success();
}

void noteRegionTaken(const ImageDocument& doc, const TaggedFileKind& kind, const std::string& path,
                     std::vector<std::string>& taken) {
    if (isFlashImageFile(path)) {
        taken.push_back((kind.tag == kLogoFile.tag ? "Logo" : "Font") + fromText(path) +
                        std::to_string(usedRegionBytes(doc.image(), kind).size()) + " bytes");
    }
}

void noteChannelsTaken(ImageDocument& doc, const std::string& path,
                       std::vector<std::string>& taken) {
    if (isFlashImageFile(path)) {
        const SettingsBlock block(doc.image());
        taken.push_back("Channel list" + fromText(path) +
                        std::to_string(block.word(settings_field::kSatelliteCount)) +
                        " satellites, " +
                        std::to_string(block.word(settings_field::kProgramCount)) + " programs");
    }
}

}  // namespace bintool
