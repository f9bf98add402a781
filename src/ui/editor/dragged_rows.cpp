// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/dragged_rows.h"

#include <QCoreApplication>

#include "channels/edit/program_clipboard.h"
#include "channels/edit/satellite_clipboard.h"
#include "ui/editor/channel_document.h"

namespace bintool::ui {
namespace {

// Packs channel rows into mime data and reads them back on a drop. A drag from an edited document
// carries two forms: its program indices, prefixed with a mark of the owning document, and the
// same programs as sheet text. On a drop, draggedPrograms accepts the indices only when the mark
// matches the receiving document, and droppedRows offers the text otherwise. Drags of a list that
// is not edited carry the text alone.
constexpr const char* kProgramsMimeType = "application/x-velmor-bintool-programs";
constexpr const char* kProgramRowsMimeType = "application/x-velmor-bintool-program-rows";
constexpr const char* kSatelliteRowsMimeType = "application/x-velmor-bintool-satellite-rows";

// Which list the indices belong to: this process's document at this address.
QByteArray ownerOf(const ChannelDocument& document) {
    // The mark has the form "pid:address", both in decimal. It holds no space, so splitting at
    // spaces leaves it whole as the first word.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(&document));
}

// The same UTF-8 bytes are stored twice: under the private type, which tells a drop whether they
// are programs or satellites, and as plain text for other applications.
std::unique_ptr<QMimeData> rowsDrag(const char* type, const std::string& rows) {
    auto data = std::make_unique<QMimeData>();
    const QByteArray bytes = QByteArray::fromStdString(rows);
    data->setData(QString::fromLatin1(type), bytes);
    data->setText(QString::fromUtf8(bytes));
    return data;
}

}  // namespace

std::unique_ptr<QMimeData> programRowsDrag(const ChannelList& list,
                                           const std::vector<std::size_t>& programs) {
    return rowsDrag(kProgramRowsMimeType, programRowsText(list, programs));
}

std::unique_ptr<QMimeData> satelliteRowsDrag(const ChannelList& list,
                                             const std::vector<std::size_t>& satellites) {
    return rowsDrag(kSatelliteRowsMimeType, satelliteRowsText(list, satellites));
}

std::unique_ptr<QMimeData> programsDrag(const ChannelDocument& document,
                                        const std::vector<std::size_t>& programs) {
    // Starts from the rows form, so that a list which cannot use the indices still finds the text.
    auto data = programRowsDrag(document.list(), programs);
    QByteArray indices = ownerOf(document);
    for (const std::size_t p : programs) {
        // For programs 3 and 8 the data ends up as "pid:address 3 8".
        indices += ' ' + QByteArray::number(static_cast<qulonglong>(p));
    }
    data->setData(QString::fromLatin1(kProgramsMimeType), indices);
    return data;
}

std::vector<std::size_t> draggedPrograms(const QMimeData* data, const ChannelDocument& document) {
    std::vector<std::size_t> out;
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kProgramsMimeType))) {
        return out;
    }
    const QList<QByteArray> words = data->data(QString::fromLatin1(kProgramsMimeType)).split(' ');
    // The indices count only in the list they came from, so a foreign mark ends the reading before
    // a number is parsed.
    if (words.empty() || words.front() != ownerOf(document)) {
        return out;
    }
    const std::size_t count = document.list().programs.size();
    for (qsizetype i = 1; i < words.size(); ++i) {
        bool ok = false;
        const qulonglong p = words[i].toULongLong(&ok);
        // One bad index discards the whole drag rather than moving part of it: with 5 programs, "2
        // 9" gives none, not 2.
        if (!ok || p >= count) {  // not what this list holds now
            return {};
        }
        out.push_back(static_cast<std::size_t>(p));
    }
    return out;
}

DroppedRows droppedRows(const QMimeData* data, const ChannelDocument& document) {
    // A drag from programsDrag carries program rows too, so without this test a move within the
    // document would also be offered as rows to import.
    if (data == nullptr || !draggedPrograms(data, document).empty()) {
        return {};
    }
    // Program rows are looked for first, so data holding both types is taken as programs.
    for (const auto& [type, kind] : {std::pair{kProgramRowsMimeType, DroppedRows::Kind::Programs},
                                     {kSatelliteRowsMimeType, DroppedRows::Kind::Satellites}}) {
        if (data->hasFormat(QString::fromLatin1(type))) {
            return {kind, QString::fromUtf8(data->data(QString::fromLatin1(type)))};
        }
    }
    return {};
}

QStringList rowMimeTypes() {
    return {QString::fromLatin1(kProgramsMimeType), QString::fromLatin1(kProgramRowsMimeType),
            QString::fromLatin1(kSatelliteRowsMimeType)};
}

}  // namespace bintool::ui
