// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/warning_texts.h"

#include <QCoreApplication>

namespace bintool::ui {
namespace {

// Turns a warning from the channel list decoder into one sentence for the user. warningText picks
// the sentence by the warning's kind, and itemText supplies the numbered satellite or program
// where a single record is meant. The kind decides which fields are read: none, count and limit,
// or item and number. These are free functions without a tr() of their own, so each text is looked
// up under the shared context ListWarnings.
QString itemText(ListItem item, std::size_t number) {
    return item == ListItem::Satellite
               ? QCoreApplication::translate("ListWarnings", "卫星 %1").arg(number)
               : QCoreApplication::translate("ListWarnings", "节目 %1").arg(number);
}

}  // namespace

QString warningText(const ListWarning& w) {
    switch (w.kind) {
        case ListWarningKind::RegionOutside:
            return QCoreApplication::translate("ListWarnings",
                                               "频道数据库区域位于映像之外；无法读取任何记录。");
        case ListWarningKind::ReadAsGrouped:
            return QCoreApplication::translate(
                "ListWarnings",
                "卫星数为 0，但节目记录是分组格式（没有卫星行的分组导入）；按分组记录读取。");
        case ListWarningKind::CountBeyondRoom:
            // Each arg() fills every place with the lowest number left. A count of 500 and a limit
            // of 400 put 500 in %1, then 400 in both places marked %2, so count must come first.
            return (w.item == ListItem::Satellite
                        ? QCoreApplication::translate(
                              "ListWarnings",
                              "设置块记有 %1 个卫星，但区域只容得下 %2 个；读取了 %2 个。")
                        : QCoreApplication::translate(
                              "ListWarnings",
                              "设置块记有 %1 个节目，但区域只容得下 %2 个；读取了 %2 个。"))
                .arg(w.count)
                .arg(w.limit);
        case ListWarningKind::GroupCountsExceed:
            return QCoreApplication::translate("ListWarnings",
                                               "各卫星的节目数合计 %1 个，但设置块记有 %2 个节目。")
                .arg(w.count)
                .arg(w.limit);
        case ListWarningKind::EmptyRecord:
            return QCoreApplication::translate("ListWarnings", "%1：记录为空（所有字节都是 255）。")
                .arg(itemText(w.item, w.number));
        case ListWarningKind::NameNotInCodePage:
            return QCoreApplication::translate(
                       "ListWarnings",
                       "%1：名称不是有效的代码页 %2 文本；无法读取的字节显示为 \uFFFD。")
                .arg(itemText(w.item, w.number))
                .arg(w.codePage);
    }
    // The switch has no default; a kind without a case ends here with an empty string.
    return {};
}

}  // namespace bintool::ui
