// SPDX-License-Identifier: GPL-3.0-or-later
#include <CLI/CLI.hpp>

#include <cstdio>
#include <ostream>

#include "channels/channel_list.h"
#include "channels/edit/list_limits.h"
#include "cli/cli_app.h"
#include "cli/info_command.h"
#include "cli/json_writer.h"
#include "cli/name_loss_text.h"
#include "cli/path_option.h"
#include "cli/region_map.h"
#include "image/database_region.h"
#include "image/image_document.h"
#include "image/region_sizes.h"
#include "text/display_path.h"
#include "text/offset_text.h"

namespace bintool::cli {
namespace {

using Int = std::int64_t;

// A table value with its name, e.g. "Pal (1)"; codes without a name show the code alone.
template <std::size_t N>
std::string named(const std::array<std::string_view, N>& names, std::uint8_t code) {
    // N is the number of names, so the last code with a name is N - 1: with three names, code 2
    // shows its name and code 3 gives "unknown (3)".
    if (code < N) {
        return std::string(names[code]) + " (" + std::to_string(code) + ")";
    }
    return "unknown (" + std::to_string(code) + ")";
}

// The index comes from the image and may point past the list: with two languages, index 2 gives
// "none selected (2)", as does any index when the list is empty.
std::string menuLanguageText(const std::vector<std::string>& languages, std::uint8_t index) {
    if (index < languages.size()) {
        return languages[index] + " (" + std::to_string(index) + ")";
    }
    return "none selected (" + std::to_string(index) + ")";
}

// Both limits, the binding one named.
std::string roomText(const DatabaseRoom& room) {
    return "rows " + std::to_string(room.rowsUsed) + " of " + std::to_string(room.rowLimit) +
           ", records " + std::to_string(room.recordsUsed) + " of " +
           std::to_string(room.recordLimit) + " in " + std::to_string(room.slotCount) +
           " slots; the " + (room.binding == RoomLimit::Rows ? "row" : "record") +
           " limit binds first";
}

// The separator goes in front of an item once there is text before it, so "A" and "B" give "A, B"
// and an empty list gives "none".
std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        text += (text.empty() ? "" : ", ") + item;
    }
    return text.empty() ? "none" : text;
}

// What both output forms draw on, gathered once so that the table and the JSON report the same
// values. `image` and `settings` refer into the ImageDocument, which must therefore outlive this
// struct.
struct ImageFacts {
    const FlashImage& image;
    const ImageSettings& settings;
    SettingsValues loaded;
    std::vector<std::string> languages;
    std::vector<std::uint8_t> languageCodes;
    std::uint16_t satelliteCount;
    std::uint16_t programCount;
    RegionSizes sizes;
    DatabaseRoom room;
    // Points at a string literal, so it needs no owner.
    const char* layout;
    CodePage codePage;
};

// Reads everything from an already loaded document. The language names come first because their
// number decides how many code bytes are read.
ImageFacts gatherFacts(ImageDocument& doc, const CodePage& codePage) {
    FlashImage& image = doc.image();
    const SettingsBlock block(image);
    std::vector<std::string> languages = doc.settings().languageList(image);
    std::vector<std::uint8_t> codes;
    // The codes lie one byte after another from kLanguageCodes on, so codes[i] belongs to
    // languages[i]: the third name takes the byte at kLanguageCodes + 2.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        codes.push_back(block.byte(settings_field::kLanguageCodes + static_cast<std::uint32_t>(i)));
    }
    // The values must follow the order of ImageFacts' fields. The two counts have the same type,
    // so swapping them would still compile and show each under the other's label.
    return ImageFacts{image,
                      doc.settings(),
                      doc.settings().defaultSettings(),
                      std::move(languages),
                      std::move(codes),
                      block.word(settings_field::kSatelliteCount),
                      block.word(settings_field::kProgramCount),
                      regionSizes(image),
                      databaseRoom(image, databaseLayout(doc.settings().hasSatelliteTable())),
                      doc.settings().hasSatelliteTable() ? "Grouped" : "Flat",
                      codePage};
}

// Builds the whole object in memory and sends it to `out` in one piece at the end.
void printJson(const ImageFacts& f, std::ostream& out) {
    JsonWriter json;
    // Int{} picks the number overload of value(): a narrower or unsigned integer converts equally
    // well to std::int64_t and to bool, so the bare call would be ambiguous.
    json.beginObject()
        .value("length", Int{f.image.loadedLength()})
        .value("smallImage", f.image.isSmallImage())
        .value("markerFound", f.image.hasSettingsMarker())
        .value("settingsOffset", Int{f.image.settingsOffset()});
    json.beginObject("trailer")
        .value("fontStart", Int{f.image.trailer().fontStart})
        .value("fontEnd", Int{f.image.trailer().fontEnd})
        .value("logoStart", Int{f.image.trailer().logoStart})
        .endObject();
    // The settings object stays open across both arrays until the endObject after programCount. A
    // member added after that call would land in the outer object instead.
    json.beginObject("settings").value("languageCount", Int{f.settings.languageCount()});
    json.beginArray("languageCodes");
    for (const auto code : f.languageCodes) {
        json.element(Int{code});
    }
    json.endArray().beginArray("languages");
    // Written in the same order as languageCodes, so a reader can pair the two arrays by position.
    for (const auto& name : f.languages) {
        json.element(name);
    }
    json.endArray()
        .value("tvMode", Int{f.loaded.tvMode})
        .value("menuLanguage", Int{f.loaded.menuLanguage})
        .value("osdTransparency", Int{f.loaded.osdTransparency})
        .value("volume", Int{f.loaded.volume})
        .value("softwareVersion", f.codePage.toUtf8(f.loaded.softwareVersionText()))
        .value("satelliteCount", Int{f.satelliteCount})
        .value("programCount", Int{f.programCount})
        .endObject();
    json.value("layout", f.layout).value("codePage", Int{f.codePage.number()});
    json.beginObject("sizes")
        .value("logo", Int{f.sizes.logo})
        .value("font", Int{f.sizes.font})
        .value("databaseCapacity", capacityText(f.room))
        .endObject();
    json.endObject();
    out << json.str() << '\n';
}

void printTable(const ImageFacts& f, std::ostream& out) {
    const FlashImage& image = f.image;
    // Holds only the lines that need column widths. The path goes straight to the stream, because
    // snprintf would cut anything beyond 159 characters.
    char line[160];
    out << "Image     " << displayPath(image.sourcePath()) << '\n';
    std::snprintf(line, sizeof line, "Length    %u bytes (%s, %s image)\n", image.loadedLength(),
                  offsetText(image.loadedLength()).c_str(),
                  image.isSmallImage() ? "small" : "large");
    out << line;
    // Only noted, not refused: the rest of the table still follows, and regionMap then has no
    // marker and settings block rows.
    if (!image.hasSettingsMarker()) {
        out << "Marker    not found: the settings block lies past the end of the image\n";
    }
    out << "\nRegion            Offset        Size (bytes)\n";
    for (const auto& region : regionMap(image)) {
        // The size is printed signed because a region whose end lies before its start has a
        // negative one. The cast matches %lld whatever type std::int64_t stands for.
        std::snprintf(line, sizeof line, "%-16s  %-12s  %12lld\n", region.name.c_str(),
                      offsetText(region.offset).c_str(), static_cast<long long>(region.size));
        out << line;
    }
    const SettingsValues& v = f.loaded;
    // int{} makes the volume print as a number, where a byte-sized type would be streamed as a
    // character. The software version is turned into UTF-8 first and then passed through
    // displayPath, like the image path above.
    out << "\nSettings\n"
        << "  Languages         " << joined(f.languages) << '\n'
        << "  Menu language     " << menuLanguageText(f.languages, v.menuLanguage) << '\n'
        << "  TV mode           " << named(kTvModeNames, v.tvMode) << '\n'
        << "  OSD transparency  " << named(kOsdTransparencyNames, v.osdTransparency) << '\n'
        << "  Volume            " << int{v.volume} << '\n'
        << "  Software version  " << displayPath(f.codePage.toUtf8(v.softwareVersionText())) << '\n'
        << "  Code page         " << f.codePage.number() << " (" << f.codePage.description()
        << ")\n"
        << "  Satellites        " << f.satelliteCount << '\n'
        << "  Programs          " << f.programCount << '\n'
        << "  Database layout   " << f.layout << '\n';
    out << "\nSizes shown in the window\n"
        << "  Logo              " << f.sizes.logo << " bytes\n"
        << "  Font              " << f.sizes.font << " bytes\n"
        << "  Database          " << capacityText(f.room) << " (" << roomText(f.room) << ")\n";
}

}  // namespace

// Both values are bound to members that the parser fills, so execute can stay const and only read
// them.
InfoCommand::InfoCommand(CLI::App* command) : Command(command) {
    addPathOption(*command_, "IMAGE", imagePath_, "Flash image (.bin) to describe")->required();
    command_->add_flag("--json", json_, "Print one JSON object");
}

// The description goes to `out`, errors and warnings to `err`, so the JSON stays parseable when
// there is something to warn about. Warnings leave the exit code at kExitOk.
int InfoCommand::execute(std::ostream& out, std::ostream& err) const {
    ImageDocument doc;
    const Outcome loaded = doc.LoadSourceImage(imagePath_);
    if (!loaded) {
        err << loaded.message()->text << '\n';
        return kExitRefused;
    }
    // Refers into `doc`, which lives to the end of this function and so covers both print calls.
    const ImageFacts facts = gatherFacts(doc, codePage_.codePage());
    // The database is decoded only when its region lies inside the image, so at most one of the
    // two warnings appears. The facts are printed in either case.
    if (!databaseRegionLiesInside(doc.image())) {
        err << "Warning: " << kDatabaseRegionOutside << '\n';
    } else if (const NameLoss unreadable =
                   unreadableNames(decodeDatabase(doc.image(), codePage_.codePage()));
               !unreadable.empty()) {
        err << "Warning: " << nameLossText(unreadable) << '\n';
    }
    if (json_) {
        printJson(facts, out);
    } else {
        printTable(facts, out);
    }
    return kExitOk;
}

}  // namespace bintool::cli
