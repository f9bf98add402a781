// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of an .xlsx sheet, each kept once in xl/sharedStrings.xml and named by its index,
// as Excel writes them.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workbook/xml_part.h"

namespace bintool {

class SharedStrings {
public:
    // The index of `text`, added at the end on its first use.
    std::size_t index(std::string_view text);
    // The whole part, every text escaped so that it reads back as given.
    void write(XmlPart& part) const;

private:
    std::unordered_map<std::string, std::size_t> indexes_;
    std::vector<const std::string*> texts_;  // keys of indexes_, by index
    std::size_t uses_ = 0;
};

}  // namespace bintool
