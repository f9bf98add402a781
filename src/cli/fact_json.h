// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

#include "cli/json_writer.h"
#include "image/image_facts.h"

namespace bintool::cli {

// One named fact as a JSON member: a number, a flag, a text or an array of either.
void writeFact(JsonWriter& w, std::string_view key, const FactValue& value);

// The facts as one JSON object, each under its own name, in their order.
void writeFacts(JsonWriter& w, std::string_view key, const std::vector<Fact>& facts);

}  // namespace bintool::cli
