// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_lamedb.h"

#include <charconv>
#include <span>

#include "channels/enigma2/enigma2_lines.h"
#include "text/display_path.h"

namespace bintool {
namespace {

// No record has more fields than this; the rest of a longer line stays in the last one, so a
// line of nothing but separators costs no memory.
constexpr std::size_t kMaxFields = 16;
// Malformed lines and items named one by one: enough to show what is wrong; the rest are
// counted.
constexpr std::size_t kNamedWarnings = 100;

// The parts are views into `text`, which must outlive them. Empty parts are kept, so "a::b" gives
// "a", "" and "b", and empty text gives one empty part, never none.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        // Once 15 parts are stored the search is switched off, and the 16th takes all that is
        // left, separators included.
        const std::size_t at =
            parts.size() + 1 < kMaxFields ? text.find(separator) : std::string_view::npos;
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// Also drops the '\r' that a CRLF file leaves on its lines, so the comparisons with "end" or "/"
// hold for both kinds of line end.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

template <typename T>
std::optional<T> number(std::string_view text, int base) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars stops at the first character it cannot use, so the whole text must be consumed:
    // "12x" is refused. A value too large for T is an error too, not a wrapped number; 16-bit ids
    // rely on that.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "NNNNNNNN:TTTT:OOOO", all hexadecimal.
std::optional<Enigma2TransponderKey> transponderKey(std::span<const std::string_view> f) {
    // Fields after the third are ignored.
    if (f.size() < 3) {
        return std::nullopt;
    }
    const auto ns = number<std::uint32_t>(f[0], 16);
    const auto tsid = number<std::uint16_t>(f[1], 16);
    const auto onid = number<std::uint16_t>(f[2], 16);
    if (!ns || !tsid || !onid) {
        return std::nullopt;
    }
    return Enigma2TransponderKey{*ns, *tsid, *onid};
}

// "s freq:sr:pol:fec:pos:inv:flags[:…]" (format 4) or its fields after "s:" (format 5).
std::optional<Enigma2Transponder> satelliteTransponder(std::string_view fields) {
    const auto f = split(fields, ':');
    // The position is the fifth field, so fewer cannot do. The fourth is not read, and neither is
    // anything after the position.
    if (f.size() < 5) {
        return std::nullopt;
    }
    const auto frequency = number<std::uint32_t>(f[0], 10);
    const auto symbolRate = number<std::uint32_t>(f[1], 10);
    const auto polarisation = number<int>(f[2], 10);
    const auto position = number<long>(f[4], 10);
    if (!frequency || !symbolRate || !polarisation || !position || *polarisation < 0 ||
        *polarisation > 3) {
        return std::nullopt;
    }
    return Enigma2Transponder{true, *frequency, *symbolRate, *polarisation,
                              eastPosition(*position)};
}

// "sid:namespace:tsid:onid:type:number[:…]": hexadecimal but for the decimal type and number.
bool readReference(std::string_view text, Enigma2Service& service) {
    const auto f = split(text, ':');
    // Must come before subspan, which needs four fields to be there. The sixth field may be
    // absent, as it is not read.
    if (f.size() < 5) {
        return false;
    }
    const auto sid = number<std::uint16_t>(f[0], 16);
    const auto key = transponderKey(std::span(f).subspan(1, 3));
    const auto type = number<int>(f[4], 10);
    if (!sid || !key || !type) {
        return false;
    }
    // Filled in after all parts have been read, so a refused reference leaves `service` unchanged.
    service.sid = *sid;
    service.transponder = *key;
    service.type = *type;
    return true;
}

// "IIV…": the cache index in two decimal digits, then the value in hexadecimal, as Enigma2
// reads it ("%02d%x").
std::optional<std::pair<int, std::uint32_t>> cachedValue(std::string_view value) {
    // Two digits of index and at least one of value. "001ff" gives index 0 and value 0x1ff, which
    // is 511.
    if (value.size() < 3) {
        return std::nullopt;
    }
    const auto index = number<int>(value.substr(0, 2), 10);
    const auto cached = number<std::uint32_t>(value.substr(2), 16);
    if (!index || !cached) {
        return std::nullopt;
    }
    return std::pair{*index, *cached};
}

// "p:provider,c:IIV…,…,C:caid,f:flags", items in any order; the c: items it cannot read go to
// `malformed`.
void readProperties(std::string_view text, Enigma2Service& service,
                    std::vector<std::string_view>& malformed) {
    Pieces items(text, ',');
    for (std::string_view item; items.next(item);) {
        // Items that do not start with one character and a colon are passed over without a
        // warning.
        if (item.size() < 2 || item[1] != ':') {
            continue;
        }
        const std::string_view value = item.substr(2);
        switch (item[0]) {
            case 'c':
                if (const auto cached = cachedValue(value)) {
                    // A later item with the same index replaces the earlier one.
                    service.cache[cached->first] = cached->second;
                } else {
                    malformed.push_back(item);
                }
                break;
            case 'C':
                // The item's presence is enough; its value is not looked at.
                service.scrambled = true;
                break;
            case 'f':
                // Flags that cannot be read count as 0 and give no warning.
                service.flags = number<std::uint32_t>(value, 16).value_or(0);
                break;
            default:
                break;
        }
    }
}

// Turns the text of a service list into an Enigma2Lamedb. The header picks one of two readers,
// which share the field functions above and report bad lines through warn(), so a malformed record
// costs that record and not the list. parse() moves the result out, so an object serves for one
// call.
class LamedbParser {
public:
    explicit LamedbParser(std::string_view text) : lines_(text) {}

    std::optional<Enigma2Lamedb> parse(std::string& error) {
        // Empty text gives an empty header, which is refused below like any other unknown first
        // line.
        const std::string_view header = lines_.empty() ? std::string_view() : trimmed(lines_[0]);
        if (header == "eDVB services /4/") {
            out_.format = 4;
            readFormat4();
            countUnnamedWarnings();
        } else if (header == "eDVB services /5/") {
            out_.format = 5;
            readFormat5();
            countUnnamedWarnings();
        } else {
            error =
                "it is no Enigma2 service list (its first line is not \"eDVB services /4/\" "
                "or \"eDVB services /5/\")";
            return std::nullopt;
        }
        // A member is not moved by a plain return, so without std::move the whole list would be
        // copied.
        return std::move(out_);
    }

private:
    // `index` counts from 0, the line in the note from 1. Problems past the named ones are still
    // counted, since countUnnamedWarnings() needs the total. The item is cut to 40 bytes, so a
    // huge line cannot fill the note.
    void warn(std::size_t index, Enigma2LineProblem problem, std::string_view item = {}) {
        if (++warned_ <= kNamedWarnings) {
            Enigma2Note note(Enigma2NoteKind::LamedbLine);
            note.problem = problem;
            note.line = index + 1;
            note.item = displayPath(std::string(item.substr(0, 40)));
            out_.warnings.push_back(std::move(note));
        }
    }

    // readProperties() does not know the line number, so it hands the bad items back to be
    // reported here. The service itself is kept.
    void properties(std::size_t index, std::string_view text, Enigma2Service& service) {
        std::vector<std::string_view> malformed;
        readProperties(text, service, malformed);
        for (const std::string_view item : malformed) {
            warn(index, Enigma2LineProblem::NoCachedValue, item);
        }
    }

    // Must run after the reader, when the count is final: 130 problems give 100 notes and one more
    // with a count of 30.
    void countUnnamedWarnings() {
        if (warned_ > kNamedWarnings) {
            Enigma2Note more(Enigma2NoteKind::MoreLamedbProblems);
            more.count = warned_ - kNamedWarnings;
            out_.warnings.push_back(std::move(more));
        }
    }

    // Past the last line it answers "end", so a file cut short looks like a closed section and
    // callers may look ahead without a check of their own.
    std::string_view line(std::size_t index) {
        return index < lines_.size() ? trimmed(lines_[index]) : std::string_view("end");
    }

    void readFormat4() {
        std::size_t i = 1;
        while (i < lines_.size()) {
            const std::string_view section = line(i++);
            if (section == "transponders") {
                i = readTransponders4(i);
            } else if (section == "services") {
                // Enigma2 reads nothing after the services: its own "Have a lot of bugs!" and
                // the lines editors append stand there.
                readServices4(i);
                return;
            } else if (!section.empty() && !section.starts_with("#")) {
                warn(i - 1, Enigma2LineProblem::NoSection, section);
            }
        }
    }

    // An entry is a key line, its data lines and a "/". Returns the index of the line after the
    // section's "end".
    std::size_t readTransponders4(std::size_t i) {
        while (i < lines_.size() && line(i) != "end") {
            const std::size_t start = i;
            const auto key = transponderKey(split(line(i++), ':'));
            std::optional<Enigma2Transponder> transponder;
            bool other = false;  // cable or terrestrial
            // Stops at "end" as well, so an entry without its "/" does not run on into the
            // services.
            while (i < lines_.size() && line(i) != "/" && line(i) != "end") {
                const std::string_view data = line(i++);
                if (data.starts_with("s ")) {
                    transponder = satelliteTransponder(data.substr(2));
                } else {
                    other = true;
                }
            }
            if (line(i) == "/") {
                ++i;
            }
            // An entry needs a readable key and at least one usable data line. A satellite line
            // that cannot be read does not count as another kind, so an entry with nothing else is
            // reported. Cable and terrestrial entries are stored as a default transponder, which
            // keeps their key known.
            if (!key || (!transponder && !other)) {
                warn(start, Enigma2LineProblem::MalformedTransponder);
            } else {
                out_.transponders[*key] = transponder.value_or(Enigma2Transponder{});
            }
        }
        return i + 1;
    }

    // A service takes three lines: reference, name and properties.
    void readServices4(std::size_t i) {
        while (i < lines_.size() && line(i) != "end") {
            Enigma2Service service;
            service.line = i + 1;
            const bool read = readReference(line(i), service);
            if (!read) {
                warn(i, Enigma2LineProblem::MalformedService);
                // Moves on by one line, not three, so that reading can pick up again at whichever
                // line next holds a reference. The lines passed on the way are tried as references
                // too and may give warnings of their own.
                ++i;
                continue;
            }
            // The name keeps its spaces: only the line end goes.
            std::string_view name = i + 1 < lines_.size() ? lines_[i + 1] : std::string_view();
            if (name.ends_with('\r')) {
                name.remove_suffix(1);
            }
            service.name = std::string(name);
            // If the properties line is missing, line() gives "end", which has no colon in second
            // place and so sets nothing.
            properties(i + 2, line(i + 2), service);
            out_.services.push_back(std::move(service));
            i += 3;
        }
    }

    // Each record stands on one line of its own, so a bad line is reported and the next one read
    // as usual.
    void readFormat5() {
        for (std::size_t i = 1; i < lines_.size(); ++i) {
            const std::string_view text = line(i);
            if (text.empty() || text.starts_with("#")) {
                continue;
            }
            if (text.starts_with("t:")) {
                readTransponder5(i, text.substr(2));
            } else if (text.starts_with("s:")) {
                readService5(i, text.substr(2));
            } else {
                warn(i, Enigma2LineProblem::NeitherTransponderNorService);
            }
        }
    }

    void readTransponder5(std::size_t i, std::string_view text) {
        const std::size_t comma = text.find(',');
        const auto key = transponderKey(split(text.substr(0, comma), ':'));
        const std::string_view data =
            comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Without a comma `data` is empty and is refused here. The test also makes data[0] and
        // substr(2) below valid.
        if (!key || data.size() < 2 || data[1] != ':') {
            warn(i, Enigma2LineProblem::MalformedTransponder);
            return;
        }
        if (data[0] != 's') {
            out_.transponders[*key] = Enigma2Transponder{};  // cable or terrestrial
            return;
        }
        if (const auto transponder = satelliteTransponder(data.substr(2))) {
            out_.transponders[*key] = *transponder;
        } else {
            warn(i, Enigma2LineProblem::MalformedTransponder);
        }
    }

    void readService5(std::size_t i, std::string_view text) {
        Enigma2Service service;
        service.line = i + 1;
        const std::size_t quote = text.find(",\"");
        // When the opening quote is missing, `end` becomes npos as well, so the one test below
        // covers either quote.
        const std::size_t end = quote == std::string_view::npos ? quote : text.find('"', quote + 2);
        if (end == std::string_view::npos || !readReference(text.substr(0, quote), service)) {
            warn(i, Enigma2LineProblem::MalformedService);
            return;
        }
        // In `1,"News",p:X` the comma is at 1 and the closing quote at 7, so the name starts at 3
        // and is 7 - 1 - 2 = 4 characters long.
        service.name = std::string(text.substr(quote + 2, end - quote - 2));
        // Properties are optional; they start after the closing quote and a comma, at 9 in that
        // example.
        if (end + 1 < text.size() && text[end + 1] == ',') {
            properties(i, text.substr(end + 2), service);
        }
        out_.services.push_back(std::move(service));
    }

    Lines lines_;
    Enigma2Lamedb out_;
    std::size_t warned_ = 0;
};

}  // namespace

// Brings a position in tenths of a degree into 0 to 3599, counted eastwards. The remainder keeps
// the sign of `tenths`, so western positions need the addition: -50 becomes 3550, while 3600
// becomes 0. Reducing before the cast keeps any long within int.
int eastPosition(long tenths) {
    const long east = tenths % 3600;
    return static_cast<int>(east < 0 ? east + 3600 : east);
}

std::optional<Enigma2Lamedb> parseLamedb(std::string_view text, std::string& error) {
    return LamedbParser(text).parse(error);
}

}  // namespace bintool
