// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/model_cells.h"

#include <QCoreApplication>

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

QString diseqcLabel(unsigned port) {
    if (port == 0) {
        return QCoreApplication::translate("ChannelCells", "无");
    }
    return port <= kMaxDiseqc ? QStringLiteral("LNB %1").arg(port) : QString::number(port);
}

QStringList diseqcChoices() {
    QStringList out;
    for (unsigned port = 0; port <= kMaxDiseqc; ++port) {
        out << diseqcLabel(port);
    }
    return out;
}

std::optional<unsigned> diseqcNumber(const QString& text) {
    for (unsigned port = 0; port <= kMaxDiseqc; ++port) {
        if (text.trimmed().compare(diseqcLabel(port), Qt::CaseInsensitive) == 0) {
            return port;
        }
    }
    return std::nullopt;
}

QString diseqcTip(unsigned port) {
    return port == 0 ? QCoreApplication::translate("ChannelCells", "不用 DiSEqC 开关；表格中存为 0")
                     : QCoreApplication::translate("ChannelCells",
                                                   "DiSEqC 开关的第 %1 个端口；表格中存为 %1")
                           .arg(port);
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
