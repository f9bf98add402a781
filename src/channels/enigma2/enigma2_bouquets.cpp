// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_bouquets.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "text/display_path.h"
#include "text/unicode_text.h"

namespace bintool {
namespace {

// Reads Enigma2 bouquet indexes and bouquets line by line, and finds a bouquet by the name a user
// gives. Both readers strip the line end, take the reference behind "#SERVICE" and split it into
// fields. The index reader keeps the file names of references flagged as bouquets and notes the
// lines it cannot use; the bouquet reader keeps plain DVB services and counts the rest as skipped.
// Parsed references are views into the line, so what is kept is copied before the line ends.
constexpr int kCanDescent = 4;  // the reference flag of a bouquet, as Enigma2 sets it

std::string_view withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// A blank text is caught first, because substr(npos) would throw.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view()
                                           : withoutLineEnd(text.substr(first));
}

// Takes the text only as a whole: from_chars stops at the first character that does not fit, so
// "12x" fails the end test. A value too large for T fails through ec, and a "0x" prefix is refused
// too, since the parse stops at the x.
template <typename T>
std::optional<T> number(std::string_view text, int base) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The reference after "#SERVICE " or "#SERVICE: " (Enigma2 reads both), or nullopt.
std::optional<std::string_view> referenceOf(std::string_view line) {
    // The two starts differ in the character after "#SERVICE", so at most one fits and their order
    // does not matter.
    for (const std::string_view start : {"#SERVICE ", "#SERVICE: "}) {
        if (line.starts_with(start)) {
            return line.substr(start.size());
        }
    }
    return std::nullopt;
}

// "TYPE:FLAGS:D0:…:D7:PATH[:NAME]": type and flags decimal, the data hexadecimal.
struct Reference {
    int type = 0;
    int flags = 0;
    // For a DVB service, data[0] is the service type, then come SID, TSID, ONID and the namespace
    // in data[4].
    std::uint32_t data[8]{};
    std::string_view path;
};

std::optional<Reference> parseReference(std::string_view text) {
    Reference ref;
    // All ten fields must be followed by a colon, the last one too, so a line that ends right
    // after D7 is refused. Fields 0 and 1 go to type and flags, fields 2 to 9 to data[0] to
    // data[7]; a data field of "19" is read as 25.
    for (int field = 0; field < 10; ++field) {
        const std::size_t at = text.find(':');
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view part = text.substr(0, at);
        text.remove_prefix(at + 1);
        if (field < 2) {
            const auto value = number<int>(part, 10);
            if (!value) {
                return std::nullopt;
            }
            (field == 0 ? ref.type : ref.flags) = *value;
        } else {
            const auto value = number<std::uint32_t>(part, 16);
            if (!value) {
                return std::nullopt;
            }
            ref.data[field - 2] = *value;
        }
    }
    // The path ends at the next colon, which leaves out an optional name; without one it takes the
    // rest.
    ref.path = text.substr(0, text.find(':'));
    return ref;
}

// The file a bouquet reference names, as Enigma2 finds it: the part after the last "/", then
// the quoted name of FROM BOUQUET "…", else the bare name. Empty with `why` (and the name it
// gives, if any) when there is none.
std::string_view bouquetFileOf(std::string_view path, Enigma2LineProblem& why, std::string& named) {
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
    }
    constexpr std::string_view kFrom = "FROM BOUQUET ";
    if (const std::size_t from = path.find(kFrom); from != std::string_view::npos) {
        path.remove_prefix(from + kFrom.size());
        // The search starts behind the opening quote. For "a.tv" in quotes the closing one is at
        // 5, and substr(1, 4) gives the bare name.
        const std::size_t close = path.find('"', 1);
        if (!path.starts_with('"') || close == std::string_view::npos) {
            why = Enigma2LineProblem::FromBouquetUnquoted;
            return {};
        }
        path = path.substr(1, close - 1);
    }
    if (path.empty()) {
        why = Enigma2LineProblem::NamesNoFile;
    } else if (!isBouquetFileName(path)) {
        why = Enigma2LineProblem::NoUserbouquetFile;
        named = displayPath(path);
        return {};
    }
    return path;
}

}  // namespace

// The note shows at most the first 80 bytes of the line, with "…" when more was cut.
void BouquetIndexReader::note(std::string_view text, Enigma2LineProblem why, std::string named) {
    constexpr std::size_t kShown = 80;
    Enigma2Note note(Enigma2NoteKind::IndexLine);
    note.problem = why;
    note.line = number_;
    note.file = indexName_;
    note.name = std::move(named);
    note.item = displayPath(text.substr(0, kShown)) + (text.size() > kShown ? "…" : "");
    index_.notes.push_back(std::move(note));
}

void BouquetIndexReader::line(std::string_view text) {
    // Every line counts, also those passed over below, so that a note's number matches the file.
    ++number_;
    text = withoutLineEnd(text);
    // Tested without the separator behind it, so that a malformed "#SERVICE" line gets a note
    // instead of being passed over in silence.
    if (!text.starts_with("#SERVICE")) {
        return;
    }
    const auto reference = referenceOf(text);
    const auto ref = reference ? parseReference(*reference) : std::nullopt;
    if (!ref) {
        note(text, Enigma2LineProblem::NoServiceReference);
        return;
    }
    // Flags 7 include the bit (7 & 4 = 4) and name a bouquet; flags 64 do not (64 & 4 = 0).
    if ((ref->flags & kCanDescent) == 0) {
        return;  // a marker between bouquets
    }
    Enigma2LineProblem why = Enigma2LineProblem::NamesNoFile;
    std::string named;
    const std::string_view file = bouquetFileOf(ref->path, why, named);
    if (file.empty()) {
        note(text, why, std::move(named));
        return;
    }
    // A file named twice is kept once, at its first place.
    if (std::find(index_.files.begin(), index_.files.end(), file) == index_.files.end()) {
        index_.files.emplace_back(file);
    }
}

void BouquetReader::line(std::string_view text) {
    text = withoutLineEnd(text);
    // A later name replaces an earlier one. A "#NAME " line with nothing behind it has lost its
    // space by now, so it does not match and leaves the name as it is.
    if (text.starts_with("#NAME ")) {
        bouquet_.name = std::string(trimmed(text.substr(6)));
        return;
    }
    if (!text.starts_with("#SERVICE")) {
        return;
    }
    // A plain DVB service: "1:0:TYPE:SID:TSID:ONID:NS:0:0:0:" with no stream URL.
    const auto reference = referenceOf(text);
    const auto ref = reference ? parseReference(*reference) : std::nullopt;
    // The ranges are tested before the casts below, which would otherwise cut 0x1283D to 0x283D
    // and make it another service. The namespace uses all 32 bits and needs no test.
    if (!ref || ref->type != 1 || ref->flags != 0 || !ref->path.empty() || ref->data[1] > 0xFFFF ||
        ref->data[2] > 0xFFFF || ref->data[3] > 0xFFFF || ref->data[0] > 0xFFFF) {
        ++bouquet_.skipped;
        return;
    }
    bouquet_.services.push_back(
        Enigma2ServiceRef{static_cast<int>(ref->data[0]),
                          static_cast<std::uint16_t>(ref->data[1]),
                          {ref->data[4], static_cast<std::uint16_t>(ref->data[2]),
                           static_cast<std::uint16_t>(ref->data[3])}});
}

namespace {

// A whole text through a reader made to be fed line by line.
template <class Reader>
Reader& readWhole(Reader& reader, std::string_view text) {
    LineSplitter lines;
    const auto each = [&](std::string_view line) { reader.line(line); };
    lines.feed(text, each);
    lines.finish(each);
    return reader;
}

}  // namespace

Enigma2BouquetIndex parseBouquetIndex(const std::string& indexName, std::string_view text) {
    BouquetIndexReader reader(indexName);
    // The reader is local and ends here, so its result is moved out instead of copied.
    return std::move(readWhole(reader, text).index());
}

Enigma2Bouquet parseBouquet(const std::string& fileName, std::string_view text) {
    BouquetReader reader(fileName);
    return std::move(readWhole(reader, text).bouquet());
}

// "userbouquet" may stand anywhere in the name, and case counts. A "/" is refused so that the name
// stays a single file's, and a NUL because C file calls would end the name there.
bool isBouquetFileName(std::string_view name) {
    return name.find("userbouquet") != std::string_view::npos &&
           (name.ends_with(".tv") || name.ends_with(".radio")) &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Returns a pointer into `bouquets`, valid while that vector is unchanged, or nullptr with
// `problem` filled. Exactly one bouquet must fit, with case and outer blanks ignored.
const Enigma2Bouquet* findBouquet(const std::vector<Enigma2Bouquet>& bouquets,
                                  std::string_view wanted, Enigma2Note& problem) {
    const std::string folded = foldedCase(trimmed(wanted));
    std::vector<const Enigma2Bouquet*> fits;
    std::string known;
    for (const Enigma2Bouquet& b : bouquets) {
        // One condition for all three names, so a bouquet that fits by several of them is counted
        // once.
        if (folded == foldedCase(b.name) || folded == foldedCase(b.fileName) ||
            folded == foldedCase(bouquetShortName(b.fileName))) {
            fits.push_back(&b);
        }
        known += (known.empty() ? "" : ", ") + displayPath(bouquetShortName(b.fileName));
    }
    if (fits.empty()) {
        problem = Enigma2Note(Enigma2NoteKind::NoSuchBouquet);
        problem.name = displayPath(wanted);
        problem.item = known;
        return nullptr;
    }
    // "news" fits both userbouquet.news.tv and userbouquet.news.radio. The note lists each file
    // with its name, so that the user can give the full file name.
    if (fits.size() > 1) {
        std::string each;
        for (const Enigma2Bouquet* b : fits) {
            each += (each.empty() ? "" : ", ") + displayPath(b->fileName) + " (\"" +
                    displayPath(b->name) + "\")";
        }
        problem = Enigma2Note(Enigma2NoteKind::AmbiguousBouquet);
        problem.count = fits.size();
        problem.name = displayPath(wanted);
        problem.item = each;
        return nullptr;
    }
    return fits.front();
}

// Cuts at the last dot only: "userbouquet.my.list.tv" gives "my.list". A name without the prefix
// loses just its extension.
std::string bouquetShortName(const std::string& fileName) {
    std::string name = fileName;
    if (name.starts_with("userbouquet.")) {
        name.erase(0, 12);
    }
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace bintool
