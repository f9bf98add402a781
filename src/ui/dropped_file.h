// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files dropped on the main window: which one, and which row of the window it belongs to.

#include <QString>
#include <optional>

class QMimeData;

namespace bintool::ui {

enum class FileRow { Source, Logo, Font, Workbook, Unknown };

// The one local file dropped; nothing for several files, folders' contents or other data.
std::optional<QString> droppedFile(const QMimeData& data);

// A drop on the window as a whole: an image by its length, a workbook by its signature, a
// logo or font file by its last byte's tag.
FileRow rowForContent(const QString& path);

}  // namespace bintool::ui
