// The channel list window: what it shows of the image, how it follows loads and imports, the
// filter and the export.

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "support/window_fixture.h"
#include "ui/channel_list_window.h"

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

namespace {

const std::string kHeader = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n";
const std::string kAstra = "#Astra,192,9750,10600,1,0,2,1\r\n";
const std::string kHotBird = "#Hot Bird,130,9750,10600,0,1,1,0\r\n";

std::string program(const std::string& name, int fre = 11836, const char* polar = "H") {
    return name + "," + std::to_string(fre) + ",27500," + polar + ",101,102,103,0,0,1\r\n";
}

class ListWindow : public WindowFixture {
public:
    explicit ListWindow(const ImageSpec& image = {.fontStart = 0x108 + 56 + 40 * 24}) {
        loadImage(image);
    }
    // Imports the sheet through the core importer, as button 1005 does.
    void import(const std::string& rows, const std::string& name = "channels.csv") {
        const std::string sheet = kHeader + rows;
        services.choose(writeFile(name, {sheet.begin(), sheet.end()}));
        click(1005);
    }
    ChannelListWindow* open() {
        click(1030);
        return dialog->channelListWindow();
    }
    // Top-level names, each followed by its programs' names indented by two blanks.
    QStringList shownNames() const {
        QStringList names;
        const QTreeWidget* tree = dialog->channelListWindow()->tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* top = tree->topLevelItem(i);
            if (!top->isHidden()) {
                names << top->text(0);
            }
            for (int c = 0; c < top->childCount(); ++c) {
                if (!top->child(c)->isHidden()) {
                    names << QStringLiteral("  ") + top->child(c)->text(0);
                }
            }
        }
        return names;
    }
};

}  // namespace

void ChannelListTest::opensOnTheLoadedImage() {
    ListWindow window;
    window.import(kAstra + program("Das Erste") + program("ZDF", 11953, "V") + kHotBird +
                  program("凤凰卫视"));
    ChannelListWindow* list = window.open();
    QVERIFY(list && list->isVisible());
    QVERIFY(list->isWindow() && !list->isModal());
    QCOMPARE(window.shownNames(),
             (QStringList{"Astra", "  Das Erste", "  ZDF", "Hot Bird", "  凤凰卫视"}));
    const QTreeWidget* tree = list->tree();
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Fre / Longitude"));
    QCOMPARE(tree->columnCount(), 10);
    const QTreeWidgetItem* zdf = tree->topLevelItem(0)->child(1);
    const QStringList zdfCells{"ZDF", "11953", "27500", "V", "101", "102", "103", "0", "0", "1"};
    for (int column = 0; column < 10; ++column) {
        QCOMPARE(zdf->text(column), zdfCells[column]);
    }
    QCOMPARE(tree->topLevelItem(1)->text(1), QStringLiteral("130"));
    QCOMPARE(list->counts()->text(), QStringLiteral("2 satellites, 3 programs, 40 slots"));
    QVERIFY(list->warnings()->isHidden());
    QVERIFY(list->windowTitle().endsWith(QStringLiteral("source.bin")));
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
    QVERIFY2(list->counts()->text().startsWith(QStringLiteral("The import failed")),
             qPrintable(list->counts()->text()));

    window.import(kHotBird + program("RAI 1") + program("RAI 2"));
    QCOMPARE(window.shownNames(), (QStringList{"Hot Bird", "  RAI 1", "  RAI 2"}));
    QCOMPARE(list->counts()->text(), QStringLiteral("1 satellite, 2 programs, 40 slots"));
    QCOMPARE(window.get<QLabel>(1031)->text(), QStringLiteral("1 卫星 / 2 节目"));

    // An image whose counts run past its records: the decoder's warnings are shown.
    window.loadImage(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24,
                               .satelliteCount = 2,
                               .programCount = 3,
                               .fill = 0xFF},
                     "second.bin");
    QVERIFY(list->windowTitle().endsWith(QStringLiteral("second.bin")));
    QVERIFY(list->warnings()->isVisibleTo(list));
    QVERIFY(list->warnings()->count() > 0);
    QCOMPARE(window.get<QLabel>(1031)->text(), QString());
}

void ChannelListTest::filterKeepsMatchingNamesAndTheirSatellites() {
    ListWindow window;
    window.import(kAstra + program("Das Erste") + program("ZDF") + kHotBird + program("RAI 1") +
                  program("Rai News"));
    window.open();
    QLineEdit* filter = window.dialog->channelListWindow()->filter();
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
    QCOMPARE(list->tree()->topLevelItem(0)->childCount(), 1498);
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::ChannelListTest)
#include "channel_list_test.moc"
