// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/model_cells.h"

#include <QCoreApplication>

#include "channels/accepted_values.h"
#include "ui/editor/channel_models.h"

namespace bintool::ui {

// Supplies the texts the channel tables offer for LNB frequencies and DiSEqC ports, and turns a
// port's text back into its number. diseqcLabel is the single source of port names: the choices
// list its results and diseqcNumber compares against them, so both follow the current translation.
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
    // A port above the highest known one shows as its bare number, so the stored value stays
    // visible.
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
        // Spaces around the text and letter case are ignored, so " lnb 2 " gives 2.
        if (text.trimmed().compare(diseqcLabel(port), Qt::CaseInsensitive) == 0) {
            return port;
        }
    }
    return std::nullopt;
}

QString diseqcTip(unsigned port) {
    // One arg() call fills both %1 marks with the port.
    return port == 0 ? QCoreApplication::translate("ChannelCells", "不用 DiSEqC 开关；表格中存为 0")
                     : QCoreApplication::translate("ChannelCells",
                                                   "DiSEqC 开关的第 %1 个端口；表格中存为 %1")
                           .arg(port);
}

}  // namespace bintool::ui
