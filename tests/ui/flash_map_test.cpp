// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the flash map at the main window's foot: empty before a load, the regions of
// the loaded image in order, kept up to date by every command that changes the image.

#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <functional>

#include "support/channel_list_fixture.h"
#include "ui/flash_map_widget.h"

Q_DECLARE_METATYPE(bintool::test::ImageSpec)

namespace bintool::ui::test {

class FlashMapTest : public QObject {
    Q_OBJECT

private slots:
    void stripLiesBelowTheTemplate();
    void emptyBeforeALoad();
    void sampleImageInFileOrder();
    void tinyRegionsStayVisible();
    void narrowBarStaysInside();
    void toolTipNamesTheRegionUnderTheMouse();
    void followsPlacedLogoAndFont();
    void followsImportsAndAppliedEdits();
    void everyPlaceGivesTheSameRoom();
    void percentLabelsTellNoneFromLittle();
    void brokenWordsAreDrawnSanely_data();
    void brokenWordsAreDrawnSanely();
    void neighboursDifferInGrey();
};

namespace {

FlashMapWidget& mapOf(const WindowFixture& window) {
    return *window.dialog->findChild<FlashMapWidget*>();
}

QString loadSample(WindowFixture& window) {
    const QString path = QStringLiteral(BINTOOL_SAMPLES_DIR "/sample-flashmap.bin");
    window.services.choose(path);
    window.click(1001);
    return path;
}

int indexOf(const FlashMapWidget& map, ImagePart part) {
    for (std::size_t i = 0; i < map.map().regions.size(); ++i) {
        if (map.map().regions[i].part == part) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QString toolTipOf(const FlashMapWidget& map, ImagePart part) {
    const int i = indexOf(map, part);
    return i < 0 ? QString() : map.toolTipAt(map.regionRect(std::size_t(i)).center());
}

// Average grey of one pixel column of a segment, frame and label left out.
double columnGrey(const QImage& picture, int x) {
    double sum = 0;
    for (int y = 1; y < picture.height() - 1; ++y) {
        sum += qGray(picture.pixel(x, y));
    }
    return sum / (picture.height() - 2);
}

}  // namespace

// The strip grows the window; every template control keeps its place and its clicks.
void FlashMapTest::stripLiesBelowTheTemplate() {
    WindowFixture window;
    FlashMapWidget& map = mapOf(window);
    QVERIFY(window.dialog->rect().contains(map.geometry()));
    for (const QWidget* w : window.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w != &map) {
            QVERIFY2(w->geometry().bottom() < map.geometry().top(),
                     qPrintable(w->objectName() + u' ' + w->metaObject()->className()));
        }
    }
    QCOMPARE(window.dialog->minimumSize(), window.dialog->maximumSize());
    QVERIFY(window.dialog->height() > map.geometry().bottom());
}

void FlashMapTest::emptyBeforeALoad() {
    WindowFixture window;
    FlashMapWidget& map = mapOf(window);
    QVERIFY(map.map().regions.empty());
    QVERIFY(map.toolTipAt(map.rect().center()).isEmpty());
    QVERIFY(!map.grab().isNull());  // paints its placeholder
}

// The sample's regions as the bar shows them: in file order, side by side across the whole
// bar, each as wide as its share where that is more than the minimum.
void FlashMapTest::sampleImageInFileOrder() {
    WindowFixture window;
    loadSample(window);
    FlashMapWidget& map = mapOf(window);
    const auto& regions = map.map().regions;
    std::vector<ImagePart> named;
    for (const MapRegion& r : regions) {
        if (r.part != ImagePart::Gap) {
            named.push_back(r.part);
        }
    }
    QVERIFY(named ==
            (std::vector<ImagePart>{ImagePart::Code, ImagePart::Settings, ImagePart::Database,
                                    ImagePart::Font, ImagePart::Logo, ImagePart::Trailer}));
    QVERIFY(map.map().skipped.empty());
    int x = 1;
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const QRect r = map.regionRect(i);
        QCOMPARE(r.left(), x);
        x = r.right() + 1;
        const double share = double(regions[i].bounds.size()) / map.map().length;
        if (r.width() > FlashMapWidget::kMinimumRegionWidth) {
            // The minimum widths of the tiny regions come out of the others' shares.
            QVERIFY2(std::abs(r.width() - share * (map.width() - 2)) < 0.1 * map.width(),
                     qPrintable(QString::number(i)));
        }
    }
    QCOMPARE(x, map.width() - 1);
    const auto& database = regions[std::size_t(indexOf(map, ImagePart::Database))];
    QVERIFY(database.fullness && database.fullness->used > 0 &&
            database.fullness->used < database.fullness->total);
}

void FlashMapTest::tinyRegionsStayVisible() {
    WindowFixture window;
    loadSample(window);
    FlashMapWidget& map = mapOf(window);
    for (const ImagePart part : {ImagePart::Settings, ImagePart::Trailer}) {
        const int i = indexOf(map, part);
        QVERIFY(i >= 0);
        QVERIFY(map.regionRect(std::size_t(i)).width() >= FlashMapWidget::kMinimumRegionWidth);
        QVERIFY(!toolTipOf(map, part).isEmpty());
    }
}

// Narrower than the minimum widths of all regions, or than its own frame: nothing drawn outside.
void FlashMapTest::narrowBarStaysInside() {
    FlashImage image;
    QVERIFY(image.load(BINTOOL_SAMPLES_DIR "/sample-flashmap.bin"));
    FlashMapWidget map;
    map.showImage(image, databaseRoom(image, DatabaseLayout::Grouped));
    map.show();
    for (const int width : {40, 2, 1}) {
        map.resize(width, 20);
        for (std::size_t i = 0; i < map.map().regions.size(); ++i) {
            const QRect r = map.regionRect(i);
            QVERIFY2(r.left() >= 1 && r.right() <= std::max(width - 2, 0),
                     qPrintable(QString::number(width)));
        }
        QVERIFY(!map.grab().isNull());
    }
}

void FlashMapTest::toolTipNamesTheRegionUnderTheMouse() {
    WindowFixture window;
    // 40 record slots, all empty.
    window.loadImage({.fontStart = 0x140 + 40 * 24, .fill = 0xFF});
    QVERIFY(window.services.messages.empty());
    FlashMapWidget& map = mapOf(window);
    QCOMPARE(
        toolTipOf(map, ImagePart::Database),
        QStringLiteral("数据库区\n偏移 0x000140，960 字节\n已用 0 / 1,499 行（导入的行数上限）\n"
                       "已用 0 / 38 记录（40 个记录位，导入留空 2 个）（先满）"));
    QCOMPARE(toolTipOf(map, ImagePart::Trailer),
             QStringLiteral("尾部信息\n偏移 0x05FFF4，12 字节"));
    QCOMPARE(toolTipOf(map, ImagePart::Font),
             QStringLiteral("字体区\n偏移 0x000500，195,328 字节\n已用 0 / 195,328 字节"));
    // As the mouse asks for it.
    const QPoint at = map.regionRect(std::size_t(indexOf(map, ImagePart::Trailer))).center();
    QHelpEvent help(QEvent::ToolTip, at, map.mapToGlobal(at));
    QApplication::sendEvent(&map, &help);
    QCOMPARE(QToolTip::text(), toolTipOf(map, ImagePart::Trailer));
    QToolTip::hideText();
}

void FlashMapTest::followsPlacedLogoAndFont() {
    WindowFixture window;
    window.loadImage({.fill = 0xFF});
    window.services.choose(window.writeFile("logo.bin", bintool::test::taggedFile(1001, 'E')));
    window.click(1003);
    window.services.choose(window.writeFile("font.bin", bintool::test::taggedFile(40961, 'F')));
    window.click(1025);
    FlashMapWidget& map = mapOf(window);
    QVERIFY(toolTipOf(map, ImagePart::Logo).endsWith(QStringLiteral("已用 1,000 / 131,048 字节")));
    QVERIFY(toolTipOf(map, ImagePart::Font).endsWith(QStringLiteral("已用 40,960 / 131,072 字节")));
    // The used part is drawn darker than the rest.
    const QImage picture = map.grab().toImage();
    const QRect font = map.regionRect(std::size_t(indexOf(map, ImagePart::Font)));
    QVERIFY(columnGrey(picture, font.left()) + 40 < columnGrey(picture, font.right()));
}

void FlashMapTest::followsImportsAndAppliedEdits() {
    ListWindow window;
    FlashMapWidget& map = mapOf(window);
    const auto used = [&map] {
        return map.map().regions[std::size_t(indexOf(map, ImagePart::Database))].fullness->used;
    };
    const std::uint32_t before = used();
    window.import(kAstra + program("Das Erste") + program("ZDF") + kHotBird + program("RAI 1"));
    const std::uint32_t imported = used();
    QVERIFY(imported != before);
    QVERIFY(toolTipOf(map, ImagePart::Database)
                .endsWith(QStringLiteral("已用 %1 / 38 记录（40 个记录位，导入留空 2 个）（先满）")
                              .arg(imported)));

    ChannelListWindow* list = window.open();
    QApplication::setActiveWindow(list);
    QVERIFY(QTest::qWaitForWindowActive(list));
    window.showSatellite(2);  // Hot Bird, with its program
    window.services.answer(QMessageBox::Yes);
    list->satellites()->setFocus();
    QTest::keyClick(list->satellites(), Qt::Key_Delete);
    QVERIFY(list->ApplyToImage());
    QVERIFY(used() < imported);
}

// The main window's size field, the editor's counts and the map's database: one set of
// figures, rows of the import's row limit and records of the records the region can hold.
void FlashMapTest::everyPlaceGivesTheSameRoom() {
    ListWindow window;  // 40 slots: the records bind first
    window.import(kAstra + program("Das Erste") + program("ZDF") + kHotBird + program("RAI 1"));
    const QString room = QStringLiteral(
        "已用 5 / 1,499 行（导入的行数上限）\n已用 5 / 38 记录（40 个记录位，导入留空 2 "
        "个）（先满）");
    QCOMPARE(window.text(1020), QStringLiteral("38"));
    QCOMPARE(window.get<QLineEdit>(1020)->toolTip(), room);
    FlashMapWidget& map = mapOf(window);
    QVERIFY(toolTipOf(map, ImagePart::Database).endsWith(u'\n' + room));
    const auto& database = map.map().regions[std::size_t(indexOf(map, ImagePart::Database))];
    QVERIFY(database.fullness && database.fullness->used == 5 && database.fullness->total == 38);
    ChannelListWindow* list = window.open();
    QVERIFY(list->counts()->text().endsWith(
        QStringLiteral("2 卫星 / 3 节目 · 行 5 / 1,499 · 记录 5 / 38（先满）")));
    QCOMPARE(list->counts()->toolTip(), room);
}

// A region with no used byte reads "0%"; "<1%" is for some use that rounds to none.
void FlashMapTest::percentLabelsTellNoneFromLittle() {
    ListWindow window({.fill = 0xFF});
    std::vector<std::uint8_t> image = bintool::test::buildImage({.fill = 0xFF});
    image[0x10000] = 0;  // the font region's first byte: 1 of 131,072
    window.services.choose(window.writeFile("one-byte.bin", image));
    window.click(1001);
    QVERIFY(window.services.messages.empty());
    FlashMapWidget& map = mapOf(window);
    const auto label = [&map](ImagePart part) {
        return map.labelAt(std::size_t(indexOf(map, part)));
    };
    QCOMPARE(label(ImagePart::Font), QStringLiteral("字体 <1%"));
    QCOMPARE(label(ImagePart::Logo), QStringLiteral("Logo 0%"));
    QCOMPARE(label(ImagePart::Database), QStringLiteral("数据库 0%"));
    window.import(kAstra + program("One"));  // 2 of 1,499 rows
    QCOMPARE(label(ImagePart::Database), QStringLiteral("数据库 <1%"));
}

void FlashMapTest::brokenWordsAreDrawnSanely_data() {
    QTest::addColumn<ImageSpec>("shape");
    QTest::addColumn<QString>("note");
    QTest::newRow("font inverted") << ImageSpec{.fontStart = 0x20000, .fontEnd = 0x10000}
                                   << QStringLiteral("未画出：字体区，终点在起点之前");
    QTest::newRow("font outside") << ImageSpec{.fontEnd = 0x70000}
                                  << QStringLiteral("未画出：字体区，超出映像");
    QTest::newRow("logo over the database")
        << ImageSpec{.logoStart = 0x8000} << QStringLiteral("未画出：Logo区，与其他区域重叠");
    QTest::newRow("words far outside")
        << ImageSpec{.fontStart = 0xFFFFFFF0, .fontEnd = 0xFFFFFFFF, .logoStart = 0xFFFFFFFF}
        << QStringLiteral("未画出：数据库区，超出映像（偏移 0x000140，4,294,966,960 字节）");
    QTest::newRow("no marker") << ImageSpec{.markerAt = -1}
                               << QStringLiteral("未画出：数据库区，终点在起点之前");
}

// Nothing is drawn outside the bar, the bar is still whole, and every tool tip says what is
// left out.
void FlashMapTest::brokenWordsAreDrawnSanely() {
    QFETCH(ImageSpec, shape);
    QFETCH(QString, note);
    WindowFixture window;
    window.services.choose(window.writeImage(shape));
    window.click(1001);
    FlashMapWidget& map = mapOf(window);
    QVERIFY(!map.map().regions.empty());
    const QRect inside = map.rect().adjusted(1, 1, -1, -1);
    for (std::size_t i = 0; i < map.map().regions.size(); ++i) {
        QVERIFY(inside.contains(map.regionRect(i)));
        QVERIFY2(map.toolTipAt(map.regionRect(i).center()).contains(note),
                 qPrintable(map.toolTipAt(map.regionRect(i).center())));
    }
    QCOMPARE(map.regionRect(map.map().regions.size() - 1).right(), inside.right());
    const QImage picture = map.grab().toImage();
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));  // the frame flags it
}

// Neighbours differ in brightness, so the bar reads on a grey screen or print.
void FlashMapTest::neighboursDifferInGrey() {
    for (const auto& load :
         {std::function<void(WindowFixture&)>([](WindowFixture& w) { loadSample(w); }),
          std::function<void(WindowFixture&)>([](WindowFixture& w) { w.loadImage(); }),
          std::function<void(WindowFixture&)>(
              [](WindowFixture& w) { w.loadImage({.fill = 0xFF}); })}) {
        WindowFixture window;
        load(window);
        FlashMapWidget& map = mapOf(window);
        const QImage picture = map.grab().toImage();
        for (std::size_t i = 1; i < map.map().regions.size(); ++i) {
            const double left = columnGrey(picture, map.regionRect(i - 1).right());
            const double right = columnGrey(picture, map.regionRect(i).left());
            QVERIFY2(std::abs(left - right) >= 24,
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(i).arg(left).arg(right)));
        }
    }
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::FlashMapTest)
#include "flash_map_test.moc"
