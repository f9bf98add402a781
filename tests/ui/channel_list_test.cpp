// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list window: what it shows of the image, how it follows loads and imports, the
// filter and the export.

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "support/channel_list_fixture.h"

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
    window.services.answer(QMessageBox::Discard);  // the imports no file holds
    window.loadImage(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24,
                               .satelliteCount = 2,
                               .programCount = 3,
                               .fill = 0xFF},
                     "second.bin");
    QCOMPARE(window.services.questions.size(), std::size_t{1});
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

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::ChannelListTest)
#include "channel_list_test.moc"
