// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <cstdio>

#include "text/unicode_text.h"

namespace bintool::cli {

// Builds JSON by appending to one string, with a single flag telling whether the next item needs a
// comma. Each member or element passes through key, which calls separate first; opening a bracket
// clears the flag and closing one sets it, so no stack of levels is kept. Callers must therefore
// pair every begin with its end themselves.
std::string jsonEscape(std::string_view raw) {
    // JSON is UTF-8: bytes of a source that are not, show as U+FFFD.
    const std::string text = validUtf8(raw);
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the test for control characters below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// After '{' the first item gets no comma and sets the flag, so the second one does.
void JsonWriter::separate() {
    if (needComma_) {
        out_ += ',';
    }
    needComma_ = true;
}

void JsonWriter::key(std::string_view k) {
    separate();
    // An empty key writes the comma but no name, which is what array elements and the outermost
    // object need.
    if (!k.empty()) {
        out_ += jsonEscape(k) + ':';
    }
}

JsonWriter& JsonWriter::beginObject(std::string_view k) {
    key(k);
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // The closed object is itself an item of its parent, so whatever follows it needs a comma.
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::beginArray(std::string_view k) {
    key(k);
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view k, std::string_view text) {
    key(k);
    out_ += jsonEscape(text);
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view k, std::int64_t number) {
    key(k);
    out_ += std::to_string(number);
    return *this;
}

JsonWriter& JsonWriter::null(std::string_view k) {
    key(k);
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view k, bool flag) {
    key(k);
    out_ += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::element(std::string_view text) {
    return value({}, text);
}
JsonWriter& JsonWriter::element(std::int64_t number) {
    return value({}, number);
}

}  // namespace bintool::cli
