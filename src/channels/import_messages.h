// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the import shows for states the receiver's own tool never guarded.

#include <cstddef>
#include <string>
#include <string_view>

namespace bintool::import_messages {

std::string tooManySatellites(std::size_t satelliteRows);
std::string cannotCreateErrorLog(std::string_view logPath, std::string_view reason);
std::string cannotWriteErrorLog(std::string_view logPath, std::string_view reason);
std::string errorLogIsWorkbook(std::string_view path);

}  // namespace bintool::import_messages
