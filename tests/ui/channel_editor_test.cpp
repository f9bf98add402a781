// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor driven as a technician drives it: keyboard edits, refused values,
// order, satellites, undo and redo, applying into the image and the question about edits not
// yet applied.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <optional>

#include "support/editor_fixture.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/search_bar.h"
#include "ui/editor/search_results_dlg.h"
#include "ui/rejected_cells_dlg.h"
#include "ui/window_language.h"

namespace bintool::ui::test {

// Sends keys, clicks, cell values and drag data to the editor's two tables, then reads the outcome
// from the models, the status line, the questions asked and the undo stack. Tests build their own
// windows, so they share no list; the clipboard is common to the process, so a test that pastes
// fills it first. Answers and file names are handed to the window's services before the action
// that asks for them. Edits live in the editor's document until they are applied to the image, and
// the window's modified flag tells whether any are waiting.
class ChannelEditorTest : public QObject {
    Q_OBJECT

private slots:
    void editsACellByKeyboard();
    // Qt Test pairs the two slots by name: the one ending in _data fills a table, and the other
    // runs once for each row of it. Renaming one without the other breaks the pair.
    void refusesAValueTheImportRefuses_data();
    void refusesAValueTheImportRefuses();
    void choicesAndDegrees();
    void ctrlUpMovesTheSelectionAndUndoRedoFollow();
    void dropsProgramsOntoAnotherSatellite();
    void deletesASatelliteAskingAboutItsPrograms();
    void insertTakesTheTuningOfTheRowAbove();
    void findsDuplicatesAndDeletesAllButTheFirst();
    void copiesAndPastesSheetRows();
    void dropsProgramsBetweenRows();
    void flatProgramsCarryTheirSatelliteValues();
    void figuresOnAFullDatabase();
    void appliedListComposesAsAnImportOfItsSheet();
    void asksBeforeLosingEdits();
    void asksBeforeTheCodePageChangesUnderEdits();
    void movesTheSelectionToAPosition_data();
    void movesTheSelectionToAPosition();
    void movesSatellitesToAPosition();
    void pageMovesKeepTheRowsInSight();
    void setsOneValueOnEverySelectedRow();
    void refusesForAllNamingTheRow();
    void keysBetweenTablesAndColumnTips();
    void searchesAllSatellitesAndHopsFromHitToHit();
    void showsAllHitsInOneTable();
    void copiesSatellitesWithTheirProgramsBetweenEditors();
    void refusedSatellitePasteNamesTheRowAndTakesNothing();
};

void ChannelEditorTest::editsACellByKeyboard() {
    Editor e;
    // Copied before the first edit, so that the comparison further down shows the edits went into
    // the document and left the image's bytes alone.
    const auto image = e.wholeImage();
    e.type(0, ProgramModel::SymbolRate, QStringLiteral("30000"));
    QCOMPARE(e.programCell(0, ProgramModel::SymbolRate), QStringLiteral("30000"));
    e.type(0, ProgramModel::Name, QStringLiteral("CCTV 1"));
    QCOMPARE(e.programCell(0, ProgramModel::Name), QStringLiteral("CCTV 1"));
    QVERIFY(e.list()->isWindowModified());
    // The undo text names the latest step, here the renaming and not the symbol rate typed before
    // it.
    QCOMPARE(e.list()->document().undoStack().undoText(), QStringLiteral("节目改名"));
    QCOMPARE(e.wholeImage(), image);  // only "应用到映像" changes the image

    // A name edit stops at the record's 12 bytes, never inside a double-byte character.
    e.type(0, ProgramModel::Name, QStringLiteral("中央电视台第一套"));
    // Eight characters were typed. In code page 936 each takes two bytes, so six of them fill the
    // 12 bytes and the last two are dropped.
    QCOMPARE(e.programCell(0, ProgramModel::Name), QStringLiteral("中央电视台第"));

    // A cell committed as it was is no edit: nothing to undo, and the list is as applied.
    e.list()->ApplyToImage();
    // Counted after applying, so that whatever applying does to the stack is not taken for an
    // edit. The two commits that follow type the values the cells already hold.
    const int steps = e.list()->document().undoStack().count();
    e.type(0, ProgramModel::SymbolRate, QStringLiteral("30000"));
    e.type(0, ProgramModel::Name, QStringLiteral("中央电视台第"));
    QVERIFY(!e.list()->isWindowModified());
    QCOMPARE(e.list()->document().undoStack().count(), steps);
}

// The rows sit just outside a limit or fail to be a number at all. 0 is one below the lowest
// symbol rate, 8192 one above the highest PID, and "11 GHz" gets the same range message as a
// number out of range would.
void ChannelEditorTest::refusesAValueTheImportRefuses_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("status");
    QTest::newRow("symbol rate 0") << int(ProgramModel::SymbolRate) << "0"
                                   << "符号率 (kS/s)：1 至 45000";
    QTest::newRow("not a number") << int(ProgramModel::Fre) << "11 GHz"
                                  << "频率 (MHz)：3000 至 13450";
    QTest::newRow("pid 8192") << int(ProgramModel::VideoPid) << "8192"
                              << "视频PID：0 至 8191";
    // In a sheet a row that starts with # is a satellite, as in "#Hot Bird" followed by its
    // values, so a program of such a name could not come back from its own sheet as a program.
    QTest::newRow("name with #") << int(ProgramModel::Name) << "#News"
                                 << "节目：以“#”开头的名称会成为卫星行";
}

// A refusal has to leave no trace but the status line: the cell keeps its old text, the window
// stays unmodified and the undo stack stays empty.
void ChannelEditorTest::refusesAValueTheImportRefuses() {
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, status);
    Editor e;
    const QString before = e.programCell(0, column);
    e.type(0, column, typed);
    QCOMPARE(e.programCell(0, column), before);
    QCOMPARE(e.list()->status()->text(), status);
    QVERIFY(!e.list()->isWindowModified());
    QCOMPARE(e.list()->document().undoStack().count(), 0);
}

// Longitudes in degrees east or west; LNB, DiSEqC and polarisation as choices; flags as
// check boxes.
void ChannelEditorTest::choicesAndDegrees() {
    Editor e;
    QTableView* satellites = e.list()->satellites();
    QAbstractItemModel* model = satellites->model();
    const QModelIndex longitude = model->index(1, SatelliteModel::Longitude);
    // A bare number counts tenths of a degree east: 3300 is 330.0°E, and 360 - 330 = 30, so it is
    // shown as 30.0°W. The first three spellings name one position, and the second and third
    // therefore change nothing.
    for (const auto& [typed, shown] : {std::pair{"30.0W", "30.0°W"},
                                       {"330.0E", "30.0°W"},
                                       {"3300", "30.0°W"},
                                       {"19.2E", "19.2°E"}}) {
        QVERIFY(model->setData(longitude, QString::fromUtf8(typed), Qt::EditRole));
        QCOMPARE(longitude.data().toString(), QString::fromUtf8(shown));
    }
    // 370 degrees are 3700 tenths, past the 3600 that the message allows.
    QVERIFY(!model->setData(longitude, QStringLiteral("370E"), Qt::EditRole));
    QCOMPARE(e.list()->status()->text(), QStringLiteral("位置：0 至 3600"));

    // The LNB cell opens a choice of the six frequencies the import takes.
    satellites->setFocus();
    satellites->setCurrentIndex(model->index(1, SatelliteModel::LocalFre2));
    QTest::keyClick(satellites, Qt::Key_F2);
    // The choice is a child of the table's viewport only while the cell is being edited, so it can
    // be looked up only after F2 has opened it.
    auto* combo = satellites->viewport()->findChild<QComboBox*>();
    QVERIFY(combo != nullptr);
    QCOMPARE(combo->count(), 6);
    combo->setCurrentText(QStringLiteral("11300"));
    QTest::keyClick(combo, Qt::Key_Return);
    // Return may leave the commit waiting in the event queue, so pending events are run before the
    // cell is read.
    QCoreApplication::processEvents();
    QCOMPARE(model->index(1, SatelliteModel::LocalFre2).data().toString(), QStringLiteral("11300"));

    // The five undo steps expected at the end are 30.0°W, 19.2°E, the LNB frequency, this tone and
    // the polarisation. The refused 370E adds none.
    QVERIFY(
        model->setData(model->index(1, SatelliteModel::Tone22K), Qt::Checked, Qt::CheckStateRole));
    ProgramModel* programs = e.list()->programModel();
    QVERIFY(programs->setData(programs->index(0, ProgramModel::Polar), QStringLiteral("V"),
                              Qt::EditRole));
    QCOMPARE(e.programCell(0, ProgramModel::Polar), QStringLiteral("V"));
    // 30.0°W typed three ways is one edit; a value committed as it was is none.
    QCOMPARE(e.list()->document().undoStack().count(), 5);
}

void ChannelEditorTest::ctrlUpMovesTheSelectionAndUndoRedoFollow() {
    Editor e;
    QTableView* programs = e.list()->programs();
    // Row 1 is ZDF, the lower of Astra's two programs. After the move the selection is at row 0,
    // because it follows the program and not the place.
    e.selectProgramRows({1});
    e.key(programs, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"ZDF", "Das Erste"}));
    QCOMPARE(programs->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(programs->selectionModel()->selectedRows().front().row(), 0);
    e.key(programs, Qt::Key_Up, Qt::ControlModifier);  // at the top: nothing moves
    // The second Ctrl+Up found the program at the top already. A move that changes no order must
    // not leave an undo step that would seem to do nothing.
    QCOMPARE(e.list()->document().undoStack().count(), 1);
    QVERIFY(e.list()->isWindowModified());

    e.key(programs, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF"}));
    // Undoing back to the list as it was opened also clears the modified flag, so no question
    // about lost edits would follow.
    QVERIFY(!e.list()->isWindowModified());
    // Redo answers to two shortcuts, Ctrl+Shift+Z here and Ctrl+Y below; both must reach the same
    // order after an undo.
    e.key(programs, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.programNames(), (QStringList{"ZDF", "Das Erste"}));
    e.key(programs, Qt::Key_Z, Qt::ControlModifier);
    e.key(programs, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"ZDF", "Das Erste"}));
}

// The drop the view hands to the satellite table's model when programs land on a satellite.
void ChannelEditorTest::dropsProgramsOntoAnotherSatellite() {
    Editor e;
    ProgramModel* programs = e.list()->programModel();
    // The two indexes lie in different columns, yet two whole programs are moved: a cell stands
    // for its row in the drag data.
    std::unique_ptr<QMimeData> dragged(
        programs->mimeData({programs->index(0, 0), programs->index(1, 3)}));
    QAbstractItemModel* satellites = e.list()->satellites()->model();
    // Row and column -1 with a valid parent index is how Qt tells a model that the drop landed on
    // an item and not between two.
    QVERIFY(satellites->canDropMimeData(dragged.get(), Qt::MoveAction, -1, -1,
                                        satellites->index(2, 0)));
    satellites->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, satellites->index(2, 0));
    // The source is already empty although no view took part: the drop itself takes the programs
    // out of their old satellite.
    QCOMPARE(e.programNames(), QStringList());
    QCOMPARE(satellites->index(1, SatelliteModel::Programs).data().toInt(), 0);
    // RAI 1 was there already and two programs came in, which makes 3. They are put behind it in
    // the order they had.
    QCOMPARE(satellites->index(2, SatelliteModel::Programs).data().toInt(), 3);
    e.showSatellite(2);
    QCOMPARE(e.programNames(), (QStringList{"RAI 1", "Das Erste", "ZDF"}));
    QCOMPARE(e.list()->document().undoStack().undoText(), QStringLiteral("移动节目"));
}

// The answer decides over the programs: Cancel keeps the satellite, No deletes it and hands them
// to another satellite, Yes deletes them with it. The question is asked during the key press, so
// the answer has to be set before the key is sent.
void ChannelEditorTest::deletesASatelliteAskingAboutItsPrograms() {
    Editor e;
    QTableView* satellites = e.list()->satellites();
    e.showSatellite(2);
    e.services.answer(QMessageBox::Cancel);
    e.key(satellites, Qt::Key_Delete);
    QCOMPARE(e.services.questions.size(), std::size_t{1});
    QCOMPARE(e.list()->document().list().satellites.size(), std::size_t{2});

    e.services.answer(QMessageBox::No);  // Hot Bird's program joins Astra
    e.showSatellite(2);
    e.key(satellites, Qt::Key_Delete);
    QCOMPARE(e.list()->document().list().satellites.size(), std::size_t{1});
    e.showSatellite(1);
    // RAI 1 stands last because programs taken over are put behind those the satellite already
    // has.
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "RAI 1"}));

    // Astra is the only satellite now and holds all three programs, so Yes empties the list and
    // the line of counts falls to 0.
    e.services.answer(QMessageBox::Yes);
    e.showSatellite(1);
    e.key(satellites, Qt::Key_Delete);
    QVERIFY(e.list()->document().list().programs.empty());
    QCOMPARE(e.list()->counts()->text(),
             QStringLiteral("0 卫星 / 0 节目 · 行 0 / 1,499 · 记录 0 / 38（先满）"));
}

// A new program is a service of its own: the tuning of the row above, no PIDs, a name no
// other program has, open for typing.
void ChannelEditorTest::insertTakesTheTuningOfTheRowAbove() {
    Editor e;
    e.selectProgramRows({1});
    // Insert works from the selected row, ZDF, and puts the new program behind it. The frequency
    // 11953 and polarisation V below are ZDF's.
    e.key(e.list()->programs(), Qt::Key_Insert);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "新节目"}));
    for (const auto& [column, value] : {std::pair{ProgramModel::Fre, "11953"},
                                        {ProgramModel::SymbolRate, "27500"},
                                        {ProgramModel::Polar, "V"},
                                        {ProgramModel::VideoPid, "0"},
                                        {ProgramModel::AudioPid, "0"},
                                        {ProgramModel::PcrPid, "0"}}) {
        QCOMPARE(e.programCell(2, column), QString::fromUtf8(value));
    }
    // Satellites and programs share both limits: 2 + 4 = 6 rows of the sheet and 6 records of the
    // image.
    QCOMPARE(e.list()->counts()->text(),
             QStringLiteral("2 卫星 / 4 节目 · 行 6 / 1,499 · 记录 6 / 38（先满）"));
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{2});
    QVERIFY(e.cellEditor() != nullptr);  // the name, ready to be typed over
    QCOMPARE(e.cellEditor()->text(), QStringLiteral("新节目"));
    // Escape closes the cell but keeps the program, under the name it was given.
    QTest::keyClick(e.cellEditor(), Qt::Key_Escape);
    // The new program has ZDF's tuning but PIDs of 0, and that is enough to make it another
    // service.
    e.list()->FindDuplicates(false);  // not ZDF a second time
    QCOMPARE(e.list()->status()->text(), QStringLiteral("没有重复的节目。"));
    QVERIFY(e.services.questions.empty());

    // 新节目 is taken by now, so the next new program gets a number behind the name to keep the two
    // apart.
    e.key(e.list()->programs(), Qt::Key_Insert);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "新节目", "新节目 2"}));
}

void ChannelEditorTest::findsDuplicatesAndDeletesAllButTheFirst() {
    Editor e;
    e.selectProgramRows({0, 1});
    e.key(e.list()->programs(), Qt::Key_D, Qt::ControlModifier);  // each copy behind its original
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "Das Erste", "ZDF", "ZDF"}));
    e.services.answer(QMessageBox::No);  // marked only
    e.list()->FindDuplicates(true);
    QCOMPARE(e.services.questions.size(), std::size_t{1});
    // The copies make two sets, one for Das Erste and one for ZDF, and the question names the
    // number of sets.
    QVERIFY2(e.services.questions.back().contains(QStringLiteral("2 组")),
             qPrintable(e.services.questions.back()));
    // With two sets of two, one row in each is surplus, so two rows are marked. The answer No
    // leaves all four in the list.
    QCOMPARE(e.list()->programs()->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(e.programNames().size(), 4);
    // "Das Erste" and "ZDF" differ in frequency and polarisation: two sets of the same service.
    e.services.answer(QMessageBox::Yes);
    e.list()->FindDuplicates(false);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF"}));
    // With nothing left to delete, the search reports in the status line and asks no question, so
    // the count of questions stays at 2.
    e.list()->FindDuplicates(false);
    QCOMPARE(e.list()->status()->text(), QStringLiteral("没有重复的节目。"));
    QCOMPARE(e.services.questions.size(), std::size_t{2});
}

void ChannelEditorTest::copiesAndPastesSheetRows() {
    Editor e;
    QTableView* programs = e.list()->programs();
    e.selectProgramRows({1});
    e.key(programs, Qt::Key_C, Qt::ControlModifier);
    // A copied program is one line of ten values with tabs between them, in the order of the
    // sheet's columns, and ends in CR LF. The paste below reads the same form back.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("ZDF\t11953\t27500\tV\t101\t102\t103\t0\t0\t1\r\n"));
    e.selectProgramRows({0});
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"Das Erste", "ZDF", "ZDF"}));
    QCOMPARE(e.list()->document().undoStack().undoText(), QStringLiteral("粘贴节目"));

    // One refused cell: nothing goes in, and the cells are listed.
    QApplication::clipboard()->setText(
        QStringLiteral("A\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\nB\t1\t0\tH\t1\t2\t3\t0\t0\t0\n"));
    // Row B holds two bad cells, frequency 1 below 3000 and symbol rate 0 below 1. Row A is good,
    // but a paste goes in whole or not at all, so the list keeps its three programs.
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames().size(), 3);
    QVERIFY(e.list()->rejectedCellsDialog() != nullptr);
    QVERIFY(e.list()->rejectedCellsDialog()->isVisible());
    QVERIFY2(e.list()->status()->text().contains(QStringLiteral("2 个单元格")),
             qPrintable(e.list()->status()->text()));

    QApplication::clipboard()->setText(QStringLiteral("some text from elsewhere"));
    e.key(programs, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames().size(), 3);
}

// The drop the view hands to the program table's model: the rows land before the row dropped
// on, counted without themselves.
void ChannelEditorTest::dropsProgramsBetweenRows() {
    Editor e;
    e.import(kAstra + program("A") + program("B") + program("C") + program("D"));
    e.showSatellite(1);
    ProgramModel* programs = e.list()->programModel();
    std::unique_ptr<QMimeData> dragged(programs->mimeData({programs->index(0, 0)}));
    // Row 3 is counted in the order before the move, where it is D. Once A leaves row 0 the others
    // move up by one, so A ends at row 2, still just before D.
    programs->dropMimeData(dragged.get(), Qt::MoveAction, 3, 0, {});
    QCOMPARE(e.programNames(), (QStringList{"B", "C", "A", "D"}));
    // A click on the name header sorts them back.
    QHeaderView* header = e.list()->programs()->horizontalHeader();
    // Five pixels into the section, so that the click falls on the name header itself and not on
    // the border, where it could start resizing the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(ProgramModel::Name) + 5, 5));
    QCOMPARE(e.programNames(), (QStringList{"A", "B", "C", "D"}));
    // Sorting changes the list's own order and not just the view, so it is an edit that can be
    // undone.
    QCOMPARE(e.list()->document().undoStack().undoText(), QStringLiteral("节目排序"));
    auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/list.xls"))});
    // A list of files, as a file manager would drag it, is no program data, and the table must
    // turn it down.
    QVERIFY(!programs->canDropMimeData(files.get(), Qt::MoveAction, 0, 0, {}));
}

// A Flat image has no satellite table: each program shows and edits what it carries.
void ChannelEditorTest::flatProgramsCarryTheirSatelliteValues() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24, .satelliteCount = 0});
    window.import(kAstra + program("A") + kHotBird + program("B"));
    ChannelListWindow* list = window.open();
    QVERIFY(list->satellites()->isHidden());
    ProgramModel* programs = list->programModel();
    // With no satellite table to show them, the values a program carries take columns of the
    // program table, so its full set of columns is present.
    QCOMPARE(programs->columnCount(), int(ProgramModel::ColumnCount));
    QCOMPARE(window.programNames(), (QStringList{"A", "B"}));
    // B took its LNB port and tone from the Hot Bird row that stood above it in the sheet. A
    // stands under Astra, which uses port 2.
    QCOMPARE(window.programCell(1, ProgramModel::CarriedDiseqc), QStringLiteral("LNB 1"));
    QCOMPARE(programs->index(1, ProgramModel::CarriedTone22K).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QCOMPARE(
        programs->index(0, ProgramModel::CarriedLocalFre1).data(kChoicesRole).toStringList().size(),
        6);
    // 5 is one past the highest port, and the refusal reads the same as for a satellite's own
    // cell.
    QVERIFY(!programs->setData(programs->index(0, ProgramModel::CarriedDiseqc), QStringLiteral("5"),
                               Qt::EditRole));
    QCOMPARE(list->status()->text(), QStringLiteral("DiSEqC：0 至 4"));
    // B takes A's satellite values: one satellite row fewer in the sheet, the same records.
    QVERIFY(programs->setData(programs->index(1, ProgramModel::CarriedDiseqc), QStringLiteral("2"),
                              Qt::EditRole));
    // With port 2 and the tone off, B carries what A does. The sheet can then put both under one
    // satellite row, which gives the 1 satellite and 2 programs counted below.
    QVERIFY(programs->setData(programs->index(1, ProgramModel::CarriedTone22K), Qt::Unchecked,
                              Qt::CheckStateRole));
    QVERIFY(list->ApplyToImage());
    QCOMPARE(window.get<QLabel>(1031)->text(), QStringLiteral("1 卫星 / 2 节目"));
    // Shows the database again after applying, so that the port is read from a list loaded anew
    // and not from the cell just edited.
    list->showDatabase(CodePage(), QStringLiteral("source.bin"), {});
    QCOMPARE(window.programCell(1, ProgramModel::CarriedDiseqc), QStringLiteral("LNB 2"));
}

namespace {
// The second number in statm is the resident memory in pages, and the factor 4 turns it into KiB
// where a page has 4 KiB: 25000 pages give 100000. Without the file the result is 0, so a
// difference of two readings is 0 as well.
long residentKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    return statm.readAll().split(' ').value(1).toLong() * 4;
}
}  // namespace

// Prints the editor's figures on the largest list a sheet gives; reported, not asserted.
void ChannelEditorTest::figuresOnAFullDatabase() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 1502 * 24});
    std::string rows = kAstra;  // opens on Astra's 1497 programs
    // 1497 programs and 2 satellites make 1499 rows, the limit that the editor's line of counts
    // shows.
    for (int i = 0; i < 1497; ++i) {
        rows += program("P" + std::to_string(i));
    }
    window.import(rows + kHotBird);
    const long before = residentKiB();
    QElapsedTimer timer;
    timer.start();
    ChannelListWindow* list = window.open();
    // Runs the work that opening the window left in the event queue, so that it counts towards the
    // opening time.
    QApplication::processEvents();
    // restart() returns the time since the last start and begins anew, so that one timer gives a
    // separate figure for each step.
    const qint64 opened = timer.restart();
    const long memory = residentKiB() - before;
    QCOMPARE(list->programModel()->rowCount(), 1497);
    ProgramModel* programs = list->programModel();
    QModelIndexList chosen;
    for (int row = 0; row < 500; ++row) {
        chosen << programs->index(row, 0);
    }
    std::unique_ptr<QMimeData> dragged(programs->mimeData(chosen));
    QAbstractItemModel* satellites = list->satellites()->model();
    timer.restart();
    satellites->dropMimeData(dragged.get(), Qt::MoveAction, -1, -1, satellites->index(2, 0));
    QApplication::processEvents();
    const qint64 moved = timer.restart();
    list->document().undoStack().undo();
    QApplication::processEvents();
    const qint64 undone = timer.restart();
    list->document().undoStack().redo();
    // Discards the time of the redo, which would otherwise be added to the figure for applying.
    timer.restart();
    QVERIFY(list->ApplyToImage());
    const qint64 applied = timer.elapsed();
    qInfo(
        "1499 records: editor opened in %lld ms (%ld KiB more resident memory); 500 programs "
        "moved in %lld ms, undone in %lld ms; applied in %lld ms",
        opened, memory, moved, undone, applied);
    // The redo stands, so the 500 programs from P0 to P499 are in Hot Bird and the other 997 are
    // still in Astra.
    QCOMPARE(satellites->index(2, SatelliteModel::Programs).data().toInt(), 500);

    // A search typed, and a hop from hit to hit across the two satellites.
    timer.restart();
    // Eight names hold "p149" when case is ignored: P149 and P1490 to P1496. P149 went to Hot Bird
    // with the first 500, so Astra holds hits 1 to 7 and Hot Bird hit 8. Going back from P0 must
    // therefore stop at hit 7.
    list->searchBar()->field()->setText(QStringLiteral("p149"));
    const qint64 searched = timer.restart();
    list->GoToHit(false);
    const qint64 hopped = timer.elapsed();
    qInfo("search typed in %lld ms; a hop in %lld ms", searched, hopped);
    // The redo left the moved programs chosen in Hot Bird: back from P0 to Astra's last hit.
    QCOMPARE(list->searchBar()->count()->text(), QStringLiteral("第 7 / 8 个"));
}

// The file written after "应用到映像" is the file an import of the exported sheet gives.
void ChannelEditorTest::appliedListComposesAsAnImportOfItsSheet() {
    Editor e;
    e.type(0, ProgramModel::Name, QStringLiteral("凤凰卫视"));
    e.selectProgramRows({1});
    e.key(e.list()->programs(), Qt::Key_Up, Qt::ControlModifier);
    // Cleared so that the check after the click sees only messages that applying itself brings up.
    e.services.messages.clear();
    QTest::mouseClick(e.list()->applyButton(), Qt::LeftButton);
    QVERIFY2(e.services.messages.empty(), qPrintable(e.services.messages.front().text));
    QVERIFY(!e.list()->isWindowModified());
    QCOMPARE(e.get<QLabel>(1031)->text(), QStringLiteral("2 卫星 / 3 节目"));
    QVERIFY(e.enabled(1017));
    const QString applied = QString::fromStdString(e.dir.file("applied.bin"));
    // The name is given before the click, because the click asks for the file and writes it at
    // once.
    e.services.choose(applied);
    e.click(1017);
    e.services.messages.clear();
    const QString sheet = QString::fromStdString(e.dir.file("edited.csv"));
    e.services.choose(sheet);
    QTest::mouseClick(e.list()->exportButton(), Qt::LeftButton);
    QVERIFY(e.services.messages.empty());  // the sheet gives back exactly these records

    // A second window starts from its own image and knows the list only through the exported
    // sheet, so nothing of the first editor's state can help it reach the same result.
    ListWindow other;
    other.services.choose(sheet);
    other.click(1005);
    const QString imported = QString::fromStdString(other.dir.file("imported.bin"));
    other.services.choose(imported);
    other.click(1017);
    QFile a(applied), b(imported);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // The files are compared byte for byte, so a difference in records, their order or the rest of
    // the image fails the test.
    QVERIFY(a.readAll() == b.readAll());
}

void ChannelEditorTest::asksBeforeLosingEdits() {
    Editor e;
    e.type(0, ProgramModel::Name, QStringLiteral("Changed"));
    const QString second = e.writeImage({.fontStart = 0x108 + 56 + 40 * 24}, "second.bin");

    e.services.answer(QMessageBox::Cancel);  // nothing happens
    // The second image is chosen here, yet Cancel must keep the first: the path shown still ends
    // in source.bin and the unapplied name is still in its cell.
    e.services.choose(second);
    e.click(1001);
    QCOMPARE(e.services.questions.size(), std::size_t{1});
    QVERIFY(e.text(1000).endsWith(QStringLiteral("source.bin")));
    QCOMPARE(e.programCell(0, ProgramModel::Name), QStringLiteral("Changed"));

    e.services.answer(QMessageBox::Discard);  // the load goes on, the edit is gone
    e.services.choose(second);
    e.click(1001);
    QVERIFY(e.text(1000).endsWith(QStringLiteral("second.bin")));
    // The newly loaded list starts without edits, so a later load or import has nothing to ask
    // about.
    QVERIFY(!e.list()->isWindowModified());

    // Closing the editor with an edit asks too; Apply writes it first.
    e.import(kAstra + program("One"));
    e.showSatellite(1);
    e.type(0, ProgramModel::Name, QStringLiteral("Two"));
    e.services.answer(QMessageBox::Apply);
    // close() returns true only when the window accepted being closed. The answer Apply has to
    // write the edit and then let the closing go on.
    QVERIFY(e.list()->close());
    // The three questions came from the load cancelled, the load with Discard and this closing.
    QCOMPARE(e.services.questions.size(), std::size_t{3});  // the import asked nothing: no edit
    QCOMPARE(e.list()->document().list().programs.front().name, "Two");
    QVERIFY(!e.list()->isWindowModified());
}

// Another code page re-reads the list from the image's bytes: unapplied edits would vanish.
void ChannelEditorTest::asksBeforeTheCodePageChangesUnderEdits() {
    Editor e;
    auto* codePages = e.get<QComboBox>(1032);
    // setCurrentIndex does not send activated(), which Qt keeps for a choice made by the user, so
    // the signal is sent by hand. The blank behind the number makes the search match the whole
    // number.
    const auto choose = [&](const char* number) {
        const int index =
            codePages->findText(QString::fromLatin1(number) + u' ', Qt::MatchStartsWith);
        codePages->setCurrentIndex(index);
        Q_EMIT codePages->activated(index);
    };
    e.type(0, ProgramModel::Name, QStringLiteral("Changed"));

    e.services.answer(QMessageBox::Cancel);  // the code page stays, and so does the edit
    choose("1252");
    QCOMPARE(e.services.questions.size(), std::size_t{1});
    // choose() had already moved the box to 1252, so Cancel must put 936 back; otherwise the box
    // would name a code page that the list was not read in.
    QVERIFY(codePages->currentText().startsWith(QStringLiteral("936 ")));
    QCOMPARE(e.programCell(0, ProgramModel::Name), QStringLiteral("Changed"));
    QVERIFY(e.list()->isWindowModified());

    e.services.answer(QMessageBox::Apply);  // written in 936, then read in 1252
    choose("1252");
    QCOMPARE(e.services.questions.size(), std::size_t{2});
    QVERIFY(codePages->currentText().startsWith(QStringLiteral("1252 ")));
    // "Changed" is plain ASCII, with the same bytes in 936 and 1252, so it comes through the
    // change of code page as it was.
    QCOMPARE(e.list()->document().list().programs.front().name, "Changed");
    QVERIFY(!e.list()->isWindowModified());

    choose("1252");  // the same choice again asks nothing
    QCOMPARE(e.services.questions.size(), std::size_t{2});
}

namespace {

// The order after moving programs: `moved` (names) taken out and put in at row `at`.
QStringList movedOrder(QStringList names, const QStringList& moved, int at) {
    for (const QString& m : moved) {
        names.removeAll(m);
    }
    // `at` counts places once the moved names are out: P21 and P26 put in at 1 give P01, P21*,
    // P26*, P02. The star stands for the mark on a selected row, so one comparison checks order
    // and selection together.
    for (int k = 0; k < moved.size(); ++k) {
        names.insert(at + k, moved[k] + u'*');
    }
    return names;
}

// The whole name cell must lie inside the viewport; a row cut off at the edge does not count as in
// sight.
bool rowInSight(QTableView* table, int row) {
    const QRect cell = table->visualRect(table->model()->index(row, ProgramModel::Name));
    return table->viewport()->rect().contains(cell);
}

// Astra: Das Erste, ZDF (11953 V), Arte; Hot Bird: RAI 1, Rai News (11953 V).
void importSearchedList(Editor& e) {
    e.import(kAstra + program("Das Erste") + program("ZDF", 11953, "V") + program("Arte") +
             kHotBird + program("RAI 1", 11766, "V") + program("Rai News", 11953, "V"));
    e.showSatellite(1);
}

// Opens the editor of `window` and makes it the active window, as a click on it would.
ChannelListWindow* activeEditor(ListWindow& window) {
    ChannelListWindow* list = window.open();
    // The call only asks for activation, which the window system may grant later, so the wait
    // below is needed before keys are sent. QVERIFY cannot be used here, as it leaves the function
    // without a return value.
    QApplication::setActiveWindow(list);
    Editor::expect(QTest::qWaitForWindowActive(list), "the editor did not become active");
    return list;
}

int currentRow(QTableView* table) {
    return table->currentIndex().row();
}

// Takes the row of the table and not the index in the list: row 1 is the first satellite.
QString hitsOf(const Editor& e, int satelliteRow) {
    return e.list()
        ->satellites()
        ->model()
        ->index(satelliteRow, SatelliteModel::Hits)
        .data()
        .toString();
}

}  // namespace

void ChannelEditorTest::movesTheSelectionToAPosition_data() {
    QTest::addColumn<QList<int>>("rows");
    // "typed N" (into the № cell of the first row, or of row R with "typed N at R"), "ask N",
    // or a key with Ctrl
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("moved");
    // A row counted from 0, while the № that is typed counts from 1: "typed 5" is expected at row
    // 4.
    QTest::addColumn<int>("at");
    QTest::newRow("typed into №") << QList<int>{0, 1} << "typed 5" << QStringList{"P01", "P02"}
                                  << 4;
    QTest::newRow("typed, the last place")
        << QList<int>{3} << "typed 30" << QStringList{"P04"} << 29;
    // The row of the cell moves, not the rows selected.
    QTest::newRow("typed into a row outside the selection")
        << QList<int>{0, 1} << "typed 3 at 10" << QStringList{"P11"} << 2;
    // Rows 20 and 25 are apart before the move and end side by side at rows 1 and 2, in the order
    // they had.
    QTest::newRow("Ctrl+M") << QList<int>{20, 25} << "ask 2" << QStringList{"P21", "P26"} << 1;
    QTest::newRow("Ctrl+Home") << QList<int>{10, 12} << "Home" << QStringList{"P11", "P13"} << 0;
    QTest::newRow("Ctrl+End") << QList<int>{2} << "End" << QStringList{"P03"} << 29;
}

// One undo step each; the moved programs stay selected, next to each other, in sight.
void ChannelEditorTest::movesTheSelectionToAPosition() {
    QFETCH(QList<int>, rows);
    QFETCH(QString, how);
    QFETCH(QStringList, moved);
    QFETCH(int, at);
    const auto e = longList();
    QTableView* table = e->list()->programs();
    QStringList names;
    for (int p = 1; p <= 30; ++p) {
        names << QStringLiteral("P%1").arg(p, 2, 10, QChar(u'0'));
    }
    QCOMPARE(e->programCell(7, ProgramModel::Number), QStringLiteral("8"));
    // Pixel 0 of the header belongs to №, so the position is the leftmost column in view.
    QCOMPARE(table->horizontalHeader()->logicalIndexAt(0), int(ProgramModel::Number));
    table->clearSelection();
    for (const int row : rows) {
        // Adds whole rows one at a time without clearing, since the rows of a case need not be
        // neighbours.
        table->selectionModel()->select(e->list()->programModel()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Takes the second word, the position: "typed 3 at 10" gives 3, and its fourth word, 10, is
    // the row typed into. For Home and End the result is empty and is not used.
    const QString number = how.section(u' ', 1, 1);
    if (how.startsWith(u"typed") || how.startsWith(u"ask")) {
        const int cellRow = how.contains(u" at ") ? how.section(u' ', 3).toInt() : rows.front();
        if (how.startsWith(u"typed")) {
            // NoUpdate moves the current cell and leaves the selection alone. Without it the case
            // that types outside the selection would select its own row first and prove nothing.
            table->selectionModel()->setCurrentIndex(
                e->list()->programModel()->index(cellRow, ProgramModel::Number),
                QItemSelectionModel::NoUpdate);
            e->key(table, Qt::Key_F2);
        } else {
            e->key(table, Qt::Key_M, Qt::ControlModifier);
        }
        QLineEdit* edit = e->cellEditor();
        QVERIFY(edit != nullptr);
        // The cell opens with the row's present position: Ctrl+M with rows 20 and 25 selected
        // opens row 20 and shows 21.
        QCOMPARE(edit->text(), QString::number(cellRow + 1));
        edit->setText(number);
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();
    } else {
        e->key(table, how == u"Home" ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
    }
    QCOMPARE(marked(*e), movedOrder(names, moved, at));
    QVERIFY(rowInSight(table, at));
    QUndoStack& undo = e->list()->document().undoStack();
    // One step, even where two programs moved, so the single undo below must restore the whole
    // order.
    QCOMPARE(undo.count(), 1);
    QCOMPARE(undo.undoText(), QStringLiteral("移动节目"));
    undo.undo();
    QStringList back;
    for (int row = 0; row < 30; ++row) {
        back << e->programCell(row, ProgramModel::Name);
    }
    QCOMPARE(back, names);
}

// A position outside the group is refused in the cell; a satellite moves by its own "№" and
// by the same keys as programs.
void ChannelEditorTest::movesSatellitesToAPosition() {
    const auto e = longList();
    e->selectProgramRows({0});
    // The group has 30 programs, so 31 is the first position that does not exist.
    e->type(0, ProgramModel::Number, QStringLiteral("31"));
    QCOMPARE(e->list()->status()->text(), QStringLiteral("№：1 至 30"));
    QVERIFY(e->cellEditor() != nullptr);  // waits to be corrected
    QCOMPARE(e->list()->document().undoStack().count(), 0);
    // Gives up the refused value, so that the open cell does not stand in the way of the satellite
    // moves that follow.
    QTest::keyClick(e->cellEditor(), Qt::Key_Escape);

    QTableView* satellites = e->list()->satellites();
    const auto satelliteNames = [&] {
        QStringList out;
        // Starts at row 1, where the first satellite of the list stands.
        for (int row = 1; row < satellites->model()->rowCount(); ++row) {
            out << satellites->model()->index(row, SatelliteModel::Name).data().toString() + u' ' +
                       satellites->model()->index(row, SatelliteModel::Number).data().toString();
        }
        return out;
    };
    QCOMPARE(satelliteNames(), (QStringList{"Astra 1", "Hot Bird 2", "Thor 3"}));
    satellites->setFocus();
    // Thor is the third satellite. Sent to position 1 it pushes the other two down by one, and the
    // current cell goes with it to row 1.
    satellites->setCurrentIndex(satellites->model()->index(3, SatelliteModel::Number));
    QTest::keyClick(satellites, Qt::Key_F2);
    auto* edit = satellites->viewport()->findChild<QLineEdit*>();
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(satelliteNames(), (QStringList{"Thor 1", "Astra 2", "Hot Bird 3"}));
    QCOMPARE(satellites->currentIndex().row(), 1);
    e->key(satellites, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(satelliteNames(), (QStringList{"Astra 1", "Hot Bird 2", "Thor 3"}));
    QCOMPARE(satellites->currentIndex().row(), 3);
    // One step for the typed position and one for Ctrl+End; the refused 31 left none.
    QCOMPARE(e->list()->document().undoStack().count(), 2);
}

// A page is the rows the table shows: down by one and up by one comes back.
void ChannelEditorTest::pageMovesKeepTheRowsInSight() {
    const auto e = longList();
    QTableView* table = e->list()->programs();
    // Makes the window low enough that the 30 rows do not fit, as a page must be shorter than the
    // list. The events are run so that the new size is in force before the first key.
    e->list()->resize(900, 400);
    QCoreApplication::processEvents();
    e->selectProgramRows({0});
    e->key(table, Qt::Key_PageDown, Qt::ControlModifier);
    const QList<int> down = Editor::selectedRows(table);
    QCOMPARE(down.size(), 1);
    // The size of a page depends on fonts and style, so only its bounds are checked: more than two
    // rows, and short of the last row, 29.
    QVERIFY2(down.front() > 2 && down.front() < 29, qPrintable(QString::number(down.front())));
    QCOMPARE(e->programCell(down.front(), ProgramModel::Name), QStringLiteral("P01"));
    QVERIFY(rowInSight(table, down.front()));
    // With d rows to a page, 30 / d further presses always reach the end: if d is 8, three more
    // make four in all, and 4 x 8 = 32 is past row 29.
    for (int k = 0; k < 30 / down.front(); ++k) {
        e->key(table, Qt::Key_PageDown, Qt::ControlModifier);
    }
    QCOMPARE(Editor::selectedRows(table), QList<int>{29});  // the bottom holds it
    QVERIFY(rowInSight(table, 29));
    const int steps = e->list()->document().undoStack().count();
    e->key(table, Qt::Key_PageUp, Qt::ControlModifier);
    // From the last row a page up covers the same distance as the first page down: with 8 rows to
    // a page, 29 - 8 = 21.
    QCOMPARE(Editor::selectedRows(table), QList<int>{29 - down.front()});
    QCOMPARE(e->list()->document().undoStack().count(), steps + 1);
}

// Space on a check box and Ctrl+Enter in a cell set every selected row, in one undo step;
// "应用到映像" waits for its own key.
void ChannelEditorTest::setsOneValueOnEverySelectedRow() {
    const auto e = longList();
    const auto image = e->wholeImage();
    QTableView* table = e->list()->programs();
    ProgramModel* model = e->list()->programModel();
    // Hides one of the three rows selected next, so that the first press of Space meets a mixed
    // selection.
    QVERIFY(model->setData(model->index(1, ProgramModel::Hide), Qt::Checked, Qt::CheckStateRole));
    e->selectProgramRows({0, 1, 4});
    const auto column = [&](int c) {
        QStringList out;
        for (int row = 0; row < 6; ++row) {
            // A check box has its value in the check state, where 2 is checked and 0 is not; the
            // other columns are read as text.
            out << model->index(row, c)
                       .data(c == ProgramModel::Hide ? Qt::CheckStateRole : Qt::DisplayRole)
                       .toString();
        }
        return out;
    };
    table->setFocus();
    table->selectionModel()->setCurrentIndex(model->index(1, ProgramModel::Hide),
                                             QItemSelectionModel::NoUpdate);
    QTest::keyClick(table, Qt::Key_Space);  // one was off: all on
    QCOMPARE(column(ProgramModel::Hide), (QStringList{"2", "2", "0", "0", "2", "0"}));
    QTest::keyClick(table, Qt::Key_Space);  // all on: all off
    QCOMPARE(column(ProgramModel::Hide), (QStringList{"0", "0", "0", "0", "0", "0"}));
    // Both presses left the selection as it was, so the next edit can reach the same three rows.
    QCOMPARE(Editor::selectedRows(table), (QList<int>{0, 1, 4}));

    table->selectionModel()->setCurrentIndex(model->index(4, ProgramModel::SymbolRate),
                                             QItemSelectionModel::NoUpdate);
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* edit = e->cellEditor();
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("30000"));
    // Ctrl+Return writes the value to rows 0, 1 and 4, though only the cell in row 4 is open.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(column(ProgramModel::SymbolRate),
             (QStringList{"30000", "30000", "27500", "27500", "30000", "27500"}));
    QVERIFY(e->cellEditor() == nullptr);
    QUndoStack& undo = e->list()->document().undoStack();
    // The four steps are the check box set at the start, the two presses of Space and the symbol
    // rate. None counts once per row.
    QCOMPARE(undo.count(), 4);
    QCOMPARE(undo.undoText(), QStringLiteral("修改所选节目"));
    QCOMPARE(e->wholeImage(), image);
    undo.undo();
    QCOMPARE(column(ProgramModel::SymbolRate), QStringList(6, QStringLiteral("27500")));

    // Satellites: the DiSEqC choice says what the port is and stores its number.
    QTableView* satellites = e->list()->satellites();
    satellites->setFocus();
    // Rows 1 and 2 of the table are satellites 0 and 1 of the list. The third satellite stays
    // outside the selection and must keep port 0.
    satellites->selectionModel()->select(
        QItemSelection(satellites->model()->index(1, 0), satellites->model()->index(2, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    satellites->selectionModel()->setCurrentIndex(
        satellites->model()->index(2, SatelliteModel::Diseqc), QItemSelectionModel::NoUpdate);
    QCOMPARE(satellites->currentIndex().data().toString(), QStringLiteral("LNB 1"));
    QTest::keyClick(satellites, Qt::Key_F2);
    auto* combo = satellites->viewport()->findChild<QComboBox*>();
    QVERIFY(combo != nullptr);
    // The first choice, 无, means no port and is stored as 0, so that LNB 4 is stored as 4.
    QCOMPARE(combo->itemText(0), QStringLiteral("无"));
    combo->setCurrentText(QStringLiteral("LNB 4"));
    QTest::keyClick(combo, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    const ChannelList& list = e->list()->document().list();
    QCOMPARE(list.satellites[0].fields.diseqc, 4);
    QCOMPARE(list.satellites[1].fields.diseqc, 4);
    QCOMPARE(list.satellites[2].fields.diseqc, 0);
    QCOMPARE(undo.undoText(), QStringLiteral("修改所选卫星"));
}

// A value refused for one row is refused for all; the status line names the row as the
// table shows it.
void ChannelEditorTest::refusesForAllNamingTheRow() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24, .satelliteCount = 0});
    // Z comes first in the sheet, before a satellite row could give it any values, while A and B
    // take theirs from Astra.
    window.import(program("Z") + kAstra + program("A") + program("B"));
    ChannelListWindow* list = window.open();
    QApplication::setActiveWindow(list);
    QVERIFY(QTest::qWaitForWindowActive(list));
    QTableView* table = list->programs();
    ProgramModel* model = list->programModel();
    table->selectAll();
    table->setFocus();
    table->selectionModel()->setCurrentIndex(model->index(2, ProgramModel::SymbolRate),
                                             QItemSelectionModel::NoUpdate);
    QTest::keyClick(table, Qt::Key_F2);
    auto* edit = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(edit != nullptr);
    edit->setText(QStringLiteral("0"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    // A rate of 0 is wrong whatever row it goes to, so the message gives only the range and names
    // no program.
    QCOMPARE(list->status()->text(), QStringLiteral("符号率 (kS/s)：1 至 45000"));
    // The cell stays open with the refused value, so that it can be corrected in place.
    QVERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);

    // Z stands before every satellite row and carries no LNB: a DiSEqC port alone is refused.
    table->selectionModel()->setCurrentIndex(model->index(1, ProgramModel::CarriedDiseqc),
                                             QItemSelectionModel::NoUpdate);
    QTest::keyClick(table, Qt::Key_F2);
    auto* combo = table->viewport()->findChild<QComboBox*>();
    QVERIFY(combo != nullptr);
    combo->setCurrentText(QStringLiteral("LNB 3"));
    QTest::keyClick(combo, Qt::Key_Return, Qt::ControlModifier);
    // The cell being edited is A's in row 1, but the message names Z, the selected row that could
    // not take the port.
    QVERIFY2(list->status()->text().startsWith(QStringLiteral("“Z”（№ 1）：本振 (MHz)：")),
             qPrintable(list->status()->text()));
    QCOMPARE(list->document().undoStack().count(), 0);
    // A could have taken LNB 3 by itself. It keeps LNB 2 because the change goes to every selected
    // row or to none.
    QCOMPARE(window.programCell(1, ProgramModel::CarriedDiseqc), QStringLiteral("LNB 2"));
}

// F6 goes between the tables; Tab leaves the satellite table; every header explains its
// column in both languages.
void ChannelEditorTest::keysBetweenTablesAndColumnTips() {
    {
        Editor e;
        QTableView* satellites = e.list()->satellites();
        QTableView* programs = e.list()->programs();
        e.key(programs, Qt::Key_F6);
        QVERIFY(satellites->hasFocus());
        QTest::keyClick(satellites, Qt::Key_F6);
        QVERIFY(programs->hasFocus());
        e.key(satellites, Qt::Key_Tab);
        QVERIFY(!satellites->hasFocus());
    }
    for (const auto language : {WindowLanguage::Chinese, WindowLanguage::English}) {
        // The translations must be in place before the editor is built and last as long as it
        // does. Being declared first, they are also destroyed last. Chinese needs none, as it is
        // the language the texts are written in.
        std::optional<WindowTranslations> translations;
        if (language == WindowLanguage::English) {
            translations.emplace(language);
        }
        Editor e;
        for (const QAbstractItemModel* model :
             {e.list()->satellites()->model(), e.list()->programs()->model()}) {
            for (int column = 0; column < model->columnCount(); ++column) {
                QVERIFY(!model->headerData(column, Qt::Horizontal, Qt::ToolTipRole)
                             .toString()
                             .isEmpty());
            }
        }
        const QString tip =
            e.list()
                ->satellites()
                ->model()
                ->headerData(SatelliteModel::Diseqc, Qt::Horizontal, Qt::ToolTipRole)
                .toString();
        QCOMPARE(tip.contains(QStringLiteral("LNB 1")), true);
        // LNB 1 occurs in the tip in both languages, but 端口 only in the Chinese one, so this shows
        // that the tip really was translated.
        QCOMPARE(tip.contains(QStringLiteral("端口")), language == WindowLanguage::Chinese);
    }
}

// Ctrl+F, typing, F3 and Shift+F3, as a technician uses them: each hop selects the satellite
// and the program, across satellites and round the end.
void ChannelEditorTest::searchesAllSatellitesAndHopsFromHitToHit() {
    Editor e;
    importSearchedList(e);
    QLineEdit* field = e.list()->searchBar()->field();
    QTableView* satellites = e.list()->satellites();
    e.key(e.list()->programs(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), field);
    // Both words must match, in any case of letters: ZDF and Rai News have 11953 and V, while RAI
    // 1 has V but another frequency.
    QTest::keyClicks(field, QStringLiteral("11953 v"));
    QVERIFY(!satellites->isColumnHidden(SatelliteModel::Hits));
    QCOMPARE(hitsOf(e, 1), QStringLiteral("1"));
    QCOMPARE(hitsOf(e, 2), QStringLiteral("1"));
    // A search also narrows the program table: of Astra's three programs only the hit is left in
    // view.
    QCOMPARE(e.programNames(), QStringList{"ZDF"});
    QCOMPARE(e.list()->searchBar()->count()->text(), QStringLiteral("2 个匹配"));

    const struct {
        Qt::KeyboardModifiers modifiers;
        int satelliteRow;
        const char* program;
        const char* count;
    } hops[] = {{Qt::NoModifier, 1, "ZDF", "第 1 / 2 个"},
                {Qt::NoModifier, 2, "Rai News", "第 2 / 2 个"},
                {Qt::NoModifier, 1, "ZDF", "第 1 / 2 个"},  // round the end
                {Qt::ShiftModifier, 2, "Rai News", "第 2 / 2 个"}};
    for (const auto& hop : hops) {
        // F3 is sent to the search field, so hopping has to work while the focus stays where the
        // text was typed.
        QTest::keyClick(field, Qt::Key_F3, hop.modifiers);
        QCOMPARE(currentRow(satellites), hop.satelliteRow);
        const QList<int> selected = Editor::selectedRows(e.list()->programs());
        QCOMPARE(selected.size(), 1);
        QCOMPARE(e.programCell(selected.front(), ProgramModel::Name),
                 QString::fromUtf8(hop.program));
        QCOMPARE(currentRow(e.list()->programs()), selected.front());
        QCOMPARE(e.list()->searchBar()->count()->text(), QString::fromUtf8(hop.count));
    }

    // Flags by the words of their columns, PIDs, and names as the sort compares them.
    field->setText(QStringLiteral("pid:999"));
    QCOMPARE(e.list()->searchBar()->count()->text(), QStringLiteral("0 个匹配"));
    QCOMPARE(e.shownNames(), QStringList());
    // 隐藏 asks for the hidden flag. Both Rai programs match the name but neither is hidden, so
    // there is no hit.
    field->setText(QStringLiteral("rai 隐藏"));
    QCOMPARE(e.shownNames(), QStringList());
    // The full-width letters find both RAI 1 and Rai News, so width and case are both ignored.
    // Astra has no hit and drops out of the list shown.
    field->setText(QStringLiteral("ＲＡＩ"));
    QCOMPARE(e.shownNames(), (QStringList{"Hot Bird", "  RAI 1", "  Rai News"}));
    // Clearing the field ends the search: the column of hits is hidden again and the count goes
    // blank instead of showing 0.
    field->clear();
    QVERIFY(satellites->isColumnHidden(SatelliteModel::Hits));
    QCOMPARE(e.list()->searchBar()->count()->text(), QString());
}

void ChannelEditorTest::showsAllHitsInOneTable() {
    Editor e;
    importSearchedList(e);
    QTest::keyClicks(e.list()->searchBar()->field(), QStringLiteral("11953"));
    e.list()->searchBar()->searchActions().last()->trigger();
    SearchResultsDlg* results = e.list()->searchResults();
    QVERIFY(results != nullptr && results->isVisible());
    QTableWidget* table = results->table();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Astra"));
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("Hot Bird"));
    // The satellite's name takes column 0 of the results, so the program's own columns are shifted
    // by one.
    QCOMPARE(table->item(1, 1 + ProgramModel::Name)->text(), QStringLiteral("Rai News"));

    // A double click goes to the program in the editor.
    const QRect rai = table->visualItemRect(table->item(1, 1));
    // A Qt item view takes a double click only on the cell that was pressed last, so a plain click
    // goes first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rai.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, rai.center());
    QCOMPARE(currentRow(e.list()->satellites()), 2);
    // Row 1 counts RAI 1 too: the search hides that program from view, but the rows keep their
    // numbers.
    QCOMPARE(Editor::selectedRows(e.list()->programs()), QList<int>{1});

    // Rows added since the search stay shown, in the editor and in the table.
    QApplication::setActiveWindow(e.list());
    QApplication::clipboard()->setText(
        QStringLiteral("Extra\t12000\t27500\tH\t1\t2\t3\t0\t0\t0\n"));
    e.key(e.list()->programs(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(e.programNames(), (QStringList{"Rai News", "Extra"}));
    QCOMPARE(e.list()->searchBar()->count()->text(), QStringLiteral("2 个匹配"));  // no hit
    // Three rows but two hits: Extra, at 12000, does not match 11953 and is shown only because it
    // was just added.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(2, 1)->text(), QStringLiteral("Extra"));
}

// Ctrl+C on satellites puts their rows and their programs' rows on the clipboard; Ctrl+V takes
// them in, in the same list or another image's, as one undo step.
void ChannelEditorTest::copiesSatellitesWithTheirProgramsBetweenEditors() {
    Editor from;
    QTableView* satellites = from.list()->satellites();
    from.showSatellite(2);
    // The whole row is selected, as the copy takes satellites by selected rows. Its line starts
    // with # and the lines of its programs follow.
    satellites->selectRow(2);
    from.key(satellites, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("#Hot Bird\t130\t9750\t10600\t0\t1\t1\t0\r\n"
                            "RAI 1\t11836\t27500\tH\t101\t102\t103\t0\t0\t1\r\n"));
    from.key(satellites, Qt::Key_V, Qt::ControlModifier);  // behind the satellite chosen
    QCOMPARE(from.shownNames(), (QStringList{"Astra", "  Das Erste", "  ZDF", "Hot Bird", "  RAI 1",
                                             "Hot Bird", "  RAI 1"}));

    ListWindow other;
    other.import(kAstra + program("Other"));
    ChannelListWindow* to = activeEditor(other);
    other.showSatellite(1);
    to->satellites()->selectRow(1);
    to->satellites()->setFocus();
    QTest::keyClick(to->satellites(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(other.shownNames(), (QStringList{"Astra", "  Other", "Hot Bird", "  RAI 1"}));
    // The satellite and its program came in together, so one undo below takes both out again.
    QCOMPARE(to->document().undoStack().count(), 1);
    QCOMPARE(to->document().undoStack().undoText(), QStringLiteral("粘贴卫星"));
    // The pasted satellite becomes the current one, so its programs are in view straight away.
    QCOMPARE(currentRow(to->satellites()), 2);
    to->document().undoStack().undo();
    QCOMPARE(other.shownNames(), (QStringList{"Astra", "  Other"}));

    // In a Flat image the programs come alone, carrying their satellite's values.
    ListWindow flat(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24, .satelliteCount = 0});
    flat.import(kAstra + program("A"));
    ChannelListWindow* flatList = activeEditor(flat);
    flatList->programs()->setFocus();
    // The clipboard still holds Hot Bird and RAI 1. Here the line with # adds no row of its own,
    // but it gives RAI 1 the port LNB 1 that is checked below.
    QTest::keyClick(flatList->programs(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(flat.programNames(), (QStringList{"A", "RAI 1"}));
    QCOMPARE(flat.programCell(1, ProgramModel::CarriedDiseqc), QStringLiteral("LNB 1"));
}

void ChannelEditorTest::refusedSatellitePasteNamesTheRowAndTakesNothing() {
    Editor e;
    QTableView* satellites = e.list()->satellites();
    satellites->selectRow(1);
    const QStringList before = e.shownNames();
    // Only the last line is bad: 9999 is not a frequency that an LNB cell accepts. The satellite
    // and program before it are good and must be left out all the same.
    QApplication::clipboard()->setText(
        QStringLiteral("#Good\t192\t9750\t10600\t1\t0\t2\t1\n"
                       "G1\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\n"
                       "#Bad\t192\t9999\t10600\t1\t0\t2\t1\n"));
    e.key(satellites, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(e.list()->status()->text().contains(QStringLiteral("未插入任何卫星")),
             qPrintable(e.list()->status()->text()));
    RejectedCellsDlg* rejected = e.list()->rejectedCellsDialog();
    QVERIFY(rejected != nullptr && rejected->isVisible());
    // One row for the one refused cell; the good rows of the paste are not listed.
    QCOMPARE(rejected->table()->rowCount(), 1);
    QCOMPARE(rejected->table()->item(0, 0)->text(), QStringLiteral("3"));  // the pasted row
    QCOMPARE(e.list()->document().undoStack().count(), 0);
    QCOMPARE(e.shownNames(), before);
}

}  // namespace bintool::ui::test

// Makes the QApplication that the widgets need and runs the slots of the class. The moc file is
// included after it because the class is declared in a .cpp file, and the generated code has to
// see that declaration.
QTEST_MAIN(bintool::ui::test::ChannelEditorTest)
#include "channel_editor_test.moc"
