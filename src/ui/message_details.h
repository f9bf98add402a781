// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window adds below the receiver tools' classic messages, in its own language: the
// file written, the rows imported, a list or a file against its room, and what stayed as it
// was. The classic texts themselves stay as every tool shows them.

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>

#include "channels/edit/list_limits.h"
#include "image/tagged_region.h"

namespace bintool {
struct ImportResult;
}

namespace bintool::ui {

class MessageDetails {
    Q_DECLARE_TR_FUNCTIONS(MessageDetails)

public:
    static QString written(const QString& path, std::uint64_t length);
    // A refused image: its length against the two an image has, and what is still loaded.
    static QString refusedImage(const QString& path, std::uint64_t length, const QString& loaded);
    // A refused logo or font: its tag, or its size (tag included) against the region's.
    static QString refusedPart(const TaggedFileKind& kind, const QString& path,
                               const TaggedFile& part, std::uint32_t regionSize);
    // After an import: the rows it took and the room the list now takes.
    static QString imported(const ImportResult& result, const DatabaseRoom& room);
    // An import refused as too large: the list's rows against the row limit or the region.
    static QString tooLargeList(const ImportResult& result, DatabaseLayout layout,
                                std::uint32_t slots);
    static QString databaseUnchanged();
    static QString regionUnchanged(const TaggedFileKind& kind);
    // The tool tip of a logo or font size field: the region, and the part placed in it, if any.
    static QString regionSizeTip(const TaggedFileKind& kind, std::int32_t regionSize,
                                 std::optional<std::uint64_t> placedBytes);
};

}  // namespace bintool::ui
