// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dropped_file.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "channels/enigma2/enigma2_source.h"
#include "image/flash_image.h"
#include "image/tagged_region.h"
#include "workbook/formats.h"

namespace bintool::ui {

std::optional<QString> droppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    // Exactly one URL is taken, so a drop of several files is refused whole and not cut down to
    // its first.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return std::nullopt;
    }
    return urls.constFirst().toLocalFile();
}

FileRow rowForContent(const QString& path) {
    const QFileInfo info(path);
    // Must precede the isFile test, which would turn a settings folder into Unknown.
    if (isEnigma2Source(QFile::encodeName(path).toStdString())) {
        return FileRow::Workbook;  // a settings folder, its lamedb, or a settings pack
    }
    if (!info.isFile()) {
        return FileRow::Unknown;
    }
    // Length decides before content: a workbook that happens to have an accepted image length is
    // taken as Source.
    if (isAcceptedImageLength(static_cast<std::uint64_t>(info.size()))) {
        return FileRow::Source;
    }
    if (detectWorkbookFormat(QFile::encodeName(path).toStdString()) != WorkbookFormat::Unknown) {
        return FileRow::Workbook;
    }
    QFile file(path);
    char tag = 0;
    // The size test keeps an empty file from seeking to -1; a failed open, seek or read falls
    // through to Unknown.
    if (info.size() > 0 && file.open(QIODevice::ReadOnly) && file.seek(info.size() - 1) &&
        file.getChar(&tag)) {
        // Where char is signed, a byte of 0xF0 reads as -16; the cast restores 240.
        if (static_cast<std::uint8_t>(tag) == kLogoFile.tag) {
            return FileRow::Logo;
        }
        if (static_cast<std::uint8_t>(tag) == kFontFile.tag) {
            return FileRow::Font;
        }
    }
    return FileRow::Unknown;
}

}  // namespace bintool::ui
