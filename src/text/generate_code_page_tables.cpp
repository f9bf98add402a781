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
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/code_page.h"
#include "text/code_page_table.h"

namespace {

using bintool::CodePage;
using bintool::CodePageTable;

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
    bool joinsMarks = false;
    std::array<std::uint16_t, 256> blockOf{};
    std::vector<std::uint16_t> encoded;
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

// Whether two bytes decode to anything but their characters one after the other.
bool joinsMarks(Converter& decoder, const Tables& t) {
    for (unsigned a = 0; a < 256; ++a) {
        for (unsigned b = 0; b < 256; ++b) {
            const char16_t ca = t.bytes[a];
            const char16_t cb = t.bytes[b];
            if (ca >= CodePageTable::kLeadByte || cb >= CodePageTable::kLeadByte) {
                continue;
            }
            const std::optional<std::string> decoded = decoder.convert(bytesOf({a, b}));
            const std::array<char32_t, 2> apart{ca, cb};
            if (!decoded || *decoded != std::string(reinterpret_cast<const char*>(apart.data()),
                                                    sizeof apart)) {
                return true;
            }
        }
    }
    return false;
}

std::uint16_t encodedValue(unsigned number, char32_t c, const std::optional<std::string>& out) {
    if (!out) {
        return CodePageTable::kUnencodable;
    }
    if (out->empty()) {
        return CodePageTable::kDropped;
    }
    if (out->size() == 1) {
        return static_cast<unsigned char>((*out)[0]);
    }
    const auto high = static_cast<unsigned char>((*out)[0]);
    const auto low = static_cast<unsigned char>((*out)[1]);
    const auto value = static_cast<std::uint16_t>(high << 8 | low);
    if (out->size() != 2 || high == 0 || value == CodePageTable::kUnencodable ||
        value == CodePageTable::kDropped) {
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
                surrogate ? CodePageTable::kUnencodable : encodedValue(number, c, encodeOne(c));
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

Tables tablesOf(unsigned number) {
    const std::string name = "CP" + std::to_string(number);
    Tables t;
    Converter decoder("UTF-32LE", name);
    decodeBytes(number, decoder, t);
    decodePairs(number, decoder, t);
    t.joinsMarks = joinsMarks(decoder, t);
    if (!t.joinsMarks) {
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

void writeTables(std::ostream& out) {
    out << "// Generated by generate_code_page_tables from the system's iconv. Do not edit.\n"
           "#include \"text/code_page_table.h\"\n\n"
           "namespace bintool {\nnamespace {\n\n";
    std::vector<std::string> entries;
    for (const std::string_view text : CodePage::kAccepted) {
        const unsigned number = std::stoul(std::string(text));
        const Tables t = tablesOf(number);
        const std::string prefix = "k" + std::to_string(number);
        writeArray(out, "char16_t", prefix + "Bytes", t.bytes);
        if (!t.pairRow.empty()) {
            writeArray(out, "std::uint8_t", prefix + "PairRow", t.pairRow);
            writeArray(out, "char16_t", prefix + "Pairs", t.pairs);
        }
        std::string encoding = "nullptr, nullptr, 0, 0";
        if (!t.joinsMarks) {
            writeArray(out, "std::uint16_t", prefix + "BlockOf", t.blockOf);
            writeArray(out, "std::uint16_t", prefix + "Encoded", t.encoded);
            encoding = prefix + "BlockOf, " + prefix + "Encoded, " + hex(t.droppedFirst) + ", " +
                       hex(t.droppedLast);
        }
        const std::string pairs =
            t.pairRow.empty() ? "nullptr, nullptr" : prefix + "PairRow, " + prefix + "Pairs";
        entries.push_back("CodePageTable{" + prefix + "Bytes, " + pairs + ", " +
                          (t.joinsMarks ? "true" : "false") + ", " + encoding + "}");
    }
    out << "\n}  // namespace\n\n"
           "const std::array<CodePageTable, CodePage::kAccepted.size()> kCodePageTables{\n";
    for (const std::string& entry : entries) {
        out << "    " << entry << ",\n";
    }
    out << "};\n\n}  // namespace bintool\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_code_page_tables OUTPUT.cpp\n");
        return 2;
    }
    try {
        std::ostringstream text;
        writeTables(text);
        const std::string partial = std::string(argv[1]) + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << text.str();
            if (!out.flush()) {
                throw std::runtime_error("cannot write " + partial);
            }
        }
        if (std::rename(partial.c_str(), argv[1]) != 0) {
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_code_page_tables: %s\n", e.what());
        return 1;
    }
    return 0;
}
