// SPDX-License-Identifier: GPL-3.0-or-later
// What the channel list editor shows and selects after each step: sorting by a header, undo
// and redo, deleting, cutting, dragging, inserting under the name filter, a click on a check
// box, another satellite shown.

#include <QAction>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QUndoStack>
#include <algorithm>

#include "support/editor_fixture.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/search_bar.h"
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
    void undoAndRedoOfAMoveSelectTheMovedRowsOnly();
    void clickOnACheckBoxChoosesItsRowAlone_data();
    void clickOnACheckBoxChoosesItsRowAlone();
    void theCurrentCellIsFramed();
    void eachSatelliteKeepsItsOwnChoice();
    void cutPutsRowsOnTheClipboardAndDeletesThemInOneStep();
    void searchGoesOnFromTheCurrentProgram();
};

namespace {

void clickHeader(ChannelListWindow* list, int column) {
    QHeaderView* header = list->programs()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(column) + 5, 5));
}

// The middle of a cell's check box, where the table's delegate looks for a click on it.
QPoint checkBoxOf(QTableView* table, const QModelIndex& index) {
    struct Options : QStyledItemDelegate {
        using QStyledItemDelegate::initStyleOption;
    } options;
    QStyleOptionViewItem option;
    option.initFrom(table);
    option.rect = table->visualRect(index);
    option.widget = table;
    options.initStyleOption(&option, index);
    return table->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table)
        .center();
}

std::string astraAndHotBird(std::initializer_list<const char*> astra,
                            std::initializer_list<const char*> hotBird) {
    std::string rows = kAstra;
    for (const char* name : astra) {
        rows += program(name);
    }
    rows += kHotBird;
    for (const char* name : hotBird) {
        rows += program(name);
    }
    return rows;
}

QStringList checks(const ProgramModel& model, int column) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) {
        out << (model.index(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked
                    ? QStringLiteral("x")
                    : QStringLiteral("-"));
    }
    return out;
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

// Three programs taken to the top shift 20 others; an undo or redo selects the three alone, so
// that a Del after it deletes no more than was moved. A satellite moved: that one alone.
void EditorSelectionTest::undoAndRedoOfAMoveSelectTheMovedRowsOnly() {
    const auto e = longList();
    QTableView* programs = e->list()->programs();
    e->selectProgramRows({20, 22, 24});
    e->key(programs, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(programs), (QList<int>{0, 1, 2}));
    e->key(programs, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(programs), (QList<int>{20, 22, 24}));
    e->key(programs, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(programs), (QList<int>{0, 1, 2}));
    QCOMPARE(e->programCell(0, ProgramModel::Name), QStringLiteral("P21"));

    // Ctrl+Up of a block passes one program: the undo selects the block, not that program.
    e->selectProgramRows({5, 6, 7});
    e->key(programs, Qt::Key_Up, Qt::ControlModifier);
    e->key(programs, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(programs), (QList<int>{5, 6, 7}));
    e->key(programs, Qt::Key_Delete);
    QCOMPARE(e->list()->programModel()->rowCount(), 27);

    // Thor taken to the top passes Astra and Hot Bird.
    QTableView* satellites = e->list()->satellites();
    e->showSatellite(3);
    e->key(satellites, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(satellites->currentIndex().data().toString(), QStringLiteral("Thor"));
    e->key(satellites, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(satellites), QList<int>{3});
    e->key(satellites, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Editor::selectedRows(satellites), QList<int>{1});
}

void EditorSelectionTest::clickOnACheckBoxChoosesItsRowAlone_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("加密") << int(ProgramModel::Scramble);
    QTest::newRow("隐藏") << int(ProgramModel::Hide);
    QTest::newRow("声道模式") << int(ProgramModel::TrackMode);
}

// The click toggles its own row's box and chooses that row alone, even among rows chosen
// before; Space then toggles the chosen row, no other.
void EditorSelectionTest::clickOnACheckBoxChoosesItsRowAlone() {
    QFETCH(int, column);
    const auto e = longList();
    QTableView* table = e->list()->programs();
    const ProgramModel& model = *e->list()->programModel();
    const QStringList before = checks(model, column);
    e->selectProgramRows({0, 1, 2, 3, 4, 5});
    const QModelIndex box = model.index(3, column);
    table->scrollTo(box);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxOf(table, box));
    QStringList toggled = before;
    toggled[3] = before[3] == QStringLiteral("x") ? QStringLiteral("-") : QStringLiteral("x");
    QCOMPARE(checks(model, column), toggled);
    QCOMPARE(Editor::selectedRows(table), QList<int>{3});
    QCOMPARE(table->currentIndex(), box);

    QTest::keyClick(table, Qt::Key_Space);
    QCOMPARE(checks(model, column), before);
    QCOMPARE(e->list()->document().undoStack().count(), 2);
}

// Rows are chosen whole: a frame along the current cell's edge shows which column Space and
// F2 act on, after a click on a check box as after a key. Its left edge is away from the box.
void EditorSelectionTest::theCurrentCellIsFramed() {
    const auto e = longList();
    QTableView* table = e->list()->programs();
    const ProgramModel& model = *e->list()->programModel();
    const QModelIndex box = model.index(2, ProgramModel::Hide);
    table->scrollTo(box);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, checkBoxOf(table, box));
    QCOMPARE(table->currentIndex(), box);
    QVERIFY(table->hasFocus());
    const QRect cell = table->visualRect(box);
    const QRect leftEdge(cell.left(), cell.top(), 3, cell.height());
    const QImage current = table->viewport()->grab(leftEdge).toImage();
    table->selectionModel()->setCurrentIndex(model.index(2, ProgramModel::Scramble),
                                             QItemSelectionModel::NoUpdate);
    QCOMPARE(Editor::selectedRows(table), QList<int>{2});
    QVERIFY(table->viewport()->grab(leftEdge).toImage() != current);
}

// Astra's choice comes back when Astra is shown again, through an edit elsewhere; Hot Bird,
// never shown, starts on its first program alone, not on Astra's row numbers.
void EditorSelectionTest::eachSatelliteKeepsItsOwnChoice() {
    Editor e;
    e.import(astraAndHotBird({"A1", "A2", "A3", "A4"}, {"H1", "H2", "H3", "H4"}));
    e.showSatellite(1);
    QTableView* programs = e.list()->programs();
    e.selectProgramRows({1, 2});
    programs->selectionModel()->setCurrentIndex(e.list()->programModel()->index(2, 0),
                                                QItemSelectionModel::NoUpdate);
    e.showSatellite(2);
    QCOMPARE(marked(e), (QStringList{"H1*", "H2", "H3", "H4"}));
    QCOMPARE(programs->currentIndex().row(), 0);

    e.selectProgramRows({3});
    e.showSatellite(1);
    QCOMPARE(marked(e), (QStringList{"A1", "A2*", "A3*", "A4"}));
    QCOMPARE(programs->currentIndex().row(), 2);
    e.selectProgramRows({0});
    e.key(programs, Qt::Key_Delete);  // Hot Bird's programs stand one place earlier now
    e.showSatellite(2);
    QCOMPARE(marked(e), (QStringList{"H1", "H2", "H3", "H4*"}));
    QCOMPARE(programs->currentIndex().row(), 0);
    e.showSatellite(1);
    QCOMPARE(marked(e), (QStringList{"A2*", "A3", "A4"}));
}

// Ctrl+X in the program table or the satellite table; the rows go back with Ctrl+V, or with
// one Ctrl+Z.
void EditorSelectionTest::cutPutsRowsOnTheClipboardAndDeletesThemInOneStep() {
    Editor e;
    QTableView* programs = e.list()->programs();
    QUndoStack& undo = e.list()->document().undoStack();
    e.selectProgramRows({0});
    e.key(programs, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(e.programNames(), QStringList{"ZDF"});
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("Das Erste\t11836\t27500\tH\t101\t102\t103\t0\t0\t1\r\n"));
    QCOMPARE(undo.count(), 1);
    QCOMPARE(undo.undoText(), QStringLiteral("剪切节目"));
    e.showSatellite(2);
    e.selectProgramRows({0});
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"RAI 1", "Das Erste"}));

    // A satellite goes with its programs, without a question: the clipboard holds them.
    QTableView* satellites = e.list()->satellites();
    satellites->selectionModel()->select(
        satellites->model()->index(2, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    e.key(satellites, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(e.shownNames(), (QStringList{"Astra", "  ZDF"}));
    QVERIFY(e.services.questions.empty());
    QCOMPARE(undo.undoText(), QStringLiteral("剪切卫星"));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("#Hot Bird\t130\t9750\t10600\t0\t1\t1\t0\r\n"
                            "RAI 1\t11836\t27500\tH\t101\t102\t103\t0\t0\t1\r\n"
                            "Das Erste\t11836\t27500\tH\t101\t102\t103\t0\t0\t1\r\n"));
    undo.undo();
    QCOMPARE(e.shownNames(), (QStringList{"Astra", "  ZDF", "Hot Bird", "  RAI 1", "  Das Erste"}));

    // A right click on either table offers it too.
    for (QTableView* table : {programs, satellites}) {
        QCOMPARE(table->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction*> actions = table->actions();
        QVERIFY(std::any_of(actions.begin(), actions.end(), [](const QAction* a) {
            return a->shortcut() == QKeySequence(QKeySequence::Cut) &&
                   a->text() == QStringLiteral("剪切");
        }));
    }
}

// Enter and F3 go on from the program the table shows current, also in a satellite just
// chosen, through every satellite and round the end; clearing the search leaves the program
// found chosen and in sight.
void EditorSelectionTest::searchGoesOnFromTheCurrentProgram() {
    Editor e;
    e.import(astraAndHotBird({"x1", "a", "b", "x2"}, {"c", "x3", "d", "x4"}));
    e.showSatellite(1);
    QLineEdit* field = e.list()->searchBar()->field();
    QTableView* programs = e.list()->programs();
    const auto found = [&] {
        return e.list()->satellites()->currentIndex().data().toString() + u' ' +
               programs->currentIndex().siblingAtColumn(ProgramModel::Name).data().toString() +
               u' ' + marked(e).join(u',');
    };
    programs->setCurrentIndex(e.list()->programModel()->index(1, 0));  // "a"
    e.key(programs, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(found(), QStringLiteral("Astra x2 x1,a,b,x2*"));
    e.showSatellite(2);  // its first program shown is the current one, not its fourth
    QCOMPARE(found(), QStringLiteral("Hot Bird x3 c,x3*,d,x4"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(found(), QStringLiteral("Hot Bird x4 c,x3,d,x4*"));
    QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(found(), QStringLiteral("Astra x1 x1*,a,b,x2"));
    QTest::keyClick(field, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(found(), QStringLiteral("Hot Bird x4 c,x3,d,x4*"));

    // Found near the end of a long satellite; the rows coming back leave it in sight.
    const auto long30 = longList();
    QTableView* table = long30->list()->programs();
    field = long30->list()->searchBar()->field();
    QTest::keyClicks(field, QStringLiteral("P28"));
    QTest::keyClick(field, Qt::Key_Return);
    field->clear();
    QCOMPARE(Editor::selectedRows(table), QList<int>{27});
    QCOMPARE(table->currentIndex().row(), 27);
    QVERIFY(table->viewport()->rect().contains(
        table->visualRect(long30->list()->programModel()->index(27, ProgramModel::Name))));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::EditorSelectionTest)
#include "editor_selection_test.moc"
