// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/channel_list_json.h"

#include "channels/enigma2/enigma2_list.h"
#include "cli/json_writer.h"
#include "cli/name_loss_text.h"

namespace bintool::cli {
namespace {

using JsonInt = std::int64_t;

// Prints a channel list as one JSON object, either alone or with a report on the Enigma2 settings
// it came from. Both print functions share writeList, which opens the outer object and leaves it
// open, so that the caller can add keys of its own before closing it. Keys come out in the order
// of the calls, and every begin needs its matching end.
const char* layoutNameOf(DatabaseLayout layout) {
    return layout == DatabaseLayout::Grouped ? "Grouped" : "Flat";
}

void writeList(JsonWriter& json, const ChannelList& list,
               const std::vector<std::string>& warnings) {
    // This object is not closed here: the caller has to call endObject() before it takes the text.
    json.beginObject()
        .value("layout", layoutNameOf(list.layout))
        .value("satelliteCount", JsonInt{list.satelliteCount})
        .value("programCount", JsonInt{list.programCount})
        .value("codePage", JsonInt{list.codePage.number()});
    json.beginArray("satellites");
    for (const ChannelSatellite& s : list.satellites) {
        const SatelliteFields& f = s.fields;
        json.beginObject()
            .value("name", s.name)
            .value("longitude", JsonInt{f.longitude})
            .value("localFre1", JsonInt{f.localFre1})
            .value("localFre2", JsonInt{f.localFre2})
            .value("lnb12V", JsonInt{f.lnb12V})
            .value("tone22K", JsonInt{f.tone22K})
            .value("diseqc", JsonInt{f.diseqc})
            .value("diseqc12", JsonInt{f.diseqc12})
            .value("programCount", JsonInt{s.programCount})
            .endObject();
    }
    json.endArray().beginArray("programs");
    for (const ChannelProgram& p : list.programs) {
        const ProgramFields& f = p.fields;
        json.beginObject();
        // The key is written either way, with null for a program that has no satellite, so readers
        // need not test whether it exists.
        if (p.satellite) {
            json.value("satellite", static_cast<JsonInt>(*p.satellite));
        } else {
            json.null("satellite");
        }
        // Polarisation is written as a letter: 0 gives "H" and any other value "V".
        json.value("name", p.name)
            .value("fre", JsonInt{f.fre})
            .value("symbolRate", JsonInt{f.symbolRate})
            .value("polarisation", f.polarisation ? "V" : "H")
            .value("videoPid", JsonInt{f.videoPid})
            .value("audioPid", JsonInt{f.audioPid})
            .value("pcrPid", JsonInt{f.pcrPid})
            .value("scramble", JsonInt{f.scramble})
            .value("hide", JsonInt{f.hide})
            .value("trackMode", JsonInt{f.trackMode});
        // These three keys exist only in a Flat list, so a reader has to look at "layout" or test
        // for them.
        if (list.layout == DatabaseLayout::Flat) {
            json.value("localFre1", JsonInt{p.carried.localFre1})
                .value("diseqc", JsonInt{p.carried.diseqc})
                .value("tone22K", JsonInt{p.carried.tone22K});
        }
        json.endObject();
    }
    // The array is written even without warnings, as an empty one.
    json.endArray().beginArray("warnings");
    for (const std::string& w : warnings) {
        json.element(w);
    }
    json.endArray();
}

}  // namespace

void printChannelListJson(const ChannelList& list, const std::vector<std::string>& warnings,
                          std::ostream& out) {
    JsonWriter json;
    writeList(json, list, warnings);
    out << json.endObject().str() << '\n';
}

void printEnigma2Json(const Enigma2Rows& rows, const CodePage& codePage, const NameLoss& lost,
                      std::ostream& out) {
    JsonWriter json;
    std::vector<std::string> warnings = textsOf(rows.notes);
    // Lost names are reported as one more warning after the notes, not under a key of their own.
    if (!lost.empty()) {
        warnings.push_back(nameLossText(lost));
    }
    writeList(json, channelListOf(rows, codePage), warnings);
    // The outer object is still open after writeList, so "source" and "report" stand beside
    // "satellites" and "programs".
    json.value("source", "Enigma2").beginObject("report");
    json.beginObject("taken")
        .value("satellites", static_cast<JsonInt>(rows.satellites))
        .value("programs", static_cast<JsonInt>(rows.programs))
        .endObject();
    json.beginArray("leftOut");
    for (const Enigma2Rows::LeftOut& left : rows.leftOut) {
        json.beginObject()
            .value("reason", leftOutText(left.reason))
            .value("lamedbLine", static_cast<JsonInt>(left.line))
            .value("name", left.name);
        // "why" appears only when a refusal was recorded; other entries carry just the reason, the
        // line and the name.
        if (left.refused != Enigma2Refused::None) {
            json.value("why", refusedText(left.refused, left.value));
        }
        json.endObject();
    }
    // Closes "leftOut" and then "report"; the outer object is closed in the next statement.
    json.endArray().endObject();
    out << json.endObject().str() << '\n';
}

}  // namespace bintool::cli
