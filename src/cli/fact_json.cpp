// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/fact_json.h"

namespace bintool::cli {

// Turns typed facts into JSON members by way of a JsonWriter. writeFact lets std::visit pick the
// overload for the type the variant holds, and the vector overloads write an array element by
// element, so an empty vector becomes []. writeFacts puts a run of such members inside one object.
void writeFact(JsonWriter& w, std::string_view key, const FactValue& value) {
    struct {
        JsonWriter& w;
        std::string_view key;
        void operator()(bool v) const { w.value(key, v); }
        void operator()(std::int64_t v) const { w.value(key, v); }
        void operator()(const std::string& v) const { w.value(key, v); }
        void operator()(const std::vector<std::int64_t>& v) const {
            w.beginArray(key);
            for (const auto n : v) {
                w.element(n);
            }
            w.endArray();
        }
        void operator()(const std::vector<std::string>& v) const {
            w.beginArray(key);
            for (const auto& s : v) {
                w.element(s);
            }
            w.endArray();
        }
    } visit{w, key};
    std::visit(visit, value);
}

void writeFacts(JsonWriter& w, std::string_view key, const std::vector<Fact>& facts) {
    // An empty key opens an object without a name, as a top-level one needs. Facts that share a
    // name are each written; nothing here merges them.
    w.beginObject(key);
    for (const Fact& fact : facts) {
        writeFact(w, fact.name, fact.value);
    }
    w.endObject();
}

}  // namespace bintool::cli
