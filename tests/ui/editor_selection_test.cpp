// SPDX-License-Identifier: GPL-3.0-or-later
// What the channel list editor shows and selects after each step: sorting by a header, undo
// and redo, deleting, dragging, inserting under the name filter.

#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QUndoStack>

#include "support/editor_fixture.h"
#include "ui/editor/channel_document.h"
#include "ui/window_language.h"

namespace bintool::ui::test {

class EditorSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void sortsNamesInTheWindowsLanguage_data();
    void sortsNamesInTheWindowsLanguage();
    void headerTogglesTheOrderAndTheSelectionFollows();
    void undoAndRedoShowWhatChanged();
    void deletingTheLastRowSelectsTheNewLast();
    void draggedProgramsStaySelected();
    void droppingOntoItselfChangesNothing();
    void insertUnderTheFilterShowsTheNewRow();
    void filterHidingTheSatelliteSaysSo();
};

namespace {

void clickHeader(ChannelListWindow* list, int column) {
    QHeaderView* header = list->programs()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

}  // namespace

void EditorSelectionTest::sortsNamesInTheWindowsLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    // Pinyin: bei, shang, zhong; by code point 上 (4E0A) and 中 (4E2D) come before 北 (5317).
    QTest::newRow("pinyin") << false << QStringList{"中央", "上海", "北京"}
                            << QStringList{"北京", "上海", "中央"};
    QTest::newRow("case-blind, Chinese window")
        << false << QStringList{"bbc", "CNN", "Arte"} << QStringList{"Arte", "bbc", "CNN"};
    QTest::newRow("case-blind, English window")
        << true << QStringList{"bbc", "CNN", "Arte"} << QStringList{"Arte", "bbc", "CNN"};
}

void EditorSelectionTest::sortsNamesInTheWindowsLanguage() {
    QFETCH(bool, english);
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    std::optional<WindowTranslations> translations;
    if (english) {
        translations.emplace(WindowLanguage::English);
    }
    ListWindow window;
    std::string rows = kAstra;
    for (const QString& name : names) {
        rows += program(name.toStdString());
    }
    window.import(rows);
    window.open();
    window.showSatellite(1);
    clickHeader(window.list(), ProgramModel::Name);
    QCOMPARE(window.programNames(), sorted);
}

// A second click on the same header sorts the other way; the indicator says which, and the
// programs chosen before stay chosen.
void EditorSelectionTest::headerTogglesTheOrderAndTheSelectionFollows() {
    Editor e;
    e.import(kAstra + program("C", 11000) + program("A", 12000) + program("B", 10900));
    e.showSatellite(1);
    e.selectProgramRows({0});  // C
    QHeaderView* header = e.list()->programs()->horizontalHeader();
    clickHeader(e.list(), ProgramModel::Name);
    QCOMPARE(e.programNames(), (QStringList{"A", "B", "C"}));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), int(ProgramModel::Name));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{2});

    clickHeader(e.list(), ProgramModel::Name);
    QCOMPARE(e.programNames(), (QStringList{"C", "B", "A"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{0});

    clickHeader(e.list(), ProgramModel::Fre);  // another column starts ascending
    QCOMPARE(e.programNames(), (QStringList{"B", "C", "A"}));
    QCOMPARE(header->sortIndicatorSection(), int(ProgramModel::Fre));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{1});

    e.key(e.list()->programs(), Qt::Key_Z, Qt::ControlModifier);  // the order is no longer it
    QVERIFY(!header->isSortIndicatorShown());
}

void EditorSelectionTest::undoAndRedoShowWhatChanged() {
    Editor e;
    ProgramModel* programs = e.list()->programModel();
    e.showSatellite(2);  // Hot Bird
    QVERIFY(programs->setData(programs->index(0, ProgramModel::Name), QStringLiteral("RAI Uno"),
                              Qt::EditRole));
    e.showSatellite(1);  // the user looks at Astra again
    e.selectProgramRows({1});
    e.key(e.list()->programs(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.list()->satellites()->currentIndex().row(), 2);
    QCOMPARE(e.programNames(), QStringList{"RAI 1"});
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{0});

    e.showSatellite(1);
    e.key(e.list()->programs(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.list()->satellites()->currentIndex().row(), 2);
    QCOMPARE(e.programNames(), QStringList{"RAI Uno"});

    // Undoing a delete selects the programs that came back.
    e.showSatellite(1);
    e.selectProgramRows({1});
    e.key(e.list()->programs(), Qt::Key_Delete);
    QCOMPARE(e.programNames(), QStringList{"Das Erste"});
    e.key(e.list()->programs(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{1});

    // A satellite's value: its row.
    QAbstractItemModel* satellites = e.list()->satellites()->model();
    QVERIFY(satellites->setData(satellites->index(2, SatelliteModel::Name),
                                QStringLiteral("Eutelsat"), Qt::EditRole));
    e.showSatellite(1);
    e.list()->document().undoStack().undo();
    QCOMPARE(e.list()->satellites()->currentIndex().row(), 2);
    QCOMPARE(Editor::selectedRows(e.list()->satellites()), QList<int>{2});
}

void EditorSelectionTest::deletingTheLastRowSelectsTheNewLast() {
    Editor e;
    e.import(kAstra + program("A") + program("B") + program("C"));
    e.showSatellite(1);
    e.selectProgramRows({2});
    e.key(e.list()->programs(), Qt::Key_Delete);
    QCOMPARE(e.programNames(), (QStringList{"A", "B"}));
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{1});
    e.selectProgramRows({0});  // the one after it takes its place
    e.key(e.list()->programs(), Qt::Key_Delete);
    QCOMPARE(e.programNames(), QStringList{"B"});
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{0});
}

// The drop the view hands to the program table's model, of the rows selected.
void EditorSelectionTest::draggedProgramsStaySelected() {
    Editor e;
    e.import(kAstra + program("A") + program("B") + program("C") + program("D"));
    e.showSatellite(1);
    e.selectProgramRows({0, 1});
    ProgramModel* programs = e.list()->programModel();
    std::unique_ptr<QMimeData> dragged(
        programs->mimeData({programs->index(0, 0), programs->index(1, 0)}));
    programs->dropMimeData(dragged.get(), Qt::MoveAction, 4, 0, {});
    QCOMPARE(e.programNames(), (QStringList{"C", "D", "A", "B"}));
    QCOMPARE(Editor::selectedRows(e.list()->programs()), (QList<int>{2, 3}));
}

// Onto its own row, or onto the row just below it (before or on it): the same place.
void EditorSelectionTest::droppingOntoItselfChangesNothing() {
    Editor e;
    e.import(kAstra + program("A") + program("B") + program("C"));
    e.showSatellite(1);
    ProgramModel* programs = e.list()->programModel();
    for (const auto& [row, parentRow] : {std::pair{-1, 1}, {1, -1}, {2, -1}, {-1, 2}}) {
        std::unique_ptr<QMimeData> dragged(programs->mimeData({programs->index(1, 0)}));
        const QModelIndex parent = parentRow >= 0 ? programs->index(parentRow, 0) : QModelIndex();
        programs->dropMimeData(dragged.get(), Qt::MoveAction, row, 0, parent);
        QCOMPARE(e.programNames(), (QStringList{"A", "B", "C"}));
    }
    QCOMPARE(e.list()->document().undoStack().count(), 0);
}

void EditorSelectionTest::insertUnderTheFilterShowsTheNewRow() {
    Editor e;
    e.list()->filter()->setText(QStringLiteral("Das"));
    QCOMPARE(e.programNames(), QStringList{"Das Erste"});
    e.selectProgramRows({0});
    e.key(e.list()->programs(), Qt::Key_Insert);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "新节目"}));
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{1});
    QTest::keyClick(e.cellEditor(), Qt::Key_Escape);
    e.key(e.list()->programs(), Qt::Key_D, Qt::ControlModifier);  // a copy shows too
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "新节目", "新节目"}));
    e.list()->filter()->setText(QStringLiteral("Das "));  // typed again: the filter alone
    QCOMPARE(e.programNames(), QStringList{"Das Erste"});
}

void EditorSelectionTest::filterHidingTheSatelliteSaysSo() {
    Editor e;
    QVERIFY(e.list()->paneNote()->isHidden());
    e.list()->filter()->setText(QStringLiteral("RAI"));
    QVERIFY(e.list()->satellites()->isRowHidden(1));
    QVERIFY(e.list()->paneNote()->isVisible());
    QVERIFY2(e.list()->paneNote()->text().contains(QStringLiteral("Astra")),
             qPrintable(e.list()->paneNote()->text()));
    e.showSatellite(2);
    QCOMPARE(e.programNames(), QStringList{"RAI 1"});
    QVERIFY(e.list()->paneNote()->isHidden());
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::EditorSelectionTest)
#include "editor_selection_test.moc"
