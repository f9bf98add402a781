// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/count_texts.h"

#include <QCoreApplication>
#include <QLocale>

namespace bintool::ui {

// Words list counts and the database's room for display. usedOf pairs an amount with its limit
// through groupedCount, and bindsFirst marks the limit named by room.binding; roomSummary puts
// both limits on one line, roomLines on two. Counts are narrowed to int because translate takes an
// int to choose the plural.
QString satelliteProgramCounts(qsizetype satellites, qsizetype programs) {
    const int s = static_cast<int>(satellites);
    const int p = static_cast<int>(programs);
    return QCoreApplication::translate("Counts", "%n 卫星", nullptr, s) + QStringLiteral(" / ") +
           QCoreApplication::translate("Counts", "%n 节目", nullptr, p);
}

QString groupedCount(qint64 n) {
    return QLocale(QLocale::English).toString(n);
}

namespace {

QString usedOf(std::size_t used, std::size_t limit) {
    return QStringLiteral("%1 / %2").arg(groupedCount(static_cast<qint64>(used)),
                                         groupedCount(static_cast<qint64>(limit)));
}

// The limit that does not bind yields an empty string, so its placeholder simply vanishes from the
// text.
QString bindsFirst(const DatabaseRoom& room, RoomLimit limit) {
    return room.binding == limit ? QCoreApplication::translate("Counts", "（先满）") : QString();
}

}  // namespace

QString roomSummary(const DatabaseRoom& room) {
    // All four values go in with one call: 13 rows of 1499, with rows binding, fill %1 with "13 /
    // 1,499" and %2 with the mark, while %4 becomes empty.
    return QCoreApplication::translate("Counts", "行 %1%2 · 记录 %3%4")
        .arg(usedOf(room.rowsUsed, room.rowLimit), bindsFirst(room, RoomLimit::Rows),
             usedOf(room.recordsUsed, room.recordLimit), bindsFirst(room, RoomLimit::Records));
}

QString roomLines(const DatabaseRoom& room) {
    return QCoreApplication::translate("Counts", "已用 %1 行（导入的行数上限）%2")
               .arg(usedOf(room.rowsUsed, room.rowLimit), bindsFirst(room, RoomLimit::Rows)) +
           u'\n' +
           QCoreApplication::translate("Counts", "已用 %1 记录（%2 个记录位，导入留空 2 个）%3")
               .arg(usedOf(room.recordsUsed, room.recordLimit),
                    groupedCount(static_cast<qint64>(room.slotCount)),
                    bindsFirst(room, RoomLimit::Records));
}

}  // namespace bintool::ui
