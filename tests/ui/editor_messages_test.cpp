// SPDX-License-Identifier: GPL-3.0-or-later
// What the channel list editor says and asks: where kept programs go when their satellite
// is deleted, a status line that holds only while it is true, refused text kept for
// correcting, a name at its byte limit, pastes as the import takes them, and where the
// window opens.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "image/image_document.h"
#include "support/editor_fixture.h"
#include "ui/control_ids.h"
#include "ui/editor/channel_document.h"
#include "ui/rejected_cells_dlg.h"

namespace bintool::ui::test {

// Works the channel list editor through keys, clicks and the clipboard, then compares its status
// line, questions and notes with the list and the undo stack behind it. Answers to questions are
// set before the key that raises them, and the questions asked are read back from the same
// services object. Row 0 of the satellite table stands for programs ahead of the first satellite,
// so satellite n of the list is table row n + 1. The standard list has Astra with Das Erste and
// ZDF, then Hot Bird with RAI 1.
class EditorMessagesTest : public QObject {
    Q_OBJECT

private slots:
    void keptProgramsOfTheFirstSatelliteGoToTheNext();
    void programsBeforeTheFirstSatelliteAreShownAsSuch();
    void satelliteWithoutProgramsGoesWithoutAQuestion();
    void statusLineClearsWhenItNoLongerHolds();
    void refusedTextStaysToBeCorrected();
    void refusedTextSurvivesAClickElsewhere();
    void nameAtItsByteLimitSaysSo();
    void pasteFollowsTheNameFittingChoice();
    void opensInsideTheScreenAndWhereItWasLeft();
};

void EditorMessagesTest::keptProgramsOfTheFirstSatelliteGoToTheNext() {
    Editor e;
    QTableView* satellites = e.list()->satellites();
    e.services.answer(QMessageBox::No);  // Astra's programs stay
    e.key(satellites, Qt::Key_Delete);
    // A reference to the live list, not a copy: the checks after the later deletions read it
    // again.
    const ChannelList& list = e.list()->document().list();
    QCOMPARE(list.satellites.size(), std::size_t{1});
    for (const ChannelProgram& p : list.programs) {
        // With Astra gone, Hot Bird moves from index 1 to 0. Its own program must be renumbered
        // and the two kept ones must point to it, so all three hold 0.
        QCOMPARE(p.satellite, std::optional<std::size_t>(0));
    }
    e.showSatellite(1);
    // The kept programs go in front of RAI 1, which preserves the order of the whole list.
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "RAI 1"}));
    QCOMPARE(e.list()->status()->text(), QStringLiteral("2 个节目已移入下一个卫星“Hot Bird”。"));

    // The last satellite: nothing can take its programs, so the question is another.
    e.services.answer(QMessageBox::Cancel);
    e.key(satellites, Qt::Key_Delete);
    QVERIFY2(e.services.questions.back().contains(QStringLiteral("没有卫星可以接收")),
             qPrintable(e.services.questions.back()));
    // Cancel leaves the satellite in place, so the same key can ask again; Yes then removes it
    // together with all three programs.
    QCOMPARE(list.satellites.size(), std::size_t{1});
    e.services.answer(QMessageBox::Yes);
    e.key(satellites, Qt::Key_Delete);
    QVERIFY(list.satellites.empty());
    QVERIFY(list.programs.empty());
}

// A sheet may hold program rows above its first satellite row; the window says what they are.
void EditorMessagesTest::programsBeforeTheFirstSatelliteAreShownAsSuch() {
    ListWindow window;
    // The program row comes ahead of the # row, so it belongs to no satellite.
    window.import(program("Loose") + kAstra + program("A"));
    window.open();
    QCOMPARE(window.list()->satellites()->currentIndex().row(), 0);
    QCOMPARE(window.list()->satellites()->model()->index(0, 0).data().toString(),
             QStringLiteral("（第一个卫星之前）"));
    QCOMPARE(window.programNames(), QStringList{"Loose"});
    QVERIFY(window.list()->paneNote()->isVisible());
    QVERIFY2(window.list()->paneNote()->text().contains(QStringLiteral("接收机")),
             qPrintable(window.list()->paneNote()->text()));
    window.showSatellite(1);
    QVERIFY(window.list()->paneNote()->isHidden());
}

void EditorMessagesTest::satelliteWithoutProgramsGoesWithoutAQuestion() {
    Editor e;
    QTableView* satellites = e.list()->satellites();
    e.showSatellite(2);
    e.key(satellites, Qt::Key_Insert);  // a new satellite behind Hot Bird, chosen
    QCOMPARE(e.list()->document().list().satellites.size(), std::size_t{3});
    // Insert left the new satellite chosen, so Delete acts on that one and not on Hot Bird. No
    // answer is set because no question may come.
    e.key(satellites, Qt::Key_Delete);
    QVERIFY(e.services.questions.empty());
    QCOMPARE(e.list()->document().list().satellites.size(), std::size_t{2});
    // The three programs of the standard list are untouched by adding and removing an empty
    // satellite.
    QCOMPARE(e.list()->document().list().programs.size(), std::size_t{3});
}

void EditorMessagesTest::statusLineClearsWhenItNoLongerHolds() {
    Editor e;
    e.type(0, ProgramModel::SymbolRate, QStringLiteral("0"));
    QVERIFY(!e.list()->status()->text().isEmpty());
    // The refused 0 keeps its cell editor open; Escape closes it before the next value is typed.
    QTest::keyClick(e.cellEditor(), Qt::Key_Escape);
    e.type(0, ProgramModel::SymbolRate, QStringLiteral("30000"));  // a cell edit that holds
    QCOMPARE(e.list()->status()->text(), QString());

    // 1 lies below the 3000 at which accepted frequencies begin.
    e.type(1, ProgramModel::Fre, QStringLiteral("1"));
    QVERIFY(!e.list()->status()->text().isEmpty());
    QTest::keyClick(e.cellEditor(), Qt::Key_Escape);
    e.selectProgramRows({0});
    QCOMPARE(e.list()->status()->text(), QString());
}

void EditorMessagesTest::refusedTextStaysToBeCorrected() {
    Editor e;
    e.type(0, ProgramModel::Fre, QStringLiteral("11 GHz"));
    QLineEdit* edit = e.cellEditor();
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->text(), QStringLiteral("11 GHz"));
    QVERIFY2(e.list()->status()->text().contains(QStringLiteral("3000 至 13450")),
             qPrintable(e.list()->status()->text()));
    // With everything selected, insert() replaces the refused text instead of adding to it.
    edit->selectAll();
    edit->insert(QStringLiteral("12000"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(e.cellEditor() == nullptr);
    QCOMPARE(e.programCell(0, ProgramModel::Fre), QStringLiteral("12000"));
    // One step only: the refused attempt left nothing on the undo stack.
    QCOMPARE(e.list()->document().undoStack().count(), 1);
}

// Leaving the cell editor commits its text as Enter does; a refused text stays, whatever the
// click aimed at, and a taken one lets the click through.
void EditorMessagesTest::refusedTextSurvivesAClickElsewhere() {
    Editor e;
    QTableView* programs = e.list()->programs();
    programs->setFocus();
    programs->setCurrentIndex(e.list()->programModel()->index(0, ProgramModel::Fre));
    QTest::keyClick(programs, Qt::Key_F2);
    // A QPointer turns null when its object is destroyed, so the checks after each click notice an
    // editor that was deleted, and comparing it with cellEditor() notices one that was replaced.
    const QPointer<QLineEdit> edit = e.cellEditor();
    QVERIFY(edit != nullptr);
    edit->selectAll();
    edit->insert(QStringLiteral("11 GHz"));
    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the table. Pending events are then handled before anything is checked.
    const auto clickRow = [](QTableView* table, int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    };
    // Tries a click within the same table and one in the other table, since focus leaves the cell
    // differently in each case.
    for (QTableView* elsewhere : {programs, e.list()->satellites()}) {
        clickRow(elsewhere, 1);
        QVERIFY(edit != nullptr && e.cellEditor() == edit);
        QCOMPARE(edit->text(), QStringLiteral("11 GHz"));
        QVERIFY(edit->hasFocus());
        QVERIFY2(e.list()->status()->text().contains(QStringLiteral("3000 至 13450")),
                 qPrintable(e.list()->status()->text()));
        // The current row stays 0 although row 1 was clicked: the refused text holds back the move
        // as well as the commit.
        QCOMPARE(programs->currentIndex().row(), 0);
        QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF"}));
    }
    QCOMPARE(e.list()->document().undoStack().count(), 0);

    edit->selectAll();
    edit->insert(QStringLiteral("12000"));
    // The same click as before, now with a valid frequency: it commits 12000 as one undo step and
    // also reaches its target, so row 1 becomes current.
    clickRow(programs, 1);
    QVERIFY(e.cellEditor() == nullptr);
    QCOMPARE(e.programCell(0, ProgramModel::Fre), QStringLiteral("12000"));
    QCOMPARE(e.list()->document().undoStack().count(), 1);
    QCOMPARE(programs->currentIndex().row(), 1);
}

void EditorMessagesTest::nameAtItsByteLimitSaysSo() {
    Editor e;
    QTableView* table = e.list()->programs();
    table->setFocus();
    table->setCurrentIndex(e.list()->programModel()->index(0, ProgramModel::Name));
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* edit = e.cellEditor();
    QVERIFY(edit != nullptr);
    // Emptied first, so that the bytes are counted from zero.
    edit->selectAll();
    edit->del();
    // Twelve ASCII letters take 12 bytes in code page 936. Being exactly at the limit is allowed
    // and says nothing.
    QTest::keyClicks(edit, QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(e.list()->status()->text(), QString());
    // The thirteenth byte is kept out while typing: the text stays at twelve letters and the
    // status line gives the reason.
    QTest::keyClicks(edit, QStringLiteral("M"));
    QCOMPARE(edit->text(), QStringLiteral("ABCDEFGHIJKL"));
    QCOMPARE(e.list()->status()->text(), QStringLiteral("名称最多 12 字节（代码页 936）"));
}

// Without "自动调整…名字长度" a long name is a rejected cell, as in the import; the list of
// rejected cells then speaks of the clipboard, not of a log or an import.
void EditorMessagesTest::pasteFollowsTheNameFittingChoice() {
    Editor e;
    QTableView* programs = e.list()->programs();
    // The box starts out checked, so one click turns the fitting off.
    e.click(id::kAutoFitNames);
    QVERIFY(!e.checked(id::kAutoFitNames));
    // One row of ten tab-separated fields. Its name has ten Chinese characters, 20 bytes in code
    // page 936 against the 12 allowed.
    QApplication::clipboard()->setText(
        QStringLiteral("中央电视台第一套节目\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\n"));
    e.selectProgramRows({1});
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF"}));
    RejectedCellsDlg* rejected = e.list()->rejectedCellsDialog();
    QVERIFY(rejected != nullptr && rejected->isVisible());
    // A paste has no log to open, so the dialog shared with the import hides that button.
    QVERIFY(rejected->openLogButton()->isHidden());
    const QString summary = rejected->findChild<QLabel*>(QStringLiteral("summary"))->text();
    QVERIFY2(
        summary.contains(QStringLiteral("剪贴板")) && !summary.contains(QStringLiteral("导入")),
        qPrintable(summary));

    e.click(id::kAutoFitNames);
    // The clipboard still holds the same row. With fitting on, the name is cut after six
    // characters, 6 x 2 = 12 bytes, and the program goes in behind the chosen ZDF.
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "中央电视台第"}));
}

void EditorMessagesTest::opensInsideTheScreenAndWhereItWasLeft() {
    Editor e;
    const QRect available = e.list()->screen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so these must fit on the screen too.
    QVERIFY2(available.contains(e.list()->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(e.list()->frameGeometry().x())
                            .arg(e.list()->frameGeometry().y())
                            .arg(e.list()->width())
                            .arg(e.list()->height())));
    const QRect left(50, 60, 500, 400);
    e.list()->setGeometry(left);
    // The window is closed before a second one is made, so the place it was left at can be taken
    // up.
    QVERIFY(e.list()->close());
    ImageDocument none;  // the place is the window's, whatever it shows
    // A new window object with an empty document: the place cannot come from the first object's
    // own state or from the image it showed.
    ChannelListWindow again(e.services, none, e.dialog.get());
    again.show();
    QCOMPARE(again.geometry(), left);
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::EditorMessagesTest)
#include "editor_messages_test.moc"
