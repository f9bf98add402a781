// SPDX-License-Identifier: GPL-3.0-or-later
// The source, logo, font and generate buttons: what they show, enable and write.

#include <QComboBox>
#include <QFile>
#include <QSlider>
#include <QTest>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include "compose/compose_image.h"
#include "support/window_fixture.h"
#include "text/messages.h"
#include "ui/control_ids.h"

// Drives the real window the way a user would and checks what each step shows, enables and writes.
// A test queues the answers to coming dialogs in the fixture's services, clicks a control by its
// numeric id, then reads back labels, enabled states, recorded message boxes and the bytes of the
// loaded image. Answers must be queued before the click that uses them. Small builders supply the
// input: tagged part files, images made from an ImageSpec, and an older image composed by the core
// for the migration tests. Written output is compared with the source file or with the core's own
// result.
Q_DECLARE_METATYPE(bintool::test::ImageSpec)

namespace bintool::ui::test {

using bintool::test::buildImage;
using bintool::test::kBlockVersion;
using bintool::test::kBlockVolume;
using Bytes = std::vector<std::uint8_t>;

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name without the suffix, which then runs once per
// row and reads its values with QFETCH.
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
    void loadingAnImageEmptiesThePartRows();
    void cancelledOrUnreadableTaggedFileChangesNothing_data();
    void cancelledOrUnreadableTaggedFileChangesNothing();
    void generateButtonEnabling();
    void outputEqualsSourceWhenNothingChanged();
    void outputCarriesClampedVolume();
    void cancelledOrFailedWriteShowsNoSuccess();
    void migrationOfEveryPartEqualsComposeFrom();
    void migrationGreysWhatTheImageWouldRefuse_data();
    void migrationGreysWhatTheImageWouldRefuse();
    void cancelledMigrationChangesNothing();
    void migrationOffersOnlyWhatTheImageHas();
};

namespace {

// Refused files are reported under this caption. Failed reads and writes are expected under a
// different caption and with the Critical icon, so the tests can tell the two kinds of trouble
// apart.
const QString kWarning = QStringLiteral("Warning");

QString qs(std::string_view text) {
    return toQString(text);
}

// Builds a part file of exactly length bytes, tag included: 300 gives 299 data bytes and the tag.
// The data runs 1, 8, 15 and so on modulo 256, so shifted or truncated data shows up in a
// comparison. Length 0 gives an empty file without a tag.
Bytes taggedFile(std::size_t length, std::uint8_t tag) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    // back() on an empty vector is undefined, and the tests do ask for empty files elsewhere, so
    // the tag is only set when there is a last byte to replace.
    if (!bytes.empty()) {
        bytes.back() = tag;
    }
    return bytes;
}

// The region as an accepted file leaves it: the data without its tag, then 0xFF.
Bytes placed(const Bytes& file, std::uint32_t regionSize) {
    // The file must hold at least its tag, since end() - 1 is taken, and its data must fit in
    // regionSize. A 300-byte file gives 299 bytes of data and 0xFF up to the region's end; a file
    // of the tag alone gives a region of nothing but 0xFF.
    Bytes region(regionSize, 0xFF);
    std::copy(file.begin(), file.end() - 1, region.begin());
    return region;
}

// A byte range in the image: the offset of its first byte and its length, not its end.
struct Region {
    std::uint32_t start;
    std::uint32_t size;
};

// The default test image: logo 0x40000 … 0x5FFE8, font 0x10000 … 0x30000.
constexpr Region kLogoRegion{0x40000, 0x1FFE8};
// In decimal the two sizes are 131,048 for the logo and 131,072 for the font, the numbers the size
// fields and messages below are compared with.
constexpr Region kFontRegion{0x10000, 0x20000};

Bytes readBack(const QString& path) {
    return bintool::test::readFile(path.toStdString());
}

}  // namespace

// Loading alone makes the part buttons usable but leaves the generate button 1017 off, because
// nothing has been changed or chosen yet.
void ImageCommandsTest::loadEnablesTheCommands() {
    WindowFixture window;
    const QString path = window.loadImage();
    // The services record the address of the dialog description that was asked for, so this
    // compares identity and not content.
    QCOMPARE(window.services.dialogsAsked.back(), &kSourceImageDialog);
    QCOMPARE(window.text(1000), path);
    for (const int id : {1001, 1003, 1005, 1007, 1025, 1029}) {
        QVERIFY2(window.enabled(id), qPrintable(QString::number(id)));
    }
    // The settings controls are filled from the image while disabled. They open up only once the
    // panel switch 1007 is on and 1009 is chosen instead of 1008.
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
    // The volume is shown twice, as the slider's position and as text, and both must agree.
    QCOMPARE(window.get<QSlider>(1014)->value(), 10);
    QCOMPARE(window.text(1015), QStringLiteral("10"));
    QCOMPARE(window.text(1006), QStringLiteral("V2.1.7"));
}

// The database region starts at 0x108 + 56 = 0x140 and ends where the font starts, with 24 bytes
// per slot. A font start at 0x140 + 37 * 24 + 23 gives 37 whole slots, the 23 spare bytes hold no
// record, and 35 remain after the two kept free. The same font start leaves 0x30000 - 1231 =
// 195,377 bytes for the font.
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
    // Only the logo region grows with the longer image: 0xDFFE8 - 0x40000 = 655,336. The font
    // keeps its size because its bounds do not depend on the image's length.
    QTest::newRow("large image") << ImageSpec{.length = 0xE0000} << "655336"
                                 << "131072"
                                 << "1499" << 2;
    QTest::newRow("room for 37 and 23 bytes")
        << ImageSpec{.fontStart = 0x108 + 56 + 37 * 24 + 23} << "131048"
        << "195377"
        << "35" << 2;
    // This row and the next sit around the 1499-row limit. 1500 slots less two give 1498 and 1499
    // slots less two give 1497, so here the region binds before the import does.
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

// Odd images are still accepted: even the row with a logo size of -8 must load without a message
// and show the negative number as it is, not wrapped to a large unsigned one.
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
    // The four escaped bytes are two characters in code page 936, two bytes each. The space after
    // \xD3 also ends the escape, since a hex digit there would be read as part of it.
    window.loadImage(ImageSpec{.softwareVersion = "\xD0\xC7\xBA\xD3 S2"});
    QCOMPARE(window.text(1006), QStringLiteral("星河 S2"));
}

// An image must be exactly 0x60000 or 0xE0000 bytes long. The rows take one byte less and one byte
// more than each, an empty file, and a longer round size.
void ImageCommandsTest::refusedSourceKeepsTheImage_data() {
    QTest::addColumn<int>("length");
    for (const int length : {0, 0x5FFFF, 0x60001, 0xDFFFF, 0xE0001, 0x100000}) {
        QTest::addRow("0x%X", length) << length;
    }
}

// A file that can be read but has the wrong length is refused. The path field is emptied, while
// the document, its bytes and the enabled buttons stay with the first image.
void ImageCommandsTest::refusedSourceKeepsTheImage() {
    QFETCH(int, length);
    WindowFixture window;
    const QString first = window.loadImage();
    // These 0x40 bytes cover the settings block at 0x108 and stop at 0x140, where the database
    // region begins.
    const Bytes blockBefore = window.imageBytes(0x100, 0x40);
    window.services.choose(window.writeFile("wrong.bin", Bytes(std::size_t(length), 0x11)));
    window.click(1001);

    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.caption, kWarning);
    QCOMPARE(box.text, qs(messages::kNotFlashmapBin));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    // The field goes blank although an image is still loaded, so the document's sourcePath is the
    // place to ask which image that is.
    QCOMPARE(window.text(1000), QString());
    // Below the classic text: the file's length against an image's, and what stays loaded.
    QVERIFY2(box.informative.contains(QLocale(QLocale::English).toString(length) +
                                      QStringLiteral(" 字节")),
             qPrintable(box.informative));
    QVERIFY2(box.informative.contains(QStringLiteral("已载入的映像“%1”没有改变。").arg(first)),
             qPrintable(box.informative));
    // The image loaded before is still there, and still usable.
    QCOMPARE(QString::fromStdString(window.dialog->document().image().sourcePath()), first);
    QCOMPARE(window.imageBytes(0x100, 0x40), blockBefore);
    QCOMPARE(window.text(1019), QStringLiteral("131048"));
    QVERIFY(window.enabled(1003));
    QVERIFY(window.enabled(1007));
}

// With no earlier image to fall back on, the refusal's last line says that nothing is loaded, and
// the commands that need an image must stay off.
void ImageCommandsTest::refusedFirstSourceEnablesNothing() {
    WindowFixture window;
    window.services.choose(window.writeFile("short.bin", Bytes(100, 0)));
    window.click(1001);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(window.services.messages.front().text, qs(messages::kNotFlashmapBin));
    QVERIFY(window.services.messages.front().informative.endsWith(
        QStringLiteral("\n没有载入任何映像。")));
    QVERIFY(!window.dialog->document().image().isLoaded());
    for (const int id : {1003, 1005, 1007, 1017, 1025, 1029}) {
        QVERIFY2(!window.enabled(id), qPrintable(QString::number(id)));
    }
}

// Unlike a file of the wrong length, a cancelled dialog or a file that cannot be read leaves the
// path field as it was. Cancelling is silent; the failed read gives one Critical box that names
// the path.
void ImageCommandsTest::cancelledOrUnreadableSourceKeepsTheImage() {
    WindowFixture window;
    const QString first = window.loadImage();
    // 0x60000 is the whole length of the default image, so the later comparison covers all its
    // bytes.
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
    // An answer left in the queue would mean that a click did not open the dialog this test
    // expected it to.
    QVERIFY(window.services.allAnswersUsed());
}

// Rows use button 1003 for the logo and 1025 for the font. An empty refusal marks a row as
// accepted and also decides whether details is looked for in the tool tip or at the end of the
// message box.
void ImageCommandsTest::taggedFiles_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<Bytes>("file");
    QTest::addColumn<QString>("refusal");  // empty: accepted
    // Accepted: the size field's tool tip; refused: the line below the refusal's text.
    QTest::addColumn<QString>("details");
    const QString notLogo = qs(messages::kNotLogoFile);
    const QString notFont = qs(messages::kNotFontFile);
    const auto logo = [](const char* name, Bytes file, const QString& refusal,
                         const QString& details) {
        QTest::newRow(name) << 1003 << file << refusal << details;
    };
    const auto font = [](const char* name, Bytes file, const QString& refusal,
                         const QString& details) {
        QTest::newRow(name) << 1025 << file << refusal << details;
    };
    const QString logoKept = QStringLiteral("\nLogo区没有改变。");
    const QString fontKept = QStringLiteral("\n字体区没有改变。");
    logo("logo", taggedFile(300, 'E'), {},
         "Logo区：131,048 字节\n放入的部分：299 字节（不含标记字节）");
    // The smallest file that is accepted: it places no data, so the region ends up blank and the
    // first file's data must be gone.
    logo("logo: the tag alone", taggedFile(1, 'E'), {}, "放入的部分：0 字节");
    // The limit is compared with the file's length including the tag, although the tag is not
    // stored. A file of 131,048 bytes therefore places 131,047, and the region's last byte stays
    // 0xFF.
    logo("logo: as large as the region", taggedFile(kLogoRegion.size, 'E'), {},
         "放入的部分：131,047 字节");
    // The data without its tag would just fill the region, but the file is refused because the tag
    // counts towards the limit.
    logo("logo: one byte too large", taggedFile(kLogoRegion.size + 1, 'E'),
         qs(messages::kLogoTooLarge),
         "有 131,049 字节（含末尾的标记字节），Logo区只有 131,048 字节。" + logoKept);
    logo("logo: lower-case tag", taggedFile(300, 'e'), notLogo,
         "最后一个字节是 0x65，不是标记“E”。" + logoKept);
    logo("logo: font tag", taggedFile(300, 'F'), notLogo, "0x46，不是标记“E”。" + logoKept);
    logo("logo: empty", Bytes{}, notLogo, "是空文件。" + logoKept);
    // Both faults are present in this file and the refusal names the tag, which fixes the order of
    // the checks: the tag first, then the size.
    logo("logo: untagged and too large", taggedFile(kLogoRegion.size + 1, 0), notLogo,
         "0x00，不是标记“E”。" + logoKept);
    font("font", taggedFile(5000, 'F'), {}, "字体区：131,072 字节\n放入的部分：4,999 字节");
    font("font: as large as the region", taggedFile(kFontRegion.size, 'F'), {},
         "放入的部分：131,071 字节");
    font("font: one byte too large", taggedFile(kFontRegion.size + 1, 'F'),
         qs(messages::kFontTooLarge),
         "有 131,073 字节（含末尾的标记字节），字体区只有 131,072 字节。" + fontKept);
    font("font: logo tag", taggedFile(5000, 'E'), notFont, "不是标记“F”。" + fontKept);
    font("font: lower-case tag", taggedFile(5000, 'f'), notFont, "0x66，不是标记“F”。" + fontKept);
    font("font: empty", Bytes{}, notFont, "是空文件。" + fontKept);
}

// Places a good file first, then the row's file through the same button. Starting from a filled
// region shows that an accepted file replaces the old data completely and that a refused one
// leaves it alone.
void ImageCommandsTest::taggedFiles() {
    QFETCH(int, button);
    QFETCH(Bytes, file);
    QFETCH(QString, refusal);
    QFETCH(QString, details);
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
    // A placed part is enough to enable the generate button, without touching the settings panel.
    QVERIFY(window.enabled(1017));

    const QString path = window.writeFile("chosen.bin", file);
    window.services.choose(path);
    window.click(button);
    if (refusal.isEmpty()) {
        QVERIFY(window.services.messages.empty());
        QCOMPARE(window.text(edit), path);
        // The whole region is compared, not only the new data, so remains of a longer first file
        // beyond the end of a shorter second one would be found.
        QCOMPARE(window.imageBytes(region.start, region.size), placed(file, region.size));
        const QString tip = window.get<QWidget>(isLogo ? 1019 : 1021)->toolTip();
        QVERIFY2(tip.contains(details), qPrintable(tip));
    } else {
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        const MessageBoxContent& box = window.services.messages.front();
        QCOMPARE(box.caption, kWarning);
        QCOMPARE(box.text, refusal);
        QVERIFY2(box.informative.contains(QStringLiteral("“%1”").arg(path)),
                 qPrintable(box.informative));
        QVERIFY2(box.informative.endsWith(details), qPrintable(box.informative));
        // After a refusal the field is empty while the region still holds the first file, so an
        // empty field does not mean an empty region.
        QCOMPARE(window.text(edit), QString());
        QCOMPARE(window.imageBytes(region.start, region.size), placed(first, region.size));
    }
    // Both outcomes end here: a refusal does not take back the enabling earned by the first file,
    // and the size field shows the region's size, not the file's.
    QVERIFY(window.enabled(1017));
    QCOMPARE(window.text(isLogo ? 1019 : 1021), isLogo ? "131048" : "131072");
}

// The parts placed in one image are not in the next: their rows empty, the size fields show
// the new image's regions and say that nothing is placed in them yet.
void ImageCommandsTest::loadingAnImageEmptiesThePartRows() {
    // Fills all three part rows, then loads an image of the other accepted length, so that the
    // logo's size changes and an old value left in its field would be noticed.
    WindowFixture window;
    window.loadImage();
    window.services.choose(window.writeFile("logo.bin", taggedFile(300, 'E')));
    window.click(1003);
    window.services.choose(window.writeFile("font.bin", taggedFile(5000, 'F')));
    window.click(1025);
    const std::string sheet = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n#Astra,192,9750,10600,1,0,2,1\r\n";
    window.services.choose(window.writeFile("channels.csv", {sheet.begin(), sheet.end()}));
    window.click(1005);
    for (const int row : {1002, 1016, 1004}) {
        QVERIFY(!window.text(row).isEmpty());
    }
    QVERIFY(window.get<QWidget>(1019)->toolTip().contains(QStringLiteral("299 字节")));

    const QString next = window.writeImage({.length = 0xE0000}, "next.bin");
    // The placed parts count as unsaved changes, so the load has to ask before it replaces the
    // image. The answer is queued ahead of the click because the click runs the whole exchange.
    window.services.answer(QMessageBox::Discard);  // what the first image held goes
    window.services.choose(next);
    window.click(1001);
    QCOMPARE(window.text(1000), next);
    for (const int row : {1002, 1016, 1004}) {
        QVERIFY2(window.text(row).isEmpty(), qPrintable(QString::number(row)));
    }
    QCOMPARE(window.text(1019), QStringLiteral("655336"));
    QCOMPARE(window.text(1021), QStringLiteral("131072"));
    QCOMPARE(window.get<QWidget>(1019)->toolTip(),
             QStringLiteral("Logo区：655,336 字节\n还没有放入文件。"));
    QCOMPARE(window.get<QWidget>(1021)->toolTip(),
             QStringLiteral("字体区：131,072 字节\n还没有放入文件。"));
}

void ImageCommandsTest::cancelledOrUnreadableTaggedFileChangesNothing_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("cancel");
    QTest::newRow("logo cancelled") << 1003 << true;
    QTest::newRow("font cancelled") << 1025 << true;
    QTest::newRow("logo unreadable") << 1003 << false;
    QTest::newRow("font unreadable") << 1025 << false;
}

// Neither a cancelled dialog nor an unreadable file may touch the path, the region or the generate
// button; the two differ only in the Critical box for the failed read.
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
    // With the button still enabled from the first file, a wrong enabling by the second click
    // could not be seen. Switching the panel on turns it off first.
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

// The button follows the latest event and not a sum of conditions. Choosing 1008 turns it off
// although a logo has been placed, a font placed afterwards turns it on again with 1008 still
// chosen, and a refused file leaves it alone.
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

// Choosing 1009 enables the generate button without changing a value, so the settings are written
// back as they were read and the output must match the source byte for byte.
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
    // 393,216 is 0x60000, the length of the default image.
    QCOMPARE(window.services.messages.front().informative,
             QStringLiteral("已写入“%1”：393,216 字节。").arg(output));
    QCOMPARE(readBack(output), readBack(source));

    // Writing again changes nothing either.
    window.services.choose(output);
    // The second write goes to the file that now exists and must replace it, not add to it.
    window.click(1017);
    QCOMPARE(readBack(output), readBack(source));
}

// A volume of 50 in the image is shown as 36, the upper limit, and written as 36. That one byte of
// the settings block is the only difference allowed between source and output.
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

// Cancelling the write is silent and a failing write gives only the Critical box. The button stays
// enabled afterwards, so the user can try another path.
void ImageCommandsTest::cancelledOrFailedWriteShowsNoSuccess() {
    WindowFixture window;
    window.loadImage();
    window.click(1007);
    window.click(1009);
    window.services.cancel();
    window.click(1017);
    QVERIFY(window.services.messages.empty());

    // The folders in this path do not exist, so the file cannot be created.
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

namespace {

// A header, one satellite line marked with # and one programme line. Both lines below the header
// become records, which is why a target needs room for two.
const std::string kChannels =
    "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n"
    "#Astra,192,9750,10600,1,0,2,1\r\n"
    "Das Erste,11836,27500,H,101,102,103,0,0,0\r\n";

// The target of the migrations: English at position 0, Chinese at 1.
const ImageSpec kNewFirmware{.tvMode = 0, .osdTransparency = 0, .volume = 5, .fill = 0x77};

// An older image holding a customer's work: a logo, a font, a channel list and settings (menu
// language English, at another position than in the new firmware), composed by the core.
QString customersImage(WindowFixture& window, ImageSpec base, std::size_t logoLength = 301) {
    base.fill = 0xFF;
    base.satelliteCount = 1;
    base.programCount = 0;
    ComposeRequest request;
    request.source = window.writeImage(base, "base.bin").toStdString();
    request.output = window.dir.file("old.bin");
    request.logo = window.writeFile("logo.bin", taggedFile(logoLength, 'E')).toStdString();
    request.font = window.writeFile("font.bin", taggedFile(201, 'F')).toStdString();
    request.channels =
        window.writeFile("c.csv", Bytes(kChannels.begin(), kChannels.end())).toStdString();
    request.tvMode = 2;
    request.osd = 3;
    request.volume = 25;
    // This is a position in the image's language list, not a language code. With codes {0, 1}
    // position 1 is English, with {0, 2} it is German.
    request.menuLanguage = "1";
    const ComposeResult composed = composeImage(request);
    // A failed composition is only logged and the path is returned all the same, so this warning
    // explains why the caller's later steps go wrong.
    if (composed.end != ComposeResult::End::Composed) {
        qWarning("the customer's image was not composed: %s",
                 composed.lines.empty() ? "" : composed.lines.front().c_str());
    }
    return QString::fromStdString(request.output);
}

// What a test keeps of one check box after the dialog has closed. enabled means that the part
// would be taken: the box is both enabled and checked.
struct MigrationBox {
    QString caption;
    bool enabled;
};

// Opens the migration through button 1033 with `older`; `act` sees the dialog's check boxes in
// their order and answers it.
void migrate(WindowFixture& window, const QString& older,
             const std::function<void(QDialog&, std::vector<MigrationBox>&)>& act) {
    // The handler must be in place before the click, because the click returns only after the
    // dialog is answered. It stays set afterwards and refers to act, which belongs to this call,
    // so replace or clear it before another modal dialog opens.
    window.services.onModal = [&](QDialog& dialog) {
        std::vector<MigrationBox> boxes;
        // The boxes are found by object name, and this order gives the indices the tests use: 0
        // logo, 1 font, 2 channels, 3 settings.
        for (const char* name : {"logo", "font", "channels", "settings"}) {
            const auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
            boxes.push_back({box->text(), box->isEnabled() && box->isChecked()});
        }
        act(dialog, boxes);
    };
    window.services.choose(older);
    window.click(id::kMigrate);
    QCOMPARE(window.services.dialogsAsked.back(), &kMigrationSourceDialog);
}

}  // namespace

// All four parts taken in the window and written with the generate button give the image
// `compose NEW --from OLD` gives, byte for byte.
void ImageCommandsTest::migrationOfEveryPartEqualsComposeFrom() {
    // Takes two routes to the same result: the window migrates all parts and writes, while
    // composeImage gets only the target, the output and the older image in request.from. Any
    // difference between window and core shows in the final comparison.
    WindowFixture window;
    const QString target = window.loadImage(kNewFirmware, "new.bin");
    QVERIFY(window.enabled(id::kMigrate));
    const QString older = customersImage(window, ImageSpec{.languageCodes = {0, 1}});
    std::vector<MigrationBox> offered;
    migrate(window, older, [&](QDialog& dialog, std::vector<MigrationBox>& boxes) {
        // boxes lives only while the handler runs, so the offers are copied out before the dialog
        // is accepted and checked after it has closed.
        offered = boxes;
        dialog.accept();
    });
    QCOMPARE(offered.size(), std::size_t{4});
    QCOMPARE(offered[0].caption, QStringLiteral("Logo（300 字节）"));
    QCOMPARE(offered[1].caption, QStringLiteral("字体（200 字节）"));
    QCOMPARE(offered[2].caption, QStringLiteral("频道列表（1 卫星 / 1 节目）"));
    QCOMPARE(offered[3].caption,
             QStringLiteral("设置（TV方式 Ntsc，OSD透明度 90%，音量 25，菜单语言 English）"));
    for (const MigrationBox& box : offered) {
        QVERIFY2(box.enabled, qPrintable(box.caption));
    }
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(window.services.messages.front().caption, QStringLiteral("Success"));
    QVERIFY(window.dialog->work().imageChanged());
    QVERIFY(window.enabled(1017));
    // Taking over the settings moves the choice from the default configuration to 1009, as if the
    // user had entered them by hand.
    QVERIFY(window.checked(1009));
    QCOMPARE(window.text(1015), QStringLiteral("25"));
    for (const int row : {1002, 1016, 1004}) {
        QCOMPARE(window.text(row), older);
    }

    const QString output = window.dir.path().c_str() + QStringLiteral("/out.bin");
    window.services.choose(output);
    window.click(1017);
    // The changed mark set by the migration must go once the image is written.
    QVERIFY(!window.dialog->work().imageChanged());
    ComposeRequest request;
    request.source = target.toStdString();
    request.output = window.dir.file("expected.bin");
    request.from = older.toStdString();
    QVERIFY(composeImage(request).end == ComposeResult::End::Composed);
    QVERIFY(readBack(output) == readBack(QString::fromStdString(request.output)));
}

// A part the loaded image would refuse is offered unchecked and greyed, with the reason; the
// others go in.
void ImageCommandsTest::migrationGreysWhatTheImageWouldRefuse_data() {
    QTest::addColumn<ImageSpec>("older");
    QTest::addColumn<ImageSpec>("target");
    QTest::addColumn<int>("logoLength");
    QTest::addColumn<int>("part");  // logo, font, channels, settings
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("pathRow");  // the path edit that stays empty, or 0
    // The larger image has 655,336 bytes for its logo, so a logo file of 0x30000 = 196,608 bytes
    // fits there but not in the target's 131,048.
    QTest::newRow("logo larger than the target's region")
        << ImageSpec{.length = 0xE0000, .languageCodes = {0, 1}} << kNewFirmware << 0x30000 << 0
        << QStringLiteral(
               "：当前映像的区域只有 131,048 字节，放不下（连同标记字节要 196,608 字节）")
        << 1002;
    // Position 1 of the older image holds German, and the target has only English and Chinese. The
    // settings have no path field, hence the 0 at the end of the row.
    QTest::newRow("menu language the target lacks")
        << ImageSpec{.languageCodes = {0, 2}} << kNewFirmware << 301 << 3
        << QStringLiteral("：菜单语言 German 不是当前映像的语言之一（0 English, 1 Chinese）") << 0;
    ImageSpec threeSlots = kNewFirmware;  // two records need two more slots free
    // 0x140 is where the database region starts, so three slots of 24 bytes fit before the font.
    // Two are kept free and one record is left, while the list brings two: 2 / 1 in the reason.
    threeSlots.fontStart = 0x140 + 3 * 24;
    QTest::newRow("channel list that does not fit the target")
        << ImageSpec{.languageCodes = {0, 1}} << threeSlots << 301 << 2
        << QStringLiteral("：当前映像的数据库放不下（行 2 / 1,499 · 记录 2 / 1（先满））") << 1004;
}

// Accepts the dialog as offered. The refused box must be off and carry its reason, yet the
// migration still reports success and marks the image as changed, because the other parts went in.
void ImageCommandsTest::migrationGreysWhatTheImageWouldRefuse() {
    QFETCH(ImageSpec, older);
    QFETCH(ImageSpec, target);
    QFETCH(int, logoLength);
    QFETCH(int, part);
    QFETCH(QString, reason);
    QFETCH(int, pathRow);
    WindowFixture window;
    window.loadImage(target, "new.bin");
    const QString old = customersImage(window, older, std::size_t(logoLength));
    std::vector<MigrationBox> offered;
    migrate(window, old, [&](QDialog& dialog, std::vector<MigrationBox>& boxes) {
        offered = boxes;
        dialog.accept();
    });
    QCOMPARE(offered.size(), std::size_t{4});
    QVERIFY2(offered[std::size_t(part)].caption.endsWith(reason),
             qPrintable(offered[std::size_t(part)].caption));
    QVERIFY(!offered[std::size_t(part)].enabled);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QVERIFY2(window.services.messages.front().text.startsWith(QStringLiteral("已从")),
             qPrintable(window.services.messages.front().text));
    QVERIFY(window.dialog->work().imageChanged());
    if (pathRow != 0) {
        QCOMPARE(window.text(pathRow), QString());
    }
}

// Backs out at two points, in the migration dialog and then already in the file dialog. Both must
// leave the bytes alone and show no message, and the rejected dialog must not mark the image as
// changed.
void ImageCommandsTest::cancelledMigrationChangesNothing() {
    WindowFixture window;
    window.loadImage(kNewFirmware, "new.bin");
    const Bytes before = window.imageBytes(0, 0x60000);
    const QString old = customersImage(window, ImageSpec{.languageCodes = {0, 1}});
    migrate(window, old, [](QDialog& dialog, std::vector<MigrationBox>&) { dialog.reject(); });
    QVERIFY(window.services.messages.empty());
    QVERIFY(window.imageBytes(0, 0x60000) == before);
    QVERIFY(!window.dialog->work().imageChanged());

    // Cancelling the file dialog asks nothing more.
    window.services.onModal = {};
    window.services.cancel();
    window.click(id::kMigrate);
    QVERIFY(window.services.messages.empty());
    QVERIFY(window.imageBytes(0, 0x60000) == before);
}

// An image with empty regions, an empty database and no settings block offers nothing.
void ImageCommandsTest::migrationOffersOnlyWhatTheImageHas() {
    WindowFixture window;
    window.loadImage();
    // Without the marker there is no settings block to take, the fill of 0xFF makes the logo and
    // font regions count as empty, and the zero counts leave the database without records.
    const QString old = window.writeImage(
        ImageSpec{.markerAt = -1, .satelliteCount = 0, .programCount = 0, .fill = 0xFF}, "old.bin");
    // Starts as true so that the last check fails if the handler did not run or did not reach the
    // button.
    bool okEnabled = true;
    std::vector<MigrationBox> offered;
    migrate(window, old, [&](QDialog& dialog, std::vector<MigrationBox>& boxes) {
        offered = boxes;
        okEnabled =
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
        dialog.reject();
    });
    QCOMPARE(offered.size(), std::size_t{4});
    QCOMPARE(offered[0].caption, QStringLiteral("Logo：区域是空的"));
    QCOMPARE(offered[1].caption, QStringLiteral("字体：区域是空的"));
    QCOMPARE(offered[2].caption, QStringLiteral("频道列表：数据库是空的"));
    QCOMPARE(offered[3].caption, QStringLiteral("设置：这个映像没有设置块"));
    for (const MigrationBox& box : offered) {
        QVERIFY(!box.enabled);
    }
    // With no part to take there is nothing to confirm, so OK is greyed and the dialog can only be
    // dismissed.
    QVERIFY(!okEnabled);
}

}  // namespace bintool::ui::test

// Supplies main() and runs the slots of the class. The .moc include after it is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(bintool::ui::test::ImageCommandsTest)
#include "image_commands_test.moc"
