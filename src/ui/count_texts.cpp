// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/count_texts.h"

#include <QCoreApplication>

namespace bintool::ui {

QString satelliteProgramCounts(qsizetype satellites, qsizetype programs) {
    const int s = static_cast<int>(satellites);
    const int p = static_cast<int>(programs);
    return QCoreApplication::translate("Counts", "%n 卫星", nullptr, s) + QStringLiteral(" / ") +
           QCoreApplication::translate("Counts", "%n 节目", nullptr, p);
}

}  // namespace bintool::ui
