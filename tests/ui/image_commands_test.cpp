// SPDX-License-Identifier: GPL-3.0-or-later
// The source, logo, font and generate buttons: what they show, enable and write.

#include <QComboBox>
#include <QFile>
#include <QSlider>
#include <QTest>

#include "support/window_fixture.h"
#include "text/messages.h"

Q_DECLARE_METATYPE(bintool::test::ImageSpec)

namespace bintool::ui::test {

using bintool::test::buildImage;
using bintool::test::kBlockVersion;
using bintool::test::kBlockVolume;
using Bytes = std::vector<std::uint8_t>;

class ImageCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void loadEnablesTheCommands();
    void loadShowsSizes_data();
    void loadShowsSizes();
    void loadShowsCodePage936Version();
    void refusedSourceKeepsTheImage_data();
    void refusedSourceKeepsTheImage();
    void refusedFirstSourceEnablesNothing();
    void cancelledOrUnreadableSourceKeepsTheImage();
    void taggedFiles_data();
    void taggedFiles();
    void cancelledOrUnreadableTaggedFileChangesNothing_data();
    void cancelledOrUnreadableTaggedFileChangesNothing();
    void generateButtonEnabling();
    void outputEqualsSourceWhenNothingChanged();
    void outputCarriesClampedVolume();
    void cancelledOrFailedWriteShowsNoSuccess();
};

namespace {

const QString kWarning = QStringLiteral("Warning");

QString qs(std::string_view text) {
    return toQString(text);
}

Bytes taggedFile(std::size_t length, std::uint8_t tag) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    if (!bytes.empty()) {
        bytes.back() = tag;
    }
    return bytes;
}

// The region as an accepted file leaves it: the data without its tag, then 0xFF.
Bytes placed(const Bytes& file, std::uint32_t regionSize) {
    Bytes region(regionSize, 0xFF);
    std::copy(file.begin(), file.end() - 1, region.begin());
    return region;
}

struct Region {
    std::uint32_t start;
    std::uint32_t size;
};

// The default test image: logo 0x40000 … 0x5FFE8, font 0x10000 … 0x30000.
constexpr Region kLogoRegion{0x40000, 0x1FFE8};
constexpr Region kFontRegion{0x10000, 0x20000};

Bytes readBack(const QString& path) {
    return bintool::test::readFile(path.toStdString());
}

}  // namespace

void ImageCommandsTest::loadEnablesTheCommands() {
    WindowFixture window;
    const QString path = window.loadImage();
    QCOMPARE(window.services.dialogsAsked.back(), &kSourceImageDialog);
    QCOMPARE(window.text(1000), path);
    for (const int id : {1001, 1003, 1005, 1007, 1025, 1029}) {
        QVERIFY2(window.enabled(id), qPrintable(QString::number(id)));
    }
    for (const int id : {1006, 1008, 1009, 1011, 1012, 1013, 1014, 1015, 1017}) {
        QVERIFY2(!window.enabled(id), qPrintable(QString::number(id)));
    }
    QVERIFY(!window.checked(1007));
    QVERIFY(window.checked(1008));
    // The defaults as loaded, shown in the disabled controls.
    const auto* language = window.get<QComboBox>(1011);
    QCOMPARE(language->count(), 2);
    QCOMPARE(language->itemText(0), QStringLiteral("English"));
    QCOMPARE(language->itemText(1), QStringLiteral("Chinese"));
    QCOMPARE(language->currentIndex(), 0);
    QCOMPARE(window.get<QComboBox>(1012)->currentText(), QStringLiteral("Pal"));
    QCOMPARE(window.get<QComboBox>(1013)->currentText(), QStringLiteral("60%"));
    QCOMPARE(window.get<QSlider>(1014)->value(), 10);
    QCOMPARE(window.text(1015), QStringLiteral("10"));
    QCOMPARE(window.text(1006), QStringLiteral("V2.1.7"));
}

void ImageCommandsTest::loadShowsSizes_data() {
    QTest::addColumn<ImageSpec>("image");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("database");
    QTest::addColumn<int>("languages");
    // The block starts at 0x108; the database region 56 bytes behind it.
    // The capacity is the limit that binds first: the import's 1499 rows, or the region's
    // slots but the two it keeps free.
    QTest::newRow("small image") << ImageSpec{} << "131048"
                                 << "131072"
                                 << "1499" << 2;
    QTest::newRow("large image") << ImageSpec{.length = 0xE0000} << "655336"
                                 << "131072"
                                 << "1499" << 2;
    QTest::newRow("room for 37 and 23 bytes")
        << ImageSpec{.fontStart = 0x108 + 56 + 37 * 24 + 23} << "131048"
        << "195377"
        << "35" << 2;
    QTest::newRow("room for 1500") << ImageSpec{.fontStart = 0x108 + 56 + 1500 * 24} << "131048"
                                   << "160288"
                                   << "1498" << 2;
    QTest::newRow("room for 1499") << ImageSpec{.fontStart = 0x108 + 56 + 1499 * 24} << "131048"
                                   << "160312"
                                   << "1497" << 2;
    QTest::newRow("logo start past the logo end") << ImageSpec{.logoStart = 0x5FFF0} << "-8"
                                                  << "131072"
                                                  << "1499" << 2;
    // The region's start lies behind its end: no record can be written.
    QTest::newRow("no marker") << ImageSpec{.markerAt = -1} << "131048"
                               << "131072"
                               << "0" << 0;
}

void ImageCommandsTest::loadShowsSizes() {
    QFETCH(ImageSpec, image);
    QFETCH(QString, logo);
    QFETCH(QString, font);
    QFETCH(QString, database);
    QFETCH(int, languages);
    WindowFixture window;
    window.loadImage(image);
    QVERIFY(window.services.messages.empty());
    QCOMPARE(window.text(1019), logo);
    QCOMPARE(window.text(1021), font);
    QCOMPARE(window.text(1020), database);
    QCOMPARE(window.get<QComboBox>(1011)->count(), languages);
}

void ImageCommandsTest::loadShowsCodePage936Version() {
    WindowFixture window;
    window.loadImage(ImageSpec{.softwareVersion = "\xD0\xC7\xBA\xD3 S2"});
    QCOMPARE(window.text(1006), QStringLiteral("星河 S2"));
}

void ImageCommandsTest::refusedSourceKeepsTheImage_data() {
    QTest::addColumn<int>("length");
    for (const int length : {0, 0x5FFFF, 0x60001, 0xDFFFF, 0xE0001, 0x100000}) {
        QTest::addRow("0x%X", length) << length;
    }
}

void ImageCommandsTest::refusedSourceKeepsTheImage() {
    QFETCH(int, length);
    WindowFixture window;
    const QString first = window.loadImage();
    const Bytes blockBefore = window.imageBytes(0x100, 0x40);
    window.services.choose(window.writeFile("wrong.bin", Bytes(std::size_t(length), 0x11)));
    window.click(1001);

    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.caption, kWarning);
    QCOMPARE(box.text, qs(messages::kNotFlashmapBin));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(window.text(1000), QString());
    // The image loaded before is still there, and still usable.
    QCOMPARE(QString::fromStdString(window.dialog->document().image().sourcePath()), first);
    QCOMPARE(window.imageBytes(0x100, 0x40), blockBefore);
    QCOMPARE(window.text(1019), QStringLiteral("131048"));
    QVERIFY(window.enabled(1003));
    QVERIFY(window.enabled(1007));
}

void ImageCommandsTest::refusedFirstSourceEnablesNothing() {
    WindowFixture window;
    window.services.choose(window.writeFile("short.bin", Bytes(100, 0)));
    window.click(1001);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QVERIFY(!window.dialog->document().image().isLoaded());
    for (const int id : {1003, 1005, 1007, 1017, 1025, 1029}) {
        QVERIFY2(!window.enabled(id), qPrintable(QString::number(id)));
    }
}

void ImageCommandsTest::cancelledOrUnreadableSourceKeepsTheImage() {
    WindowFixture window;
    const QString first = window.loadImage();
    const Bytes before = window.imageBytes(0, 0x60000);
    window.services.cancel();
    window.click(1001);
    QVERIFY(window.services.messages.empty());

    const QString missing = window.dir.path().c_str() + QStringLiteral("/missing.bin");
    window.services.choose(missing);
    window.click(1001);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.caption, QStringLiteral("velmor-bintool"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.text.contains(missing), qPrintable(box.text));

    QCOMPARE(window.text(1000), first);
    QCOMPARE(window.imageBytes(0, 0x60000), before);
    QVERIFY(window.services.allAnswersUsed());
}

void ImageCommandsTest::taggedFiles_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    const QString notLogo = qs(messages::kNotLogoFile);
    const QString notFont = qs(messages::kNotFontFile);
    const auto logo = [](const char* name, Bytes file, const QString& refusal) {
        QTest::newRow(name) << 1003 << file << refusal;
    };
    const auto font = [](const char* name, Bytes file, const QString& refusal) {
        QTest::newRow(name) << 1025 << file << refusal;
    };
    logo("logo", taggedFile(300, 'E'), {});
    logo("logo: the tag alone", taggedFile(1, 'E'), {});
    logo("logo: as large as the region", taggedFile(kLogoRegion.size, 'E'), {});
    logo("logo: one byte too large", taggedFile(kLogoRegion.size + 1, 'E'),
         qs(messages::kLogoTooLarge));
    logo("logo: lower-case tag", taggedFile(300, 'e'), notLogo);
    logo("logo: font tag", taggedFile(300, 'F'), notLogo);
    logo("logo: empty", Bytes{}, notLogo);
    logo("logo: untagged and too large", taggedFile(kLogoRegion.size + 1, 0), notLogo);
    font("font", taggedFile(5000, 'F'), {});
    font("font: as large as the region", taggedFile(kFontRegion.size, 'F'), {});
    font("font: one byte too large", taggedFile(kFontRegion.size + 1, 'F'),
         qs(messages::kFontTooLarge));
    font("font: logo tag", taggedFile(5000, 'E'), notFont);
    font("font: lower-case tag", taggedFile(5000, 'f'), notFont);
    font("font: empty", Bytes{}, notFont);
}

void ImageCommandsTest::taggedFiles() {
    QFETCH(int, button);
    QFETCH(Bytes, file);
    QFETCH(QString, refusal);
    const bool isLogo = button == 1003;
    const int edit = isLogo ? 1002 : 1016;
    const Region region = isLogo ? kLogoRegion : kFontRegion;
    const Bytes first = taggedFile(64, isLogo ? 'E' : 'F');
    WindowFixture window;
    window.loadImage();
    // A file placed before, which a refusal must not disturb.
    const QString firstPath = window.writeFile("first.bin", first);
    window.services.choose(firstPath);
    window.click(button);
    QCOMPARE(window.services.dialogsAsked.back(), isLogo ? &kLogoFileDialog : &kFontFileDialog);
    QCOMPARE(window.text(edit), firstPath);
    QVERIFY(window.enabled(1017));

    const QString path = window.writeFile("chosen.bin", file);
    window.services.choose(path);
    window.click(button);
    if (refusal.isEmpty()) {
        QVERIFY(window.services.messages.empty());
        QCOMPARE(window.text(edit), path);
        QCOMPARE(window.imageBytes(region.start, region.size), placed(file, region.size));
    } else {
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        QCOMPARE(window.services.messages.front().caption, kWarning);
        QCOMPARE(window.services.messages.front().text, refusal);
        QCOMPARE(window.text(edit), QString());
        QCOMPARE(window.imageBytes(region.start, region.size), placed(first, region.size));
    }
    QVERIFY(window.enabled(1017));
    QCOMPARE(window.text(isLogo ? 1019 : 1021), isLogo ? "131048" : "131072");
}

void ImageCommandsTest::cancelledOrUnreadableTaggedFileChangesNothing_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("logo cancelled") << 1003 << true;
    QTest::newRow("font cancelled") << 1025 << true;
    QTest::newRow("logo unreadable") << 1003 << false;
    QTest::newRow("font unreadable") << 1025 << false;
}

void ImageCommandsTest::cancelledOrUnreadableTaggedFileChangesNothing() {
    QFETCH(int, button);
    QFETCH(bool, cancel);
    const bool isLogo = button == 1003;
    const Region region = isLogo ? kLogoRegion : kFontRegion;
    WindowFixture window;
    window.loadImage();
    const QString firstPath = window.writeFile("first.bin", taggedFile(64, isLogo ? 'E' : 'F'));
    window.services.choose(firstPath);
    window.click(button);
    const Bytes before = window.imageBytes(region.start, region.size);
    window.click(1007);  // the default configuration: generate disabled again
    QVERIFY(!window.enabled(1017));

    if (cancel) {
        window.services.cancel();
    } else {
        window.services.choose(window.dir.path().c_str() + QStringLiteral("/missing.bin"));
    }
    window.click(button);
    QCOMPARE(window.services.messages.size(), std::size_t(cancel ? 0 : 1));
    if (!cancel) {
        QCOMPARE(window.services.messages.front().icon, QMessageBox::Critical);
    }
    QCOMPARE(window.text(isLogo ? 1002 : 1016), firstPath);
    QCOMPARE(window.imageBytes(region.start, region.size), before);
    QVERIFY(!window.enabled(1017));
}

void ImageCommandsTest::generateButtonEnabling() {
    WindowFixture window;
    window.loadImage();
    QVERIFY(!window.enabled(1017));
    window.services.choose(window.writeFile("logo.bin", taggedFile(10, 'E')));
    window.click(1003);
    QVERIFY(window.enabled(1017));
    window.click(1007);  // panel on: the default configuration
    QVERIFY(!window.enabled(1017));
    window.click(1009);
    QVERIFY(window.enabled(1017));
    window.click(1008);
    QVERIFY(!window.enabled(1017));
    window.services.choose(window.writeFile("font.bin", taggedFile(10, 'F')));
    window.click(1025);
    QVERIFY(window.enabled(1017));
    window.click(1007);  // panel off: the button keeps its state
    QVERIFY(window.enabled(1017));
    window.services.choose(window.writeFile("bad-logo.bin", taggedFile(10, 'X')));
    window.click(1003);
    QVERIFY(window.enabled(1017));
}

void ImageCommandsTest::outputEqualsSourceWhenNothingChanged() {
    WindowFixture window;
    const QString source = window.loadImage();
    window.click(1007);
    window.click(1009);
    const QString output = window.dir.path().c_str() + QStringLiteral("/FlashMapNew.bin");
    window.services.choose(output);
    window.click(1017);
    QCOMPARE(window.services.dialogsAsked.back(), &kOutputImageDialog);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(window.services.messages.front().caption, QStringLiteral("Success"));
    QCOMPARE(window.services.messages.front().text, QStringLiteral("New FlashMap build success!"));
    QCOMPARE(readBack(output), readBack(source));

    // Writing again changes nothing either.
    window.services.choose(output);
    window.click(1017);
    QCOMPARE(readBack(output), readBack(source));
}

void ImageCommandsTest::outputCarriesClampedVolume() {
    WindowFixture window;
    const QString source = window.loadImage(ImageSpec{.volume = 50});
    QCOMPARE(window.get<QSlider>(1014)->value(), 36);
    QCOMPARE(window.text(1015), QStringLiteral("36"));
    window.click(1007);
    window.click(1009);
    const QString output = window.dir.path().c_str() + QStringLiteral("/out.bin");
    window.services.choose(output);
    window.click(1017);
    Bytes expected = readBack(source);
    expected[0x108 + kBlockVolume] = 36;
    QCOMPARE(readBack(output), expected);
}

void ImageCommandsTest::cancelledOrFailedWriteShowsNoSuccess() {
    WindowFixture window;
    window.loadImage();
    window.click(1007);
    window.click(1009);
    window.services.cancel();
    window.click(1017);
    QVERIFY(window.services.messages.empty());

    const QString unwritable = window.dir.path().c_str() + QStringLiteral("/no/such/folder/x.bin");
    window.services.choose(unwritable);
    window.click(1017);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.caption, QStringLiteral("velmor-bintool"));
    QVERIFY2(box.text.contains(unwritable), qPrintable(box.text));
    QVERIFY(!QFile::exists(unwritable));
    QVERIFY(window.enabled(1017));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::ImageCommandsTest)
#include "image_commands_test.moc"
