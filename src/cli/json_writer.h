// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bintool::cli {

// A compact JSON object writer: enough for `info --json`, with correct string escaping.
class JsonWriter {
public:
    // Leave the key out for the outermost object or for an object inside an array.
    JsonWriter& beginObject(std::string_view key = {});
    JsonWriter& endObject();
    JsonWriter& beginArray(std::string_view key);
    JsonWriter& endArray();
    JsonWriter& value(std::string_view key, std::string_view text);
    // Without this overload a string literal would be written as true: a pointer converts to bool
    // by a standard conversion, which is preferred to the one that builds a string_view.
    JsonWriter& value(std::string_view key, const char* text) {
        return value(key, std::string_view(text));
    }
    JsonWriter& value(std::string_view key, std::int64_t number);
    JsonWriter& value(std::string_view key, bool flag);
    JsonWriter& null(std::string_view key);
    // Array elements.
    JsonWriter& element(std::string_view text);
    JsonWriter& element(std::int64_t number);
    // Refers to the writer's own buffer, so it is valid only while the writer lives and grows with
    // later calls.
    const std::string& str() const { return out_; }

private:
    void separate();
    void key(std::string_view k);

    std::string out_;
    bool needComma_ = false;
};

// The result includes the surrounding quotes.
std::string jsonEscape(std::string_view text);

}  // namespace bintool::cli
