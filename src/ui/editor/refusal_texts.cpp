// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/refusal_texts.h"

#include <QCoreApplication>

#include "channels/accepted_values.h"
#include "channels/channel_fields.h"
#include "ui/editor/channel_models.h"

namespace bintool::ui {
namespace {

// Turns a refusal of the core into one translated sentence. refusalText is the centre: sentence
// picks the words for the reason, with columnOf and ruleText supplying the column header and the
// accepted values, and the row is put in front when both its number and field are known.
// takenRowsRefusal and takenCellsRefused cover rows brought in from elsewhere, where the words
// depend on the origin. The functions keep no state, and column names come from the table models,
// so messages and headers agree.
QString columnOf(const ListField& field) {
    struct Column {
        QString operator()(SatelliteField f) const {
            // Satellite fields follow the name column in order, hence the plus one. Program fields
            // cannot be counted that way, as the Number column stands among them, so they go
            // through ProgramModel::columnOf.
            return SatelliteModel::columnName(static_cast<int>(f) + 1);
        }
        QString operator()(ProgramField f) const {
            return ProgramModel::columnName(ProgramModel::columnOf(f));
        }
        QString operator()(NameOf n) const {
            return n == NameOf::Satellite ? SatelliteModel::columnName(SatelliteModel::Name)
                                          : ProgramModel::columnName(ProgramModel::Name);
        }
    };
    // Visiting needs an overload for each alternative of ListField, so a new kind of field fails
    // to compile until it gets its column here.
    return std::visit(Column{}, field);
}

QString ruleText(const ValueRule& r) {
    switch (r.kind) {
        case RuleKind::Lnb: {
            QStringList values;
            for (const unsigned lnb : kLnbFrequencies) {
                values << QString::number(lnb);
            }
            // The last value is taken off so that it can follow "或" while the others are joined by
            // "、": a, b and c read "a、b 或 c". The list of frequencies must not be empty.
            const QString last = values.takeLast();
            return QCoreApplication::translate("Refusals", "%1 或 %2")
                .arg(values.join(QCoreApplication::translate("Refusals", "、")), last);
        }
        case RuleKind::Polar:
            return QCoreApplication::translate("Refusals", "%1 或 %2")
                .arg(QStringLiteral("H"), QStringLiteral("V"));
        case RuleKind::Range:
            break;
    }
    // A range ending at 1 reads as a choice, "0 或 1", without looking at its lower end. Other
    // ranges name both ends, so 1 and 5 give "1 至 5".
    if (r.high == 1) {
        return QCoreApplication::translate("Refusals", "%1 或 %2").arg(0).arg(1);
    }
    return QCoreApplication::translate("Refusals", "%1 至 %2").arg(r.low).arg(r.high);
}

// A Flat satellite row's values as its columns show them: "本振 10600 MHz，DiSEqC LNB 2，22K 开".
QString satelliteValues(const CurrentSatellite& values) {
    // Port 0 means that no port is chosen and reads "无"; port 2 reads "LNB 2".
    const QString port = values.diseqc == 0 ? QCoreApplication::translate("Refusals", "无")
                                            : QStringLiteral("LNB %1").arg(values.diseqc);
    return QCoreApplication::translate("Refusals", "本振 %1 MHz，DiSEqC %2，22K %3")
        .arg(values.localFre1)
        .arg(port, values.tone22K != 0 ? QCoreApplication::translate("Refusals", "开")
                                       : QCoreApplication::translate("Refusals", "关"));
}

QString sentence(const ListRefusal& r) {
    // Stays empty when the refusal names no field. Reasons whose sentence begins with the column
    // count on the field being set, or the text would start with a bare colon.
    const QString column = r.field ? columnOf(*r.field) : QString();
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a reason is added. The empty return behind the switch catches values outside the
    // enumeration.
    switch (r.reason) {
        case RefusalReason::None:
            return {};
        case RefusalReason::NothingChanges:
            return QCoreApplication::translate("Refusals", "没有变化。");
        case RefusalReason::NoSuchSatellite:
            // The number is part of these sentences already. They count on coming without a field,
            // as refusalText would otherwise put the same number in front once more.
            return QCoreApplication::translate("Refusals", "没有第 %1 个卫星。").arg(r.number);
        case RefusalReason::NoSuchProgram:
            return QCoreApplication::translate("Refusals", "没有第 %1 个节目。").arg(r.number);
        case RefusalReason::NoProgramSelected:
            return QCoreApplication::translate("Refusals", "没有选中节目。");
        case RefusalReason::NoProgramGiven:
            return QCoreApplication::translate("Refusals", "没有要加入的节目。");
        case RefusalReason::FlatHasNoSatellites:
            return QCoreApplication::translate("Refusals", "这个映像的数据库没有卫星表。");
        case RefusalReason::GroupedCarriesNoValues:
            return QCoreApplication::translate("Refusals",
                                               "这个映像的数据库有卫星表，节目不带卫星参数。");
        case RefusalReason::Value:
            return QCoreApplication::translate("Refusals", "%1：%2").arg(column, ruleText(r.rule));
        case RefusalReason::NameCharacters:
            return QCoreApplication::translate("Refusals", "%1：含有代码页 %2 无法表示的字符")
                .arg(column)
                .arg(r.codePage);
        case RefusalReason::NameTooLong:
            // Each arg call fills the lowest marker left, not the next one in the text. The limit
            // therefore goes in before the code page although it is read after it: limit 20 and
            // code page 936 give "在代码页 936 中最多 20 字节".
            return QCoreApplication::translate("Refusals", "%1：在代码页 %3 中最多 %2 字节")
                .arg(column)
                .arg(r.limit)
                .arg(r.codePage);
        case RefusalReason::NameEmpty:
            return QCoreApplication::translate("Refusals", "%1：空名称会结束表格").arg(column);
        case RefusalReason::NameMakesSatelliteRow:
            return QCoreApplication::translate("Refusals", "%1：以“#”开头的名称会成为卫星行")
                .arg(column);
        case RefusalReason::TooManyRows:
            return QCoreApplication::translate("Refusals",
                                               "表格将有 %1 个数据行；导入最多接受 %2 行。")
                .arg(r.count)
                .arg(r.limit);
        case RefusalReason::TooManySatelliteRows:
            return QCoreApplication::translate("Refusals",
                                               "表格将有 %1 个卫星行；导入最多接受 %2 个。")
                .arg(r.count)
                .arg(r.limit);
        case RefusalReason::TooManyRecords:
            return QCoreApplication::translate(
                       "Refusals", "%1 条记录放不进数据库区的 %2 个记录位（导入须留空其中 2 个）。")
                .arg(r.count)
                .arg(r.limit);
        case RefusalReason::UncarriedBehindCarried:
            return QCoreApplication::translate("Refusals",
                                               "不带卫星参数的节目必须排在其他所有节目之前。");
        case RefusalReason::ClipboardEmpty:
            return QCoreApplication::translate("Refusals", "剪贴板中没有行。");
        case RefusalReason::ClipboardTooManyRows:
            return QCoreApplication::translate("Refusals", "剪贴板中有 %1 行；导入最多接受 %2 行。")
                .arg(r.count)
                .arg(r.limit);
        case RefusalReason::ClipboardSatelliteRow:
            return QCoreApplication::translate("Refusals", "第 %1 行是卫星行；只能粘贴节目行。")
                .arg(r.number);
        case RefusalReason::LayoutDiffers:
            return QCoreApplication::translate("Refusals",
                                               "频道列表与已加载映像的数据库布局不同。");
        case RefusalReason::NoSatelliteLeft:
            return QCoreApplication::translate("Refusals", "没有留下的卫星可以接收这些节目。");
        case RefusalReason::MoveNeedsSatelliteRow:
            // The satellite values are a finished sentence part put in first, followed by the row
            // count for %2 and the limit for %3; the order of the calls must follow the marker
            // numbers.
            return QCoreApplication::translate(
                       "Refusals",
                       "这样移动，卫星参数为（%1）的节目前要新起一个卫星行，表格将有 %2 个数据行；"
                       "导入最多接受 %3 行。在卫星参数相同的节目之间移动不需要新行。")
                .arg(satelliteValues(r.values))
                .arg(r.count)
                .arg(r.limit);
    }
    return {};
}

bool namesASatellite(const ListField& field) {
    // A satellite is meant either by one of its fields or by its name. The second test compares
    // the variant as a whole, so a program's name does not match.
    return std::holds_alternative<SatelliteField>(field) || field == ListField{NameOf::Satellite};
}

}  // namespace

QString refusalText(const ListRefusal& refusal) {
    const QString text = sentence(refusal);
    // A row is named only when its number is known, 0 standing for none, and a field tells whether
    // it is a satellite or a program. A bad polarisation in program 3 reads "节目 3：极化：H 或 V".
    if (refusal.number == 0 || !refusal.field) {
        return text;
    }
    // Number and text go in with a single arg call, so a percent marker that happened to be in the
    // text would not be filled by mistake.
    return namesASatellite(*refusal.field) ? QCoreApplication::translate("Refusals", "卫星 %1：%2")
                                                 .arg(QString::number(refusal.number), text)
                                           : QCoreApplication::translate("Refusals", "节目 %1：%2")
                                                 .arg(QString::number(refusal.number), text);
}

QString takenRowsRefusal(RowsFrom from, const ListRefusal& refusal) {
    // The general sentence for too many rows speaks of the clipboard, which would be wrong for
    // rows chosen in a source list. Other reasons and origins keep the general words.
    if (from != RowsFrom::SourceList || refusal.reason != RefusalReason::ClipboardTooManyRows) {
        return refusalText(refusal);
    }
    return QCoreApplication::translate("Refusals",
                                       "来源列表中选了 %1 行；列表最多 %2 行，什么也没有加入。")
        .arg(refusal.count)
        .arg(refusal.limit);
}

QString takenCellsRefused(RowsFrom from, std::size_t cells, bool satellites) {
    // The %n marker takes an int, which also lets a translation choose its plural form. Without a
    // loaded translation the number is still put in.
    const int n = static_cast<int>(cells);
    switch (from) {
        case RowsFrom::SourceList:
            return satellites ? QCoreApplication::translate(
                                    "Refusals",
                                    "从来源列表取的行中有 %n 个单元格不被接受，未加入任何卫星。",
                                    nullptr, n)
                              : QCoreApplication::translate(
                                    "Refusals",
                                    "从来源列表取的行中有 %n 个单元格不被接受，未加入任何节目。",
                                    nullptr, n);
        case RowsFrom::Drag:
            return satellites
                       ? QCoreApplication::translate(
                             "Refusals", "拖入的行中有 %n 个单元格不被接受，未插入任何卫星。",
                             nullptr, n)
                       : QCoreApplication::translate(
                             "Refusals", "拖入的行中有 %n 个单元格不被接受，未插入任何节目。",
                             nullptr, n);
        // Clipboard leaves the switch for the sentences at the end, which also give an origin
        // without a case of its own something to return.
        case RowsFrom::Clipboard:
            break;
    }
    return satellites
               ? QCoreApplication::translate(
                     "Refusals", "粘贴的行中有 %n 个单元格不被接受，未插入任何卫星。", nullptr, n)
               : QCoreApplication::translate(
                     "Refusals", "粘贴的行中有 %n 个单元格不被接受，未插入任何节目。", nullptr, n);
}

}  // namespace bintool::ui
