// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/round_trip_texts.h"

#include <QCoreApplication>

namespace bintool::ui {
namespace {

// Words each refusal to read a sheet back as a Chinese sentence, filled in with the numbers
// carried by the reason. reasonText picks the wording by kind; roundTripText, the entry point,
// decides how many reasons are told and whether a row number goes in front. Texts about the whole
// sheet end in their own full stop, while those about one row have none, because roundTripText
// joins them and closes the sentence itself. A new kind needs the form that fits its use.
QString reasonText(const RoundTripReason& r) {
    switch (r.kind) {
        case RoundTrip::CarriedLnb:
            return QCoreApplication::translate("RoundTrip",
                                               "节目带有本振频率1 %1，导入不接受卫星行中的这个值")
                .arg(r.value);
        case RoundTrip::CarriedDiseqc:
            return QCoreApplication::translate("RoundTrip", "节目带有 DiSEqC %1，导入不接受这个值")
                .arg(r.value);
        case RoundTrip::Longitude:
            return QCoreApplication::translate("RoundTrip", "经度 %1 大于 3600").arg(r.value);
        case RoundTrip::Lnb:
            return QCoreApplication::translate("RoundTrip", "本振频率 %1 不是导入接受的值")
                .arg(r.value);
        case RoundTrip::Diseqc:
            return QCoreApplication::translate("RoundTrip", "DiSEqC %1 大于 4").arg(r.value);
        case RoundTrip::GroupCount:
            return QCoreApplication::translate("RoundTrip", "节目数 %1 会变成 %2")
                .arg(r.value)
                .arg(r.becomes);
        case RoundTrip::UnwrittenBits:
            return QCoreApplication::translate("RoundTrip", "记录中有导入从不写入的位或字节");
        case RoundTrip::EmptyName:
            return QCoreApplication::translate("RoundTrip", "空名称会让导入在此结束");
        case RoundTrip::NameMakesSatellite:
            return QCoreApplication::translate("RoundTrip", "以“#”开头的名称会成为卫星行");
        case RoundTrip::NameNotInCodePage:
            return QCoreApplication::translate("RoundTrip", "名称不是有效的代码页 %1 文本")
                .arg(r.value);
        case RoundTrip::Fre:
            return QCoreApplication::translate("RoundTrip", "频率 %1 不在 3000 至 13450 之内")
                .arg(r.value);
        case RoundTrip::SymbolRate:
            return QCoreApplication::translate("RoundTrip", "符号率 %1 不在 1 至 45000 之内")
                .arg(r.value);
        case RoundTrip::LoadsFlat:
            return QCoreApplication::translate(
                "RoundTrip",
                "此映像按平铺格式加载，所以导入会写入平铺记录，而此映像存的是分组记录。");
        case RoundTrip::CountsDiffer:
            // Each arg() fills the lowest marker still open, so the order of the calls must follow
            // %1 to %4: the image's satellites and programs first, then the table's.
            return QCoreApplication::translate(
                       "RoundTrip",
                       "映像记有 %1 个卫星和 %2 个节目，表格中有 %3 个卫星和 %4 个节目。")
                .arg(r.value)
                .arg(r.programs)
                .arg(r.becomes)
                .arg(r.programsBecome);
        case RoundTrip::TooManyRows:
            return QCoreApplication::translate("RoundTrip",
                                               "表格有 %1 个数据行；导入最多接受 1499 行。")
                .arg(r.value);
        case RoundTrip::TooManySatelliteRows:
            return QCoreApplication::translate("RoundTrip",
                                               "表格有 %1 个卫星行；导入最多接受 100 行。")
                .arg(r.value);
        case RoundTrip::NoFreeSlots:
            return QCoreApplication::translate("RoundTrip",
                                               "%1 条记录留下的空位少于导入保留的两个。")
                .arg(r.value);
    }
    // Reached only by a kind without a case above; it gives a null string, not a wrong sentence.
    return {};
}

}  // namespace

QString roundTripText(const RoundTripNote& note) {
    // Row 0 marks a note on the whole sheet: its first reason stands alone, and a note without
    // reasons gives a null string.
    if (note.row == 0) {
        return note.reasons.empty() ? QString() : reasonText(note.reasons.front());
    }
    QStringList reasons;
    for (const RoundTripReason& r : note.reasons) {
        reasons << reasonText(r);
    }
    // Row 12 with a DiSEqC of 7 reads “第 12 行：DiSEqC 7 大于 4。”; further reasons follow after “；”.
    return QCoreApplication::translate("RoundTrip", "第 %1 行：%2。")
        .arg(note.row)
        .arg(reasons.join(QCoreApplication::translate("RoundTrip", "；")));
}

}  // namespace bintool::ui
