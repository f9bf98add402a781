// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/enigma2_texts.h"

#include <QCoreApplication>

namespace bintool::ui {
namespace {

// Turns the structured notes of an Enigma2 import into sentences in the window's language.
// enigma2NoteText() chooses the sentence by the note's kind and leaves the longer ones to
// summary(), leftOut() and lineProblem(), which return text and keep no state. The texts are
// looked up in the one translation context "Enigma2Notes", named explicitly because free functions
// have no tr() of their own.
QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Gives a noun phrase without punctuation, because it is put into the middle of the sentences of
// both summary() and leftOut().
QString leftOutName(Enigma2LeftOut reason) {
    switch (reason) {
        case Enigma2LeftOut::UnknownBouquetEntries:
            return QCoreApplication::translate("Enigma2Notes",
                                               "节目组中不指向列表中任何服务的条目");
        case Enigma2LeftOut::BouquetMarkers:
            return QCoreApplication::translate("Enigma2Notes", "节目组中的标记或流条目");
        case Enigma2LeftOut::NotOnSatellite:
            return QCoreApplication::translate("Enigma2Notes", "不在卫星上的服务");
        case Enigma2LeftOut::OtherTypes:
            return QCoreApplication::translate("Enigma2Notes", "其他类型的服务");
        case Enigma2LeftOut::NoTransponder:
            return QCoreApplication::translate("Enigma2Notes", "所在转发器不在列表中的服务");
        // Leaves the switch for the shared return below, which also gives a text for a value
        // outside the enumeration.
        case Enigma2LeftOut::RefusedValues:
            break;
    }
    return QCoreApplication::translate("Enigma2Notes", "导入不接受其数值的服务");
}

// An empty result means that no particular value was refused; leftOut() tests for that to choose
// its sentence. `value` is used only for frequency and symbol rate: Frequency with 2500 gives "频率
// 2500 MHz 不在 3000 至 13450 之间".
QString refusedValue(Enigma2Refused refused, unsigned value) {
    switch (refused) {
        case Enigma2Refused::None:
            break;
        case Enigma2Refused::NoName:
            return QCoreApplication::translate("Enigma2Notes", "没有名称");
        case Enigma2Refused::NameStartsWithHash:
            return QCoreApplication::translate("Enigma2Notes", "名称以“#”开头");
        case Enigma2Refused::Frequency:
            return QCoreApplication::translate("Enigma2Notes",
                                               "频率 %1 MHz 不在 3000 至 13450 之间")
                .arg(value);
        case Enigma2Refused::SymbolRate:
            return QCoreApplication::translate("Enigma2Notes", "符号率 %1 不在 1 至 45000 之间")
                .arg(value);
        // Names only the limit and ignores `value`.
        case Enigma2Refused::PidAbove8191:
            return QCoreApplication::translate("Enigma2Notes", "有 PID 大于 8191");
    }
    return {};
}

QString lineProblem(Enigma2LineProblem problem, const QString& item) {
    switch (problem) {
        case Enigma2LineProblem::NoCachedValue:
            return QCoreApplication::translate("Enigma2Notes", "“%1”不是缓存值；已忽略").arg(item);
        case Enigma2LineProblem::NoSection:
            return QCoreApplication::translate("Enigma2Notes", "“%1”不是段落；已跳过").arg(item);
        case Enigma2LineProblem::MalformedTransponder:
            return QCoreApplication::translate("Enigma2Notes", "格式有误的转发器；已跳过");
        case Enigma2LineProblem::MalformedService:
            return QCoreApplication::translate("Enigma2Notes", "格式有误的服务；已跳过");
        case Enigma2LineProblem::NeitherTransponderNorService:
            return QCoreApplication::translate("Enigma2Notes", "既不是转发器也不是服务；已跳过");
        // From here on the clauses do not say that the line was skipped: the IndexLine sentence
        // adds that itself, whereas the LamedbLine sentence relies on the clauses above to say it.
        case Enigma2LineProblem::NoServiceReference:
            return QCoreApplication::translate("Enigma2Notes", "不是服务引用");
        case Enigma2LineProblem::FromBouquetUnquoted:
            return QCoreApplication::translate("Enigma2Notes",
                                               "它的 FROM BOUQUET 没有用双引号给出文件名");
        case Enigma2LineProblem::NamesNoFile:
            return QCoreApplication::translate("Enigma2Notes", "没有给出文件名");
        case Enigma2LineProblem::NoUserbouquetFile:
            break;
    }
    return QCoreApplication::translate("Enigma2Notes", "“%1”不是 userbouquet 文件").arg(item);
}

QString summary(const Enigma2Note& n) {
    // Left without its full stop, so that the loop can append clauses. Two satellites, 40 programs
    // and three services under NotOnSatellite give "Enigma2 来源：已导入 2 个卫星和 40 个节目；3 个不在卫星上的服务未导入。".
    QString text =
        QCoreApplication::translate("Enigma2Notes", "Enigma2 来源：已导入 %1 个卫星和 %2 个节目")
            .arg(n.satellites)
            .arg(n.programs);
    // One clause for each entry, in the order the note holds them; with no entries the sentence
    // ends right after the program count.
    for (const auto& [reason, count] : n.leftOutCounts) {
        text += QCoreApplication::translate("Enigma2Notes", "；%1 个%2未导入")
                    .arg(count)
                    .arg(leftOutName(reason));
    }
    return text + QCoreApplication::translate("Enigma2Notes", "。");
}

QString leftOut(const Enigma2Note& n) {
    const QString why = refusedValue(n.refused, n.value);
    // Converted to text first because the arg() call that fills several placeholders at once takes
    // only strings.
    const QString service = QString::number(n.line);
    // The placeholders are filled in a single call, so a service name that happens to contain "%4"
    // is shown as it is and not replaced by the reason.
    return why.isEmpty() ? QCoreApplication::translate("Enigma2Notes",
                                                       "未导入（%1）：lamedb 第 %2 行，\"%3\"。")
                               .arg(leftOutName(n.leftOut), service, fromUtf8(n.name))
                         : QCoreApplication::translate(
                               "Enigma2Notes", "未导入（%1）：lamedb 第 %2 行，\"%3\"：%4。")
                               .arg(leftOutName(n.leftOut), service, fromUtf8(n.name), why);
}

}  // namespace

// Which fields of the note matter depends on its kind. `name` and `item` are converted up front
// because several kinds use them, each in its own role.
QString enigma2NoteText(const Enigma2Note& n) {
    const QString name = fromUtf8(n.name);
    const QString item = fromUtf8(n.item);
    switch (n.kind) {
        case Enigma2NoteKind::NoSatellitesXml:
            return QCoreApplication::translate("Enigma2Notes",
                                               "没有 satellites.xml：卫星以其位置命名。");
        case Enigma2NoteKind::SatellitesXmlTooLarge:
            return QCoreApplication::translate("Enigma2Notes",
                                               "satellites.xml 太大；位置以数字显示。");
        case Enigma2NoteKind::SatellitesXmlUnreadable:
            return QCoreApplication::translate("Enigma2Notes",
                                               "satellites.xml 不是可读的 XML；位置以数字显示。");
        case Enigma2NoteKind::LeftOut:
            return leftOut(n);
        case Enigma2NoteKind::Summary:
            return summary(n);
        case Enigma2NoteKind::LamedbLine:
            // The clause goes in last, so a percent sign in the quoted item cannot be mistaken for
            // a placeholder still to be filled.
            return QCoreApplication::translate("Enigma2Notes", "lamedb 第 %1 行：%2。")
                .arg(n.line)
                .arg(lineProblem(n.problem, item));
        case Enigma2NoteKind::MoreLamedbProblems:
            return QCoreApplication::translate("Enigma2Notes",
                                               "lamedb：另有 %1 处格式有误的行或条目；已跳过。")
                .arg(n.count);
        case Enigma2NoteKind::IndexLine:
            // Two quoted texts meet here: `item` is shown as the content of the line, while `name`
            // goes to lineProblem() as the text it may quote. LamedbLine passes `item` there
            // instead.
            return QCoreApplication::translate("Enigma2Notes",
                                               "%1 第 %2 行（“%3”）没有指向节目组：%4；已跳过。")
                .arg(fromUtf8(n.file), QString::number(n.line), item, lineProblem(n.problem, name));
        case Enigma2NoteKind::IndexNamesMissing:
            return QCoreApplication::translate("Enigma2Notes", "%1 提到的 %2 不存在；已跳过。")
                .arg(fromUtf8(n.file), name);
        case Enigma2NoteKind::NoServiceList:
            return QCoreApplication::translate(
                "Enigma2Notes", "无法读取 Enigma2 服务列表：它的第一行不是 lamedb 文件头。");
        case Enigma2NoteKind::NothingSelected:
            // `item` describes the chosen options; when it is empty the words for "no options"
            // fill the parentheses.
            return QCoreApplication::translate(
                       "Enigma2Notes",
                       "按所选条件（%1）没有选中任何服务：来源中没有一个位于卫星上。")
                .arg(item.isEmpty() ? QCoreApplication::translate("Enigma2Notes", "无选项") : item);
        case Enigma2NoteKind::NoSuchBouquet:
            // `item` lists the bouquets the source does have. When it is empty a separate sentence
            // says there are none, instead of leaving a gap after "它有".
            return item.isEmpty() ? QCoreApplication::translate(
                                        "Enigma2Notes", "来源中没有节目组“%1”：它一个也没有。")
                                        .arg(name)
                                  : QCoreApplication::translate("Enigma2Notes",
                                                                "来源中没有节目组“%1”；它有 %2。")
                                        .arg(name, item);
        case Enigma2NoteKind::AmbiguousBouquet:
            // `item` lists the matching bouquets and `count` says how many there are; the user is
            // asked for a file name because the bouquet name alone does not decide.
            return QCoreApplication::translate(
                       "Enigma2Notes",
                       "节目组名称“%1”符合 %2 个节目组：%3；请给出要导入的那个的文件名。")
                .arg(name, QString::number(n.count), item);
    }
    // Each case above returns, so only a kind not listed there gets here and yields an empty text.
    return {};
}

}  // namespace bintool::ui
