// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2_bouquets.h"

#include <charconv>
#include <optional>

namespace bintool {
namespace {

// Trims the CR of CRLF files along with trailing blanks, so the parsers below can compare line
// contents exactly.
std::string_view lineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// Calls `each` with every line, trimmed. A last line without a newline is still delivered, and a
// final newline adds no empty line after it.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
    while (!text.empty()) {
        const std::size_t at = text.find('\n');
        each(lineEnd(text.substr(0, at)));
        text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    }
}

// The name is later appended to a folder path, so a slash or ".." is refused to keep the result
// inside that folder. This also refuses a name with two dots in a row, such as
// "userbouquet.a..b.tv".
bool isBouquetFileName(std::string_view name) {
    return name.starts_with("userbouquet.") &&
           (name.ends_with(".tv") || name.ends_with(".radio")) &&
           name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

std::optional<std::uint32_t> hex(std::string_view text) {
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole field must be digits: an empty field, trailing characters or a value beyond 32
    // bits gives nullopt rather than a partial number.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "1:0:TYPE:SID:TSID:ONID:NS:0:0:0:[URL:NAME]", all hexadecimal; nullopt for anything but a
// plain service.
std::optional<Enigma2ServiceRef> serviceRef(std::string_view text) {
    std::vector<std::string_view> f;
    while (true) {
        const std::size_t at = text.find(':');
        f.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at + 1);
    }
    // The usual trailing colon makes an empty eleventh field, which is accepted; text there is a
    // stream URL. Markers fail on the second field, which is "64" instead of "0".
    if (f.size() < 10 || f[0] != "1" || f[1] != "0" || (f.size() > 10 && !f[10].empty())) {
        return std::nullopt;
    }
    const auto sid = hex(f[3]), tsid = hex(f[4]), onid = hex(f[5]), ns = hex(f[6]);
    if (!sid || !tsid || !onid || !ns || *sid > 0xFFFF || *tsid > 0xFFFF || *onid > 0xFFFF) {
        return std::nullopt;
    }
    return Enigma2ServiceRef{
        static_cast<std::uint16_t>(*sid),
        {*ns, static_cast<std::uint16_t>(*tsid), static_cast<std::uint16_t>(*onid)}};
}

}  // namespace

std::vector<std::string> parseBouquetIndex(std::string_view text) {
    std::vector<std::string> names;
    forEachLine(text, [&](std::string_view line) {
        const std::size_t open = line.find("FROM BOUQUET \"");
        if (!line.starts_with("#SERVICE") || open == std::string_view::npos) {
            return;
        }
        // 14 is the length of the searched text including its opening quote, so `start` is the
        // first character of the name.
        const std::size_t start = open + 14;
        const std::size_t close = line.find('"', start);
        const std::string_view name = line.substr(start, close - start);
        if (close != std::string_view::npos && isBouquetFileName(name)) {
            names.emplace_back(name);
        }
    });
    return names;
}

Enigma2Bouquet parseBouquet(const std::string& fileName, std::string_view text) {
    // The file name stands in as the name until a #NAME line replaces it. A #NAME line with
    // nothing after it loses its trailing space in trimming, no longer matches "#NAME " and leaves
    // the file name in place.
    Enigma2Bouquet bouquet{fileName, fileName, {}, 0};
    forEachLine(text, [&](std::string_view line) {
        if (line.starts_with("#NAME ")) {
            bouquet.name = std::string(line.substr(6));
        } else if (line.starts_with("#SERVICE ")) {
            if (const auto ref = serviceRef(line.substr(9))) {
                bouquet.services.push_back(*ref);
            } else {
                ++bouquet.skipped;
            }
        }
    });
    return bouquet;
}

std::string bouquetShortName(const std::string& fileName) {
    std::string name = fileName;
    if (name.starts_with("userbouquet.")) {
        name.erase(0, 12);
    }
    // Only the last extension is cut, so "userbouquet.my.list.tv" becomes "my.list".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace bintool
