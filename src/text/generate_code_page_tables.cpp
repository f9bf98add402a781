// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the lookup tables of text/code_page_table.h, asking the system's iconv about every
// byte, every byte pair and every character. It refuses to write them (and so fails the
// build) where a code page does something the tables cannot say.
// Usage: generate_code_page_tables OUTPUT.cpp

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/code_page_table.h"
#include "text/generated_source.h"
#include "text/legacy_code_pages.h"

namespace {

using bintool::CodePage;
using bintool::CodePageTable;
using bintool::kLegacyCodePages;
using bintool::LegacyCodePage;

class Converter {
public:
    Converter(const std::string& to, const std::string& from)
        : cd_(iconv_open(to.c_str(), from.c_str())) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert from " + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // What `in` converts to from a fresh start, what the converter held back included;
    // empty when it refuses the input or finds it incomplete.
    std::optional<std::string> convert(const std::string& in) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char out[64];
        char* src = const_cast<char*>(in.data());
        char* dst = out;
        std::size_t srcLeft = in.size();
        std::size_t dstLeft = sizeof out;
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
            lastError_ = errno;
            return std::nullopt;
        }
        return std::string(out, static_cast<std::size_t>(dst - out));
    }
    int lastError() const { return lastError_; }

private:
    iconv_t cd_;
    int lastError_ = 0;
};

[[noreturn]] void refuse(unsigned number, const std::string& what) {
    throw std::runtime_error("CP" + std::to_string(number) + ": " + what);
}

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string bytesOf(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (const unsigned v : values) {
        bytes += static_cast<char>(v);
    }
    return bytes;
}

// The one character that `bytes` decode to (code points come as 32-bit words), if they
// decode to exactly one.
std::optional<char32_t> oneCharacter(const std::optional<std::string>& decoded) {
    if (!decoded || decoded->size() != sizeof(char32_t)) {
        return std::nullopt;
    }
    char32_t c;
    decoded->copy(reinterpret_cast<char*>(&c), sizeof c);
    return c;
}

struct Tables {
    std::array<char16_t, 256> bytes{};
    std::vector<std::uint8_t> pairRow;  // empty for a single-byte code page
    std::vector<char16_t> pairs;
    std::map<std::pair<char16_t, char16_t>, char16_t> compositions;  // (letter, mark): composed
    bool composedJoinsAgain = false;
    std::array<std::uint16_t, 256> blockOf{};
    std::vector<std::uint16_t> encoded;
    std::map<char16_t, std::string> longEncodings;
    char32_t droppedFirst = 0;
    char32_t droppedLast = 0;
};

char16_t decodedCharacter(unsigned number, char32_t c) {
    if (c >= 0x10000 || c == CodePageTable::kLeadByte || c == CodePageTable::kUndefined) {
        refuse(number, "a byte stands for " + hex(c));
    }
    return static_cast<char16_t>(c);
}

void decodeBytes(unsigned number, Converter& decoder, Tables& t) {
    for (unsigned b = 0; b < 256; ++b) {
        const std::optional<std::string> decoded = decoder.convert(bytesOf({b}));
        if (!decoded) {
            t.bytes[b] = decoder.lastError() == EINVAL ? CodePageTable::kLeadByte
                                                       : CodePageTable::kUndefined;
            continue;
        }
        const std::optional<char32_t> c = oneCharacter(decoded);
        if (!c) {
            refuse(number, "byte " + hex(b) + " is not one character");
        }
        t.bytes[b] = decodedCharacter(number, *c);
    }
}

void decodePairs(unsigned number, Converter& decoder, Tables& t) {
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (t.bytes[lead] != CodePageTable::kLeadByte) {
            continue;
        }
        if (t.pairRow.empty()) {
            t.pairRow.assign(256, 0);
        }
        t.pairRow[lead] = static_cast<std::uint8_t>(t.pairs.size() / 256);
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::optional<std::string> decoded = decoder.convert(bytesOf({lead, trail}));
            const std::optional<char32_t> c = oneCharacter(decoded);
            if (decoded && !c) {
                refuse(number, "pair " + hex(lead) + " " + hex(trail) + " is not one character");
            }
            t.pairs.push_back(c ? decodedCharacter(number, *c) : CodePageTable::kUndefined);
        }
    }
    if (t.pairs.size() / 256 > 255) {
        refuse(number, "more lead bytes than a row number holds");
    }
}

// The characters `decoded` holds, 32 bits each.
std::vector<char32_t> charactersOf(const std::string& decoded) {
    std::vector<char32_t> characters(decoded.size() / sizeof(char32_t));
    decoded.copy(reinterpret_cast<char*>(characters.data()), decoded.size());
    return characters;
}

// Which letters and marks the decoder joins: every character followed by every byte, then
// every letter so composed followed by every byte, as long as they compose. A composed letter
// either joins no mark (1258: the decoder gives it out at once) or joins marks as any letter
// does (1255). What it joins must depend on the letter held and the mark alone.
void findCompositions(unsigned number, Converter& decoder, Tables& t) {
    struct Held {
        std::string bytes;
        char16_t letter;
    };
    std::vector<Held> pending;
    for (unsigned b = 0; b < 256; ++b) {
        if (t.bytes[b] < CodePageTable::kLeadByte) {
            pending.push_back(Held{bytesOf({b}), t.bytes[b]});
        }
    }
    std::set<std::pair<char16_t, char16_t>> apart;
    std::set<std::pair<char16_t, char16_t>> apartAfterComposing;
    while (!pending.empty()) {
        const Held held = pending.back();
        pending.pop_back();
        const bool composed = held.bytes.size() > 1;
        for (unsigned b = 0; b < 256; ++b) {
            const char16_t mark = t.bytes[b];
            if (mark >= CodePageTable::kLeadByte) {
                continue;
            }
            const std::pair key{held.letter, mark};
            const std::optional<std::string> decoded = decoder.convert(held.bytes + bytesOf({b}));
            const std::vector<char32_t> characters = charactersOf(decoded.value_or(""));
            if (characters == std::vector<char32_t>{held.letter, mark}) {
                (composed ? apartAfterComposing : apart).insert(key);
                continue;
            }
            if (characters.size() != 1 || held.bytes.size() >= 8) {
                refuse(number, "bytes from " + hex(static_cast<unsigned char>(held.bytes[0])) +
                                   " decode to neither one nor two characters");
            }
            const auto [it, added] =
                t.compositions.emplace(key, decodedCharacter(number, characters[0]));
            if (!added && it->second != characters[0]) {
                refuse(number, "a letter and a mark compose in two ways");
            }
            t.composedJoinsAgain = t.composedJoinsAgain || composed;
            pending.push_back(Held{held.bytes + bytesOf({b}), it->second});
        }
    }
    if (t.composedJoinsAgain) {
        apart.insert(apartAfterComposing.begin(), apartAfterComposing.end());
    }
    for (const auto& key : apart) {
        if (t.compositions.count(key) != 0) {
            refuse(number, "whether " + hex(key.first) + " and " + hex(key.second) +
                               " compose depends on more than both");
        }
    }
    if (!t.compositions.empty() && !t.pairRow.empty()) {
        refuse(number, "a double-byte code page composes");
    }
}

std::uint16_t encodedValue(unsigned number, char32_t c, const std::optional<std::string>& out,
                           Tables& t) {
    if (!out) {
        return CodePageTable::kUnencodable;
    }
    if (out->empty()) {
        return CodePageTable::kDropped;
    }
    if (out->size() == 1) {
        return static_cast<unsigned char>((*out)[0]);
    }
    if (out->size() == 3) {
        t.longEncodings.emplace(static_cast<char16_t>(c), *out);
        return CodePageTable::kLong;
    }
    const auto high = static_cast<unsigned char>((*out)[0]);
    const auto low = static_cast<unsigned char>((*out)[1]);
    const auto value = static_cast<std::uint16_t>(high << 8 | low);
    if (out->size() != 2 || high == 0 || value >= CodePageTable::kLong) {
        refuse(number, "character " + hex(c) + " takes bytes the table cannot hold");
    }
    return value;
}

void encode(unsigned number, const std::string& name, Tables& t) {
    Converter encoder(name, "UTF-32LE");
    const auto encodeOne = [&](char32_t c) {
        std::string in(reinterpret_cast<const char*>(&c), sizeof c);
        return encoder.convert(in);
    };
    t.encoded.assign(256, CodePageTable::kUnencodable);  // block 0: nothing encodable
    std::map<std::vector<std::uint16_t>, std::uint16_t> known{{t.encoded, 0}};
    for (char32_t high = 0; high < 0x100; ++high) {
        std::vector<std::uint16_t> block(256);
        for (char32_t low = 0; low < 0x100; ++low) {
            const char32_t c = high << 8 | low;
            const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
            block[low] =
                surrogate ? CodePageTable::kUnencodable : encodedValue(number, c, encodeOne(c), t);
        }
        const auto [it, added] =
            known.emplace(block, static_cast<std::uint16_t>(t.encoded.size() / 256));
        if (added) {
            t.encoded.insert(t.encoded.end(), block.begin(), block.end());
        }
        t.blockOf[high] = it->second;
    }
    // Past the BMP a code page holds nothing, and may drop one run of characters.
    for (char32_t c = 0x10000; c <= 0x10FFFF; ++c) {
        const std::optional<std::string> out = encodeOne(c);
        if (!out) {
            continue;
        }
        const bool extendsRun = t.droppedFirst == 0 || t.droppedLast + 1 == c;
        if (!out->empty() || !extendsRun) {
            refuse(number, "character " + hex(c) + " lies past the tables");
        }
        if (t.droppedFirst == 0) {
            t.droppedFirst = c;
        }
        t.droppedLast = c;
    }
}

enum class Use { Both, DecodeOnly };

Tables tablesOf(unsigned number, const std::string& name, Use use) {
    Tables t;
    Converter decoder("UTF-32LE", name);
    decodeBytes(number, decoder, t);
    decodePairs(number, decoder, t);
    findCompositions(number, decoder, t);
    if (use == Use::Both) {
        encode(number, name, t);
    }
    return t;
}

template <typename Range>
void writeArray(std::ostream& out, const char* type, const std::string& name, const Range& values) {
    out << "constexpr " << type << ' ' << name << "[] = {";
    std::size_t i = 0;
    for (const auto v : values) {
        out << (i++ % 16 == 0 ? "\n    " : " ") << static_cast<unsigned>(v) << ',';
    }
    out << "\n};\n";
}

// Writes the arrays of one code page and returns its CodePageTable initializer.
std::string writeCodePage(std::ostream& out, const std::string& prefix, const Tables& t, Use use) {
    writeArray(out, "char16_t", prefix + "Bytes", t.bytes);
    std::string pairs = "nullptr, nullptr";
    if (!t.pairRow.empty()) {
        writeArray(out, "std::uint8_t", prefix + "PairRow", t.pairRow);
        writeArray(out, "char16_t", prefix + "Pairs", t.pairs);
        pairs = prefix + "PairRow, " + prefix + "Pairs";
    }
    std::string compositions = "{}";
    if (!t.compositions.empty()) {
        out << "constexpr CodePageTable::Composition " << prefix << "Compositions[] = {\n";
        for (const auto& [key, composed] : t.compositions) {
            out << "    {" << hex(key.first) << ", " << hex(key.second) << ", " << hex(composed)
                << "},\n";
        }
        out << "};\n";
        compositions = prefix + "Compositions";
    }
    std::string encoding = "nullptr, nullptr, {}, 0, 0";
    if (use == Use::Both) {
        writeArray(out, "std::uint16_t", prefix + "BlockOf", t.blockOf);
        writeArray(out, "std::uint16_t", prefix + "Encoded", t.encoded);
        std::string longEncodings = "{}";
        if (!t.longEncodings.empty()) {
            out << "constexpr CodePageTable::LongEncoding " << prefix << "LongEncodings[] = {\n";
            for (const auto& [character, bytes] : t.longEncodings) {
                out << "    {" << hex(character) << ", {"
                    << hex(static_cast<unsigned char>(bytes[0])) << ", "
                    << hex(static_cast<unsigned char>(bytes[1])) << ", "
                    << hex(static_cast<unsigned char>(bytes[2])) << "}},\n";
            }
            out << "};\n";
            longEncodings = prefix + "LongEncodings";
        }
        encoding = prefix + "BlockOf, " + prefix + "Encoded, " + longEncodings + ", " +
                   hex(t.droppedFirst) + ", " + hex(t.droppedLast);
    }
    return "CodePageTable{" + prefix + "Bytes, " + pairs + ", " + compositions + ", " +
           (t.composedJoinsAgain ? "true" : "false") + ", " + encoding + "}";
}

void writeTables(std::ostream& out) {
    out << "// Generated by generate_code_page_tables from the system's iconv. Do not edit.\n"
           "#include \"text/code_page_table.h\"\n\n"
           "namespace bintool {\nnamespace {\n\n";
    std::vector<std::string> receivers;
    for (const std::string_view text : CodePage::kAccepted) {
        const unsigned number = std::stoul(std::string(text));
        const Tables t = tablesOf(number, "CP" + std::string(text), Use::Both);
        receivers.push_back(writeCodePage(out, "k" + std::string(text), t, Use::Both));
    }
    std::vector<std::string> legacy;
    for (const LegacyCodePage& page : kLegacyCodePages) {
        const Tables t = tablesOf(page.number, std::string(page.iconvName), Use::DecodeOnly);
        legacy.push_back(
            writeCodePage(out, "kLegacy" + std::to_string(page.number), t, Use::DecodeOnly));
    }
    const auto writeList = [&](const std::string& head, const std::vector<std::string>& list) {
        out << head;
        for (const std::string& entry : list) {
            out << "    " << entry << ",\n";
        }
        out << "};\n";
    };
    out << "\n}  // namespace\n\n";
    writeList("const std::array<CodePageTable, CodePage::kAccepted.size()> kCodePageTables{\n",
              receivers);
    writeList("const std::array<CodePageTable, kLegacyCodePages.size()> kLegacyCodePageTables{\n",
              legacy);
    out << "\n}  // namespace bintool\n";
}

}  // namespace

int main(int argc, char** argv) {
    return bintool::writeGeneratedSource(argc, argv, "generate_code_page_tables", writeTables);
}
