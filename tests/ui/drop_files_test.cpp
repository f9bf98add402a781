// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the window: on a row's edit, or anywhere else to be placed by content.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "support/window_fixture.h"
#include "text/messages.h"

namespace bintool::ui::test {

using Bytes = std::vector<std::uint8_t>;

// Drops files on the window through a fixture and checks where each one ends up. One data-driven
// test takes a file's bytes and a target, then reads the path edits and the recorded messages and
// dialogs; two plain tests cover drops that are not taken at all. Two outcomes are kept apart: a
// drop not taken returns false and stays silent, while a drop that is taken may still end in a
// message refusing the content. An image has to be loaded before the other rows take files, so the
// data-driven test loads one first.
class DropFilesTest : public QObject {
    Q_OBJECT

private slots:
    void droppedFileGoesToItsRow_data();
    void droppedFileGoesToItsRow();
    void rowsFollowTheButtonsEnabling();
    void onlyOneLocalFileIsTaken();
};

namespace {

constexpr int kWindow = WindowFixture::kWholeWindow;

// The logo and font samples are both 300 bytes and differ only in this last byte, 'E' or 'F', so
// it alone decides which row they reach. The length must be at least 1, because back() on an empty
// vector is undefined.
Bytes taggedFile(std::size_t length, std::uint8_t tag) {
    Bytes file(length, 0x33);
    file.back() = tag;
    return file;
}

// The smallest useful sheet: a header of ten columns, a satellite row marked by # that fills eight
// of them, and one program row that fills all ten.
const std::string kWorkbook =
    "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n"
    "#Astra,192,9750,10600,1,0,2,1\r\n"
    "Das Erste,11836,27500,H,101,102,103,0,0,0\r\n";

using DropWindow = WindowFixture;

}  // namespace

// Values are streamed in the order of the columns and must have their types. A target of kWindow
// leaves the choice of row to the content; a number such as 1002 names the row itself.
void DropFilesTest::droppedFileGoesToItsRow_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("pathEdit");  // where the accepted file shows; 0: none
    QTest::addColumn<QString>("message");
    // The explicit size keeps zero bytes inside the file, and QByteArray copies the data, so a
    // temporary vector may be passed.
    const auto bytes = [](const Bytes& b) {
        return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    };
    const QByteArray image = bytes(bintool::test::buildImage({.volume = 20}));
    const QByteArray logo = bytes(taggedFile(300, 'E'));
    const QByteArray font = bytes(taggedFile(300, 'F'));
    const QByteArray workbook = QByteArray::fromStdString(kWorkbook);
    const QString success = QStringLiteral("Default program build success!");
    QTest::newRow("image on the window") << QByteArray("b.bin") << image << kWindow << 1000 << "";
    QTest::newRow("image on its row") << QByteArray("b.bin") << image << 1000 << 1000 << "";
    QTest::newRow("logo on the window") << QByteArray("l.bin") << logo << kWindow << 1002 << "";
    QTest::newRow("logo on its row") << QByteArray("l.bin") << logo << 1002 << 1002 << "";
    QTest::newRow("font on the window") << QByteArray("f.bin") << font << kWindow << 1016 << "";
    QTest::newRow("workbook on the window")
        << QByteArray("c.csv") << workbook << kWindow << 1004 << success;
    QTest::newRow("workbook on its row")
        << QByteArray("c.csv") << workbook << 1004 << 1004 << success;
    // A row's own checks decide, as after its dialog.
    QTest::newRow("font on the logo row")
        << QByteArray("f.bin") << font << 1002 << 0 << toQString(messages::kNotLogoFile);
    // An image is a channel source: cells its records fill refused, what its decoder found said.
    QTest::newRow("image on the workbook row")
        << QByteArray("b.bin") << image << 1004 << 0 << QStringLiteral("“");
    // The drop itself is still taken; only the message tells that no row was found for the
    // content.
    QTest::newRow("unknown file on the window")
        << QByteArray("notes.txt") << QByteArray("hello") << kWindow << 0 << "无法判断";
}

void DropFilesTest::droppedFileGoesToItsRow() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(int, target);
    QFETCH(int, pathEdit);
    QFETCH(QString, message);
    DropWindow window;
    // This also asks the one file dialog that the count further down allows for.
    window.loadImage();
    const QString file =
        window.writeFile(name.toStdString(), Bytes(content.begin(), content.end()));
    // True even for rows whose content is refused: the result says that the drop was taken, not
    // that the file was accepted.
    QVERIFY(window.drop(file, target));
    if (pathEdit != 0) {
        QCOMPARE(window.text(pathEdit), file);
    }
    if (message.isEmpty() && pathEdit != 0) {
        QVERIFY(window.services.messages.empty());
    } else if (!message.isEmpty()) {
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        // Only the start is compared, so a data row can give a single opening quotation mark where
        // the rest depends on what the decoder found.
        QVERIFY2(window.services.messages.front().text.startsWith(message),
                 qPrintable(window.services.messages.front().text));
    } else {
        QCOMPARE(window.services.messages.size(), std::size_t{1});  // the row's refusal
    }
    QVERIFY(window.services.dialogsAsked.size() == 1);  // the first load only: no dialog
    if (pathEdit == 1000) {
        // 20 is the volume the data function gave to buildImage, so the loaded content is checked
        // as well as the path shown.
        QCOMPARE(window.blockByte(bintool::test::kBlockVolume), 20);  // the dropped image
    }
}

// Before an image is loaded only the source row takes a file, as only its button works.
void DropFilesTest::rowsFollowTheButtonsEnabling() {
    DropWindow window;
    const QString workbook = window.writeFile("c.csv", {kWorkbook.begin(), kWorkbook.end()});
    const QString logo = window.writeFile("l.bin", taggedFile(300, 'E'));
    QVERIFY(!window.drop(workbook, kWindow));
    QVERIFY(!window.drop(workbook, 1004));
    QVERIFY(!window.drop(logo, 1002));
    QVERIFY(window.services.messages.empty());
    QVERIFY(!window.dialog->document().image().isLoaded());

    // A refused image is reported as after the dialog, and keeps nothing.
    QVERIFY(window.drop(window.writeFile("short.bin", Bytes(1000, 0)), 1000));
    // Exactly one message, since the three drops before it left none.
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QVERIFY(!window.enabled(1003));
    // The failed load leaves the window as it was, so a logo is still not taken, even when its row
    // is to be found by content.
    QVERIFY(!window.drop(logo, kWindow));
}

// The count of URLs matters, not the count of different files: the same path given twice is turned
// down. So is a single URL that is not local. Both leave no image and no message.
void DropFilesTest::onlyOneLocalFileIsTaken() {
    DropWindow window;
    const QString image = window.writeImage();
    QVERIFY(
        !window.drop(QList<QUrl>{QUrl::fromLocalFile(image), QUrl::fromLocalFile(image)}, kWindow));
    QVERIFY(!window.drop(QList<QUrl>{QUrl(QStringLiteral("https://example.com/a.bin"))}, kWindow));
    QVERIFY(!window.dialog->document().image().isLoaded());
    QVERIFY(window.services.messages.empty());
}

}  // namespace bintool::ui::test

// QTEST_MAIN supplies main() and the application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(bintool::ui::test::DropFilesTest)
#include "drop_files_test.moc"
