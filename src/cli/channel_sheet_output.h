// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An image's channel list written as a sheet: the format chosen for a file, and what the user
// is told about the list, the same for every command that writes one.

#include <string>
#include <vector>

#include "channels/channel_list.h"
#include "channels/readback/export_channels.h"
#include "workbook/formats.h"

namespace bintool::cli {

// `format` ("csv", "xlsx" or "ods") wins; otherwise the path's extension; CSV without a path.
// Unknown for any other name.
WorkbookFormat chosenSheetFormat(const std::string& format, const std::string& path);

// The decoder's warnings, then each row an import would not give back byte for byte.
std::vector<std::string> exportWarnings(const ChannelList& list, const ChannelExport& exported);

}  // namespace bintool::cli
