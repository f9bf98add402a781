// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/diff_command.h"

#include <ostream>

#include "channels/readback/channel_diff.h"
#include "cli/cli_app.h"
#include "cli/fact_json.h"
#include "cli/json_writer.h"
#include "cli/name_loss_text.h"
#include "cli/path_option.h"
#include "image/image_diff.h"
#include "text/display_path.h"
#include "text/offset_text.h"

namespace bintool::cli {
namespace {

// A comparison exits as cmp and diff do.
constexpr int kExitSame = 0;
// Has the same value as kExitRefused, so the base class's answer to failed output would read as a
// difference found; exitWhenOutputFails returns 2 instead.
constexpr int kExitDiffer = 1;
constexpr int kExitError = 2;

// Built once in execute, so the text and the JSON report show the same results.
struct Comparison {
    ImageDiff image;
    ChannelDiff channels;
};

// std::visit picks the overload for the type the value holds. A lone string is quoted, but strings
// in a list are not: the list of a and b prints as [a,b].
std::string text(const FactValue& value) {
    struct {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const std::vector<std::int64_t>& v) const {
            std::string out;
            for (const auto n : v) {
                out += (out.empty() ? "" : ",") + std::to_string(n);
            }
            return "[" + out + "]";
        }
        std::string operator()(const std::vector<std::string>& v) const {
            std::string out;
            for (const auto& s : v) {
                out += (out.empty() ? "" : ",") + s;
            }
            return "[" + out + "]";
        }
    } visit;
    return std::visit(visit, value);
}

std::string regionText(const RegionChange& r) {
    // firstDifference must be set whenever same is false, as it is read unchecked here and in
    // jsonRegion.
    return r.same ? "same" : "differs from +" + offsetText(*r.firstDifference);
}

const char* kindText(ItemChange::Kind kind) {
    switch (kind) {
        case ItemChange::Kind::Added:
            return "added";
        case ItemChange::Kind::Removed:
            return "removed";
        case ItemChange::Kind::Moved:
            return "moved";
        case ItemChange::Kind::Changed:
            break;
    }
    return "changed";
}

// Columns a UTF-8 text takes in a terminal: CJK characters take two.
std::size_t columns(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // Continuation bytes (10xxxxxx) add nothing, so a character counts once, at its lead byte.
        // "é" (C3 A9) takes 1 column and "中" (E4 B8 AD) takes 2.
        if ((c & 0xC0) != 0x80) {
            width += c >= 0xE1 ? 2 : 1;  // from U+1000 on, near enough for names
        }
    }
    return width;
}

// Names and versions come from the images: their control characters are shown escaped, so
// that none can drive the terminal.
void line(std::ostream& out, const std::string& what, const std::string& detail) {
    constexpr std::size_t kColumn = 24;
    const std::string shown = displayPath(what);
    // Measured on the escaped text, since that is what gets printed. A name of 6 columns is
    // followed by 18 spaces and the separator; one of 24 or more gets the separator alone, and the
    // test keeps the unsigned subtraction from wrapping.
    const std::size_t width = columns(shown);
    out << shown << std::string(width < kColumn ? kColumn - width : 0, ' ') << ' '
        << displayPath(detail) << '\n';
}

void printItems(std::ostream& out, const char* kind, const std::vector<ItemChange>& items) {
    for (const ItemChange& c : items) {
        // Numbered by its place in the second list, or in the first when it has none there, so at
        // least one index must be set. Indexes count from 0 and are shown from 1.
        const std::size_t index = c.indexB ? *c.indexB : *c.indexA;
        std::string detail = kindText(c.kind);
        for (const FieldChange& f : c.fields) {
            // The address tells the first field from the later ones, so the loop must go by
            // reference. Two fields x and y give "changed: x 1 -> 2, y 3 -> 4".
            detail += (&f == &c.fields.front() ? ": " : ", ") + std::string(f.field) + " " + f.a +
                      " -> " + f.b;
        }
        line(out, std::string(kind) + " " + std::to_string(index + 1) + " " + c.name, detail);
    }
}

void printText(const Comparison& c, std::ostream& out) {
    const ImageDiff& d = c.image;
    // Ends the report, so the "same" lines for single regions appear only when something else
    // differs.
    if (d.identical) {
        out << "The images are identical.\n";
        return;
    }
    for (const auto* changes : {&d.image, &d.settings}) {
        for (const FactChange& f : *changes) {
            line(out, std::string(f.name), text(f.a) + " -> " + text(f.b));
        }
    }
    line(out, "logo", regionText(d.logo));
    line(out, "font", regionText(d.font));
    line(out, "channel database", regionText(d.database));
    printItems(out, "satellite", c.channels.satellites);
    printItems(out, "program", c.channels.programs);
    // A count above zero requires firstOtherByte to be set, since it is read unchecked.
    if (d.otherBytes != 0) {
        line(out, "other bytes",
             std::to_string(d.otherBytes) + " differ, the first at " +
                 offsetText(*d.firstOtherByte));
    }
}

void jsonRegion(JsonWriter& w, std::string_view key, const RegionChange& r) {
    w.value(key, r.same ? "same" : "differs");
    if (!r.same) {
        // For the key "logo" this is "logoFirstDifference". The key is left out when the regions
        // are the same, unlike firstOtherByte, which is then null.
        w.value(std::string(key) + "FirstDifference", std::int64_t{*r.firstDifference});
    }
}

void jsonItems(JsonWriter& w, std::string_view key, const std::vector<ItemChange>& items) {
    w.beginArray(key);
    for (const ItemChange& c : items) {
        w.beginObject().value("change", kindText(c.kind)).value("name", c.name);
        // Indexes stay zero-based here, one less than in the text report; null means the item has
        // no place in that list.
        c.indexA ? w.value("indexA", static_cast<std::int64_t>(*c.indexA)) : w.null("indexA");
        c.indexB ? w.value("indexB", static_cast<std::int64_t>(*c.indexB)) : w.null("indexB");
        w.beginObject("fields");
        for (const FieldChange& f : c.fields) {
            // Each field is a pair, the first image's value before the second's.
            w.beginArray(f.field).element(f.a).element(f.b).endArray();
        }
        w.endObject().endObject();
    }
    w.endArray();
}

void printJson(const Comparison& c, std::ostream& out) {
    const ImageDiff& d = c.image;
    const ChannelDiff& ch = c.channels;
    using Kind = ItemChange::Kind;
    JsonWriter w;
    w.beginObject().value("identical", d.identical);
    for (const auto& [key, changes] : {std::pair{"image", &d.image}, {"settings", &d.settings}}) {
        w.beginObject(key);
        for (const FactChange& f : *changes) {
            w.beginArray(f.name);
            writeFact(w, "", f.a);
            writeFact(w, "", f.b);
            w.endArray();
        }
        w.endObject();
    }
    jsonRegion(w, "logo", d.logo);
    jsonRegion(w, "font", d.font);
    jsonRegion(w, "database", d.database);
    // Captures the channel diff and widens the count to the integer type passed to the writer.
    const auto count = [&](const std::vector<ItemChange>& items, Kind kind) {
        return static_cast<std::int64_t>(ch.count(items, kind));
    };
    w.beginObject("channels")
        .value("satellitesAdded", count(ch.satellites, Kind::Added))
        .value("satellitesRemoved", count(ch.satellites, Kind::Removed))
        .value("satellitesChanged", count(ch.satellites, Kind::Changed))
        .value("programsAdded", count(ch.programs, Kind::Added))
        .value("programsRemoved", count(ch.programs, Kind::Removed))
        .value("programsChanged", count(ch.programs, Kind::Changed))
        .value("programsMoved", count(ch.programs, Kind::Moved));
    // Still inside "channels", so the item lists follow their totals in the same object.
    jsonItems(w, "satellites", ch.satellites);
    jsonItems(w, "programs", ch.programs);
    // Closes "channels" first, so the byte figures stand at the top level.
    w.endObject().value("otherBytes", static_cast<std::int64_t>(d.otherBytes));
    d.firstOtherByte ? w.value("firstOtherByte", std::int64_t{*d.firstOtherByte})
                     : w.null("firstOtherByte");
    w.endObject();
    out << w.str() << '\n';
}

}  // namespace

// The order of registration makes the first path on the command line image A, the side that indexA
// and the left-hand values refer to.
DiffCommand::DiffCommand(CLI::App* command) : Command(command) {
    addPathOption(*command_, "IMAGE_A", pathA_, "First flash image (.bin)")->required();
    addPathOption(*command_, "IMAGE_B", pathB_, "Second flash image (.bin)")->required();
    command_->add_flag("--json", json_, "Print one JSON object");
}

// Ignores the code passed in: a report that never reached its reader must not end as "same" or
// "differs".
int DiffCommand::exitWhenOutputFails(int) const {
    return kExitError;
}

int DiffCommand::execute(std::ostream& out, std::ostream& err) const {
    FlashImage a, b;
    // Pointers let one loop fill both images. A failure with the first ends the command before the
    // second is loaded.
    for (const auto& [image, path] : {std::pair{&a, &pathA_}, {&b, &pathB_}}) {
        const Outcome loaded = image->load(*path);
        if (!loaded) {
            err << loaded.message()->text << '\n';
            return kExitError;
        }
    }
    // Both lists are decoded in one code page; otherwise equal name bytes could show up as changed
    // names.
    const CodePage codePage = codePage_.codePage();
    const ChannelList listA = decodeDatabase(a, codePage);
    const ChannelList listB = decodeDatabase(b, codePage);
    for (const auto& [list, path] : {std::pair{&listA, &pathA_}, {&listB, &pathB_}}) {
        // Goes to standard error, so the JSON stays a single object, and does not stop the
        // comparison.
        if (const NameLoss unreadable = unreadableNames(*list); !unreadable.empty()) {
            err << "Warning: " << displayPath(*path) << ": " << nameLossText(unreadable) << '\n';
        }
    }
    const Comparison c{compareImages(a, b, codePage), compareChannelLists(listA, listB)};
    if (json_) {
        printJson(c, out);
    } else {
        printText(c, out);
    }
    // The image comparison alone decides the code, whichever report was printed.
    return c.image.identical ? kExitSame : kExitDiffer;
}

}  // namespace bintool::cli
