// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list window: what it shows of the image, how it follows loads and imports, the
// filter and the export.

#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include "compose/compose_image.h"
#include "support/channel_list_fixture.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/source_list_models.h"
#include "ui/editor/source_list_window.h"

namespace bintool::ui::test {

class ChannelListTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheLoadedImage();
    void followsLoadsAndImports();
    void filterKeepsMatchingNamesAndTheirSatellites();
    void exportsTheList_data();
    void exportsTheList();
    void opensOnAFullDatabase();
    void ordersLikeAReferenceListAsComposeDoes();
    void ordersLikeEnigma2SettingsChosenInTheirDialog();
    void takesProgramsFromASourceList();
    void takesSatellitesFromASourceList();
    void takesRowsDraggedFromASourceList();
    void programsFromAnotherListAreCopied();
    void searchesTheSourceList_data();
    void searchesTheSourceList();
};

void ChannelListTest::opensOnTheLoadedImage() {
    ListWindow window;
    window.import(kAstra + program("Das Erste") + program("ZDF", 11953, "V") + kHotBird +
                  program("凤凰卫视"));
    ChannelListWindow* list = window.open();
    QVERIFY(list && list->isVisible());
    QVERIFY(list->isWindow() && !list->isModal());
    QCOMPARE(window.shownNames(),
             (QStringList{"Astra", "  Das Erste", "  ZDF", "Hot Bird", "  凤凰卫视"}));
    // Satellites and programs each have their own columns, in the units a technician reads.
    const QAbstractItemModel* satellites = list->satellites()->model();
    QCOMPARE(satellites->headerData(1, Qt::Horizontal).toString(), QStringLiteral("位置"));
    QCOMPARE(satellites->index(2, 1).data().toString(), QStringLiteral("13.0°E"));
    QCOMPARE(satellites->index(1, SatelliteModel::Lnb12V).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    window.showSatellite(1);
    const ProgramModel* programs = list->programModel();
    QCOMPARE(programs->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("频率 (MHz)"));
    QCOMPARE(programs->columnCount(), 11);
    const QStringList zdfCells{"ZDF", "11953", "27500", "V", "101", "102", "103"};
    for (int column = 0; column < zdfCells.size(); ++column) {
        QCOMPARE(window.programCell(1, column), zdfCells[column]);
    }
    QCOMPARE(programs->index(1, ProgramModel::TrackMode).data(Qt::CheckStateRole).toInt(),
             int(Qt::Checked));
    QCOMPARE(list->counts()->text(),
             QStringLiteral("2 卫星 / 3 节目 · 行 5 / 1,499 · 记录 5 / 38（先满）"));
    QVERIFY(list->warnings()->isHidden());
    QVERIFY(list->windowTitle().contains(QStringLiteral("source.bin")));
}

// The list shows what the image holds after each load and import, and says when an import
// changed nothing.
void ChannelListTest::followsLoadsAndImports() {
    ListWindow window;
    QVERIFY(window.enabled(1030));  // enabled by the load
    window.import(kAstra + program("Das Erste"));
    ChannelListWindow* list = window.open();
    QCOMPARE(window.shownNames(), (QStringList{"Astra", "  Das Erste"}));

    window.import(kAstra + program("ZDF") + program("3sat", 99999));  // a rejected cell
    QCOMPARE(window.shownNames(), (QStringList{"Astra", "  Das Erste"}));
    QVERIFY2(list->counts()->text().startsWith(QStringLiteral("导入失败")),
             qPrintable(list->counts()->text()));

    window.import(kHotBird + program("RAI 1") + program("RAI 2"));
    QCOMPARE(window.shownNames(), (QStringList{"Hot Bird", "  RAI 1", "  RAI 2"}));
    QCOMPARE(list->counts()->text(),
             QStringLiteral("1 卫星 / 2 节目 · 行 3 / 1,499 · 记录 3 / 38（先满）"));
    QCOMPARE(window.get<QLabel>(1031)->text(), QStringLiteral("1 卫星 / 2 节目"));

    // An image whose counts run past its records: the decoder's warnings are shown.
    const std::size_t asked = window.services.questions.size();  // before each import
    window.services.answer(QMessageBox::Discard);                // the imports no file holds
    window.loadImage(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24,
                               .satelliteCount = 2,
                               .programCount = 3,
                               .fill = 0xFF},
                     "second.bin");
    QCOMPARE(window.services.questions.size(), asked + 1);
    QVERIFY(list->windowTitle().contains(QStringLiteral("second.bin")));
    QVERIFY(list->warnings()->isVisibleTo(list));
    QVERIFY(list->warnings()->count() > 0);
    QCOMPARE(window.get<QLabel>(1031)->text(), QString());
}

void ChannelListTest::filterKeepsMatchingNamesAndTheirSatellites() {
    ListWindow window;
    window.import(kAstra + program("Das Erste") + program("ZDF") + kHotBird + program("RAI 1") +
                  program("Rai News"));
    window.open();
    QLineEdit* filter = window.list()->filter();
    QTest::keyClicks(filter, QStringLiteral("rai"));
    QCOMPARE(window.shownNames(), (QStringList{"Hot Bird", "  RAI 1", "  Rai News"}));
    filter->setText(QStringLiteral("astra"));  // a satellite's name shows all its programs
    QCOMPARE(window.shownNames(), (QStringList{"Astra", "  Das Erste", "  ZDF"}));
    filter->setText(QStringLiteral("nothing like it"));
    QCOMPARE(window.shownNames(), QStringList());
    filter->clear();
    QCOMPARE(window.shownNames().size(), 6);
}

void ChannelListTest::exportsTheList_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");  // of the written file; empty: nothing written
    QTest::newRow("csv") << "list.csv" << QByteArray("Name,Fre / Longitude,");
    QTest::newRow("xlsx") << "list.XLSX" << QByteArray("PK");
    QTest::newRow("ods") << "list.ods" << QByteArray("PK");
    QTest::newRow("no known suffix") << "list.txt" << QByteArray();
}

void ChannelListTest::exportsTheList() {
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    ListWindow window;
    window.import(kAstra + program("Das Erste"));
    ChannelListWindow* list = window.open();
    const auto before = window.imageBytes(0, 0x60000);
    window.services.messages.clear();
    const QString path = window.dir.path().c_str() + (u'/' + name);
    window.services.choose(path);
    QTest::mouseClick(list->exportButton(), Qt::LeftButton);
    QCOMPARE(window.services.dialogsAsked.back(), &kChannelExportDialog);
    QCOMPARE(window.imageBytes(0, 0x60000), before);  // the list never writes the image
    if (start.isEmpty()) {
        QVERIFY(!QFile::exists(path));
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        QVERIFY(window.services.messages.front().text.contains(path));
        return;
    }
    QVERIFY(window.services.messages.empty());
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(written.readAll().startsWith(start), qPrintable(path));
}

// Prints how long opening the list takes on the largest database a sheet can give (1499 data
// rows: row 1501 refuses the sheet); the figure is reported, not asserted.
void ChannelListTest::opensOnAFullDatabase() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 1502 * 24});
    std::string rows = kAstra;
    for (int i = 0; i < 1498; ++i) {
        rows += program("P" + std::to_string(i));
    }
    window.import(rows);
    QCOMPARE(window.get<QLabel>(1031)->text(), QStringLiteral("1 卫星 / 1498 节目"));
    QElapsedTimer timer;
    timer.start();
    ChannelListWindow* list = window.open();
    QApplication::processEvents();
    qInfo("channel list opened on 1499 records in %lld ms", timer.elapsed());
    window.showSatellite(1);
    QCOMPARE(list->programModel()->rowCount(), 1498);
}

namespace {

// The editor's menu item with this text, wherever it stands.
QAction* menuAction(QWidget* window, const QString& text) {
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

// "按参考列表排序…" reads the chosen file, orders in one undo step and says what matched;
// applied, the image is the one compose --order-like writes.
void ChannelListTest::ordersLikeAReferenceListAsComposeDoes() {
    ListWindow window;
    window.import(kAstra + program("A1") + program("A2") + program("A3") + kHotBird +
                      program("H1") + program("H2"),
                  "list.csv");
    ChannelListWindow* list = window.open();
    const QStringList before = window.shownNames();
    const std::string reference = kHeader + kHotBird + program("H2") + program("H1") + kAstra +
                                  program("A3") + program("A2", 12000) + program("Z");
    const QString referencePath =
        window.writeFile("reference.csv", {reference.begin(), reference.end()});
    window.services.messages.clear();
    window.services.choose(referencePath);
    QAction* order = menuAction(list, QStringLiteral("按参考列表排序…"));
    QVERIFY(order != nullptr);
    order->trigger();

    QCOMPARE(window.services.dialogsAsked.back(), &kChannelSourceDialog);
    const QStringList ordered{"Hot Bird", "  H2", "  H1", "Astra", "  A3", "  A2", "  A1"};
    QCOMPARE(window.shownNames(), ordered);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(
        window.services.messages.front().text,
        QStringLiteral("4 个节目已匹配（其中 1 个仅按名称匹配，调谐参数不同），1 个留在原处。\n"
                       "2 颗卫星已匹配，0 颗留在原处。"));
    QUndoStack& undo = list->document().undoStack();
    QCOMPARE(undo.count(), 1);
    QCOMPARE(undo.undoText(), QStringLiteral("按参考列表排序"));
    undo.undo();
    QCOMPARE(window.shownNames(), before);
    undo.redo();
    QCOMPARE(window.shownNames(), ordered);

    QVERIFY(list->ApplyToImage());
    ComposeRequest request;
    request.source = window.dir.file("source.bin");
    request.output = window.dir.file("composed.bin");
    request.channels = window.dir.file("list.csv");
    request.orderLike = referencePath.toStdString();
    QCOMPARE(composeImage(request).end, ComposeResult::End::Composed);
    QVERIFY(window.imageBytes(0, 0x60000) ==
            bintool::test::readFile(window.dir.file("composed.bin")));

    // A reference that cannot be read changes nothing and says which file it was.
    window.services.messages.clear();
    window.services.choose(QString::fromStdString(window.dir.file("missing.csv")));
    order->trigger();
    QCOMPARE(undo.count(), 1);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QVERIFY(window.services.messages.front().text.contains(QStringLiteral("missing.csv")));
}

// An Enigma2 reference gives the services its selection dialog takes, as an import does.
void ChannelListTest::ordersLikeEnigma2SettingsChosenInTheirDialog() {
    const QString settings = QStringLiteral(BINTOOL_FIXTURES_DIR "/enigma2/settings4");
    ListWindow window;
    window.services.onModal = [](QDialog& dialog) { dialog.accept(); };
    window.services.choose(settings + QStringLiteral("/lamedb"));
    window.click(1005);
    ChannelListWindow* list = window.open();
    const QStringList imported = window.shownNames();
    QVERIFY(imported.size() > 3);
    ChannelDocument& document = list->document();
    QVERIFY(document.perform(std::make_unique<MoveSatelliteCommand>(document, 0, 2)).isEmpty());
    QVERIFY(window.shownNames() != imported);

    window.services.modalRuns.clear();
    window.services.choose(settings + QStringLiteral("/lamedb"));
    list->OrderLikeReference();
    QCOMPARE(window.services.modalRuns.size(), std::size_t{1});
    QCOMPARE(window.shownNames(), imported);
    QVERIFY(window.services.messages.back().text.contains(QStringLiteral("0 个留在原处")));
}

namespace {

// Opens `rows` (a sheet without its header) as the source list beside `list`.
SourceListWindow* openSource(ListWindow& window, ChannelListWindow* list, const std::string& rows) {
    const std::string sheet = kHeader + rows;
    window.services.choose(window.writeFile("source.csv", {sheet.begin(), sheet.end()}));
    QAction* open = menuAction(list, QStringLiteral("打开来源列表…"));
    if (open == nullptr) {
        return nullptr;
    }
    open->trigger();
    return list->sourceList();
}

// The program table's shown names, as the source pane shows them.
QStringList sourceNames(SourceListWindow* pane) {
    QStringList names;
    QAbstractItemModel* shown = pane->programs()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        names << shown->index(row, SourceProgramModel::Name).data().toString();
    }
    return names;
}

void selectRows(QTableView* table, const QList<int>& rows) {
    table->clearSelection();
    for (const int row : rows) {
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Drags `data` from another window onto `view` at `pos`, as the view sees such a drag.
void dropOn(QAbstractItemView* view, QMimeData* data, QPoint pos) {
    QWidget* viewport = view->viewport();
    QDragEnterEvent enter(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
}

QPoint middleOf(QTableView* view, int row) {
    return view->visualRect(view->model()->index(row, 0)).center();
}

}  // namespace

// "打开来源列表…" shows another list read only, marks what the edited list holds, and takes the
// selected programs in as pasted rows, in one undo step.
void ChannelListTest::takesProgramsFromASourceList() {
    ListWindow window;
    window.import(kAstra + program("A1") + kHotBird + program("H1"));
    ChannelListWindow* list = window.open();
    SourceListWindow* pane = openSource(
        window, list, kAstra + program("A1") + program("A2") + kHotBird + program("H1", 12000));
    QVERIFY(pane != nullptr && pane->isVisible());
    QCOMPARE(window.services.dialogsAsked.back(), &kChannelSourceDialog);
    SourceProgramModel* model = pane->programModel();
    QCOMPARE(model->rowCount(), 3);
    // A1 is there; A2 is not, nor H1 on its new frequency.
    QCOMPARE((QList<bool>{model->isHeld(0), model->isHeld(1), model->isHeld(2)}),
             (QList<bool>{true, false, false}));
    QVERIFY(!(model->flags(model->index(1, SourceProgramModel::Name)) & Qt::ItemIsEditable));
    SourceSatelliteModel* satellites = pane->satelliteModel();
    QCOMPARE(satellites->index(0, SourceSatelliteModel::Missing).data().toInt(), 1);
    QCOMPARE(satellites->index(1, SourceSatelliteModel::Missing).data().toInt(), 1);

    window.showSatellite(1);  // Astra
    list->programs()->clearSelection();
    pane->programs()->selectRow(1);
    QTest::mouseClick(pane->takeButton(), Qt::LeftButton);
    const QStringList taken{"Astra", "  A1", "  A2", "Hot Bird", "  H1"};
    QCOMPARE(window.shownNames(), taken);
    QVERIFY(model->isHeld(1));
    QCOMPARE(satellites->index(0, SourceSatelliteModel::Missing).data().toInt(), 0);
    QUndoStack& undo = list->document().undoStack();
    QCOMPARE(undo.count(), 1);
    undo.undo();
    QCOMPARE(window.shownNames(), (QStringList{"Astra", "  A1", "Hot Bird", "  H1"}));
    QVERIFY(!model->isHeld(1));
}

// A whole satellite goes in as a new one with its programs, behind the satellite chosen; a
// satellite the list lacks stands out. All or nothing: a list without room takes none.
void ChannelListTest::takesSatellitesFromASourceList() {
    ListWindow window(ImageSpec{.fontStart = 0x108 + 56 + 11 * 24});  // room for 9 records
    window.import(kAstra + program("A1") + kHotBird + program("H1"));
    ChannelListWindow* list = window.open();
    const std::string thor = "#Thor,3590,9750,10600,0,1,1,0\r\n";
    SourceListWindow* pane =
        openSource(window, list, kAstra + program("A1") + thor + program("T1") + program("T2"));
    QVERIFY(pane != nullptr);
    SourceSatelliteModel* satellites = pane->satelliteModel();
    QVERIFY(satellites->isHeld(0));
    QVERIFY(!satellites->isHeld(1));
    QVERIFY(
        satellites->index(1, SourceSatelliteModel::Name).data(Qt::FontRole).value<QFont>().bold());

    // Choosing a satellite shows its programs alone.
    selectRows(pane->satellites(), {1});
    QCOMPARE(sourceNames(pane), (QStringList{"T1", "T2"}));
    selectRows(list->satellites(), {1});  // behind Astra
    QTest::mouseClick(pane->takeSatellitesButton(), Qt::LeftButton);
    const QStringList taken{"Astra", "  A1", "Thor", "  T1", "  T2", "Hot Bird", "  H1"};
    QCOMPARE(window.shownNames(), taken);
    QCOMPARE(list->document().undoStack().count(), 1);
    QVERIFY(satellites->isHeld(1));

    // Seven records leave room for two: Thor again does not fit, and nothing of it goes in.
    selectRows(list->satellites(), {3});
    QTest::mouseClick(pane->takeSatellitesButton(), Qt::LeftButton);
    QVERIFY(!list->status()->text().isEmpty());
    QCOMPARE(window.shownNames(), taken);
    QCOMPARE(list->document().undoStack().count(), 1);
}

// Rows dragged from the source pane: programs onto a satellite of the list join its end;
// satellites go in front of the one they are dropped on. Each drop is one undo step.
void ChannelListTest::takesRowsDraggedFromASourceList() {
    ListWindow window;
    window.import(kAstra + program("A1") + kHotBird + program("H1"));
    ChannelListWindow* list = window.open();
    const std::string thor = "#Thor,3590,9750,10600,0,1,1,0\r\n";
    SourceListWindow* pane =
        openSource(window, list, kAstra + program("A2") + program("A3") + thor + program("T1"));
    QVERIFY(pane != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(list));

    QAbstractItemModel* shown = pane->programs()->model();
    std::unique_ptr<QMimeData> programs(shown->mimeData({shown->index(0, 0), shown->index(1, 0)}));
    dropOn(list->satellites(), programs.get(), middleOf(list->satellites(), 2));  // Hot Bird
    QCOMPARE(window.shownNames(),
             (QStringList{"Astra", "  A1", "Hot Bird", "  H1", "  A2", "  A3"}));

    std::unique_ptr<QMimeData> satellite(
        pane->satelliteModel()->mimeData({pane->satelliteModel()->index(1, 0)}));
    dropOn(list->satellites(), satellite.get(), middleOf(list->satellites(), 1));  // on Astra
    QCOMPARE(window.shownNames(),
             (QStringList{"Thor", "  T1", "Astra", "  A1", "Hot Bird", "  H1", "  A2", "  A3"}));
    QCOMPARE(list->document().undoStack().count(), 2);

    // Onto the program table: in front of the row dropped on.
    window.showSatellite(2);  // Astra
    std::unique_ptr<QMimeData> one(shown->mimeData({shown->index(2, 0)}));
    dropOn(list->programs(), one.get(), middleOf(list->programs(), 0));
    QCOMPARE(window.programNames(), (QStringList{"T1", "A1"}));
}

// Programs dragged from another image's editor are copies: their indices there name other
// programs here, which must not move.
void ChannelListTest::programsFromAnotherListAreCopied() {
    ListWindow other;
    other.import(kAstra + program("X1") + program("X2"));
    other.open();
    other.showSatellite(1);
    ListWindow window;
    window.import(kAstra + program("A1") + program("A2") + program("A3"));
    ChannelListWindow* list = window.open();
    window.showSatellite(1);
    ProgramModel* theirs = other.list()->programModel();
    std::unique_ptr<QMimeData> dragged(theirs->mimeData({theirs->index(1, 0)}));  // X2
    QVERIFY(list->programModel()->dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, {}) == false);
    QCOMPARE(window.programNames(), (QStringList{"X2", "A1", "A2", "A3"}));
    QCOMPARE(other.programNames(), (QStringList{"X1", "X2"}));
}

// The pane's search is the editor's: names, frequencies with polarisation, PIDs, flags; each
// satellite counts its hits.
void ChannelListTest::searchesTheSourceList_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("hits");
    QTest::newRow("name, any case") << "zdf" << QStringList{"ZDF", "ZDF HD"} << QList<int>{2, 0};
    QTest::newRow("frequency and polarisation")
        << "11953 V" << QStringList{"ZDF", "RAI"} << QList<int>{1, 1};
    QTest::newRow("satellite name") << "hot" << QStringList{"RAI"} << QList<int>{0, 1};
    QTest::newRow("nothing") << "nowhere" << QStringList{} << QList<int>{0, 0};
    QTest::newRow("no search") << "" << QStringList{"Das Erste", "ZDF", "ZDF HD", "RAI"}
                               << QList<int>{};
}

void ChannelListTest::searchesTheSourceList() {
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, hits);
    ListWindow window;
    window.import(kAstra + program("A1"));
    ChannelListWindow* list = window.open();
    SourceListWindow* pane =
        openSource(window, list,
                   kAstra + program("Das Erste") + program("ZDF", 11953, "V") +
                       program("ZDF HD", 11362) + kHotBird + program("RAI", 11953, "V"));
    QVERIFY(pane != nullptr);
    QTest::keyClicks(pane->search(), search);
    QCOMPARE(sourceNames(pane), names);
    QList<int> counted;
    for (int row = 0; !hits.isEmpty() && row < 2; ++row) {
        counted << pane->satelliteModel()->index(row, SourceSatelliteModel::Hits).data().toInt();
    }
    QCOMPARE(counted, hits);
    QVERIFY(pane->satelliteModel()->index(0, SourceSatelliteModel::Hits).data().isNull() ==
            hits.isEmpty());
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::ChannelListTest)
#include "channel_list_test.moc"
