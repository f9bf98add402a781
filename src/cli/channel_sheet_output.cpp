// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/channel_sheet_output.h"

#include <cctype>

namespace bintool::cli {

// Settles which sheet format a command writes and gathers what it tells the user about the list. A
// format given by name is compared exactly as it stands, while an extension is lower-cased first,
// so out.XLSX gives Xlsx. A path without a dot leaves the name empty and ends as Unknown.
WorkbookFormat chosenSheetFormat(const std::string& format, const std::string& path) {
    std::string name = format;
    if (name.empty()) {
        const auto dot = path.rfind('.');
        // The last dot of the whole path counts, so lists.d/out gives "d/out", which is Unknown.
        name = path.empty() ? "csv" : dot == std::string::npos ? "" : path.substr(dot + 1);
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    if (name == "csv") {
        return WorkbookFormat::Csv;
    }
    if (name == "xlsx") {
        return WorkbookFormat::Xlsx;
    }
    if (name == "ods") {
        return WorkbookFormat::Ods;
    }
    return WorkbookFormat::Unknown;
}

std::vector<std::string> exportWarnings(const ChannelList& list, const ChannelExport& exported) {
    std::vector<std::string> warnings;
    for (const ListWarning& w : list.warnings) {
        warnings.push_back(w.text());
    }
    for (const RoundTripNote& note : exported.notRoundTripping) {
        warnings.push_back("Will not round trip: " + note.text());
    }
    return warnings;
}

}  // namespace bintool::cli
