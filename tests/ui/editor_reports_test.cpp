// SPDX-License-Identifier: GPL-3.0-or-later
// The editor tells the truth about a list: what Apply wrote, a Flat list's satellites, a move
// a full Flat list cannot take, programs their satellite's LNB cannot receive, a source list
// past the import's limits, and where a refusal of taken rows comes from.

#include <QLabel>
#include <QPushButton>

#include "support/editor_fixture.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/source_list_window.h"

namespace bintool::ui::test {

class EditorReportsTest : public QObject {
    Q_OBJECT

private slots:
    void escapeTakesARefusedValuesLineAway();
    void applySaysWhatItWrote();
    void flatListCountsItsSatelliteRows();
    void fullFlatListSaysWhichValuesAMoveNeedsARowFor();
    void takenProgramsTheLnbCannotReceiveAreNamed();
    void sourcePastTheImportsLimitsOpensAndTakingNamesIt();
};

namespace {

// Rows no editor needs room for: a Flat image whose region holds 1,600 records.
const ImageSpec kRoomyFlat{.fontStart = 0x108 + 56 + 1600 * 24, .satelliteCount = 0};

std::string programs(const std::string& prefix, int count, int fre = 11836) {
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += program(prefix + std::to_string(i), fre);
    }
    return rows;
}

SourceListWindow* openSource(ListWindow& window, const std::string& rows) {
    const std::string sheet = kHeader + rows;
    window.list()->OpenSourceListFrom(window.writeFile("source.csv", {sheet.begin(), sheet.end()}));
    return window.list()->sourceList();
}

}  // namespace

void EditorReportsTest::escapeTakesARefusedValuesLineAway() {
    Editor e;
    e.type(0, ProgramModel::SymbolRate, QStringLiteral("0"));
    QVERIFY(!e.list()->status()->text().isEmpty());
    QLineEdit* edit = e.cellEditor();
    QVERIFY(edit != nullptr);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(e.list()->status()->text(), QString());
    QCOMPARE(e.programCell(0, ProgramModel::SymbolRate), QStringLiteral("27500"));
}

void EditorReportsTest::applySaysWhatItWrote() {
    Editor e;
    e.type(0, ProgramModel::Name, QStringLiteral("Neu"));
    e.list()->applyButton()->click();
    QCOMPARE(
        e.list()->status()->text(),
        QStringLiteral("已写入内存中的映像：2 卫星 / 3 节目 · 行 5 / 1,499 · 记录 5 / 38（先满）。"
                       "用主窗口的“生成Bin文件”写出文件。"));
}

void EditorReportsTest::flatListCountsItsSatelliteRows() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24, .satelliteCount = 0});
    window.import(kAstra + program("A") + kHotBird + program("B"));
    window.open();
    QVERIFY2(window.list()->counts()->text().startsWith(QStringLiteral("2 卫星 / 2 节目")),
             qPrintable(window.list()->counts()->text()));
}

// 2 satellite rows and 1,497 programs: the sheet's 1,499 rows. Hot Bird's last program moved
// to the top needs a satellite row of its own in front of it.
void EditorReportsTest::fullFlatListSaysWhichValuesAMoveNeedsARowFor() {
    ListWindow window(kRoomyFlat);
    window.import(kAstra + program("A1") + program("A2") + kHotBird + programs("H", 1495));
    ChannelListWindow* list = window.open();
    QApplication::setActiveWindow(list);
    QTableView* table = list->programs();
    const int last = list->programModel()->rowCount() - 1;
    table->setFocus();
    table->setCurrentIndex(list->programModel()->index(last, 0));
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(
        list->status()->text(),
        QStringLiteral("这样移动，卫星参数为（本振 9750 MHz，DiSEqC LNB 1，22K 开）的节目前要新起一"
                       "个卫星行，表格将有 1500 个数据行；导入最多接受 1499 行。在卫星参数相同的"
                       "节目之间移动不需要新行。"));
    QCOMPARE(window.programCell(last, ProgramModel::Name), QStringLiteral("H1494"));
    // Within Hot Bird's values the same keys move it.
    QTest::keyClick(table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window.programCell(last - 1, ProgramModel::Name), QStringLiteral("H1494"));
}

// Astra's LNB (9750, 10600 MHz) brings 12000 MHz to the tuner, not a C-band 3840 MHz.
void EditorReportsTest::takenProgramsTheLnbCannotReceiveAreNamed() {
    Editor e;
    SourceListWindow* pane = openSource(
        e, "#Asiasat,1055,5150,5750,0,0,0,0\r\n" + program("CCTV-1", 3840) + program("TVB", 12000));
    QVERIFY(pane != nullptr);
    pane->programs()->selectAll();
    pane->takeButton()->click();
    // They go in behind the program chosen when the satellite was shown: its first.
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "CCTV-1", "TVB", "ZDF"}));
    QCOMPARE(e.list()->status()->text(),
             QStringLiteral("1 个节目的频率不在其卫星的本振能接收的范围内（与本振相差 950 至 2150 "
                            "MHz）：“CCTV-1” 3840 MHz。"));
}

// A list only read opens however long it is; the import's limits apply to what is taken.
void EditorReportsTest::sourcePastTheImportsLimitsOpensAndTakingNamesIt() {
    Editor e;
    const std::size_t messages = e.services.messages.size();
    SourceListWindow* pane = openSource(e, kHotBird + programs("S", 1600));
    QCOMPARE(e.services.messages.size(), messages);
    QVERIFY(pane != nullptr);
    QCOMPARE(pane->programs()->model()->rowCount(), 1600);
    pane->programs()->selectAll();
    pane->takeButton()->click();
    QCOMPARE(e.list()->status()->text(),
             QStringLiteral("来源列表中选了 1600 行；列表最多 1499 行，什么也没有加入。"));
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF"}));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::EditorReportsTest)
#include "editor_reports_test.moc"
