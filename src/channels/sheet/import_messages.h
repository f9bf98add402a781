// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Texts the import shows for states the receiver's own tool never guarded.

#include <cstddef>
#include <string>
#include <string_view>

#include "text/file_reason.h"
#include "text/outcome.h"

namespace bintool::import_messages {

Message tooManySatellites(std::size_t satelliteRows);
Message cannotCreateErrorLog(std::string_view logPath, const FileReason& reason);
Message cannotWriteErrorLog(std::string_view logPath, const FileReason& reason);
Message errorLogIsWorkbook(std::string_view path);

}  // namespace bintool::import_messages
