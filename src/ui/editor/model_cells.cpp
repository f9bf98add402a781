// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/model_cells.h"

#include "channels/accepted_values.h"
#include "ui/editor/channel_models.h"

namespace bintool::ui {

QStringList lnbChoices() {
    QStringList out;
    for (const unsigned lnb : kLnbFrequencies) {
        out << QString::number(lnb);
    }
    return out;
}

QStringList diseqcChoices() {
    QStringList out;
    for (unsigned port = 0; port <= kMaxDiseqc; ++port) {
        out << QString::number(port);
    }
    return out;
}

QByteArray encodePrograms(const std::vector<std::size_t>& programs) {
    QByteArray bytes;
    for (const std::size_t p : programs) {
        bytes += QByteArray::number(static_cast<qulonglong>(p)) + ' ';
    }
    return bytes;
}

std::vector<std::size_t> draggedPrograms(const QMimeData* data) {
    std::vector<std::size_t> out;
    if (data == nullptr || !data->hasFormat(kProgramsMimeType)) {
        return out;
    }
    for (const QByteArray& word : data->data(kProgramsMimeType).split(' ')) {
        bool ok = false;
        const qulonglong p = word.toULongLong(&ok);
        if (ok) {
            out.push_back(static_cast<std::size_t>(p));
        }
    }
    return out;
}

}  // namespace bintool::ui
