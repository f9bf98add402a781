// SPDX-License-Identifier: GPL-3.0-or-later
// An Enigma2 source on the database row: the services are chosen, with their counts, in a
// dialog before anything is imported.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "support/window_fixture.h"
#include "ui/rejected_cells_dlg.h"

namespace bintool::ui::test {

// Drives the import of an Enigma2 settings folder the way a user would, by dropping it on the main
// window, and checks both the choice dialog and the result. dropOnWindow sends the two drag events
// synchronously, so the dialog has already run when it returns. A test that wants to act inside
// the dialog must therefore set window.services.onModal before the drop. Afterwards the tests read
// what window.services recorded, such as modal runs, messages and opened files, along with the
// window's fields and the image bytes.
class Enigma2ImportTest : public QObject {
    Q_OBJECT

private slots:
    void cancelledChoiceImportsNothing();
    void chosenServicesAreImportedAndCounted();
    void refusedServicesAreListedWithoutALog();
};

namespace {

const QString kSettings = QStringLiteral(BINTOOL_FIXTURES_DIR "/enigma2/settings4");

// A failed QVERIFY in here returns from this helper alone: a refused drag marks the test as failed
// and sends no drop, yet the caller runs on.
void dropOnWindow(WindowFixture& window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // Measured from the bottom edge so the point stays inside the window whatever its height: at
    // 600 pixels it is (4, 596).
    const QPoint at(4, window.dialog->height() - 4);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.dialog.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.dialog.get(), &dropped);
}

}  // namespace

void Enigma2ImportTest::cancelledChoiceImportsNothing() {
    WindowFixture window;
    window.loadImage();
    const auto before = window.dialog->document().image().loadedBytes();
    // An own copy, so that the comparison after the drop cannot read the same storage twice.
    const std::vector<std::uint8_t> was(before.begin(), before.end());
    dropOnWindow(window, kSettings);
    // No onModal is set here, so the dialog is run and recorded, but nothing accepts it.
    QCOMPARE(window.services.modalRuns.size(), std::size_t{1});
    QCOMPARE(window.services.modalRuns.front().title, QStringLiteral("导入 Enigma2 频道"));
    QVERIFY(window.services.messages.empty());
    const auto after = window.dialog->document().image().loadedBytes();
    // With both ends given, std::equal also compares the lengths, so a grown or shortened image
    // fails too.
    QVERIFY(std::equal(after.begin(), after.end(), was.begin(), was.end()));
    QVERIFY(window.text(1004).isEmpty());
}

void Enigma2ImportTest::chosenServicesAreImportedAndCounted() {
    WindowFixture window;
    window.loadImage();
    QString countsShown;
    // Runs while the drop is being handled. A failed check leaves the lambda before accept(), and
    // countsShown then stays empty.
    window.services.onModal = [&](QDialog& dialog) {
        auto* bouquet = dialog.findChild<QComboBox*>(QStringLiteral("bouquet"));
        auto* positions = dialog.findChild<QListWidget*>(QStringLiteral("positions"));
        auto* counts = dialog.findChild<QLabel*>(QStringLiteral("counts"));
        QVERIFY(bouquet && positions && counts);
        QCOMPARE(counts->text(), QStringLiteral("3 卫星 / 5 节目"));
        // What is left out is said before the import, with the service and its line.
        auto* notes = dialog.findChild<QListWidget*>(QStringLiteral("notes"));
        QVERIFY(notes);
        QVERIFY(!notes->findItems(QStringLiteral("\"Data\""), Qt::MatchContains).isEmpty());
        QVERIFY(!notes->findItems(QStringLiteral("\"Cable One\""), Qt::MatchContains).isEmpty());
        QCOMPARE(positions->count(), 3);  // 19.2E, 100.0E, 30.0W
        // The counts start at the whole source, 3 satellites and 5 programs; this bouquet and one
        // ticked position narrow them to 1 and 2.
        bouquet->setCurrentIndex(bouquet->findText(QStringLiteral("Favourites")));
        positions->item(0)->setCheckState(Qt::Checked);  // 19.2E Astra 19.2E
        QCOMPARE(positions->item(0)->text(), QStringLiteral("19.2E Astra 19.2E"));
        // Copied out because the label belongs to the dialog, while the check comes after the
        // dialog is done.
        countsShown = counts->text();
        dialog.accept();
    };
    dropOnWindow(window, kSettings);
    QCOMPARE(countsShown, QStringLiteral("1 卫星 / 2 节目"));
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(window.services.messages.front().text,
             QStringLiteral("Default program build success!"));
    QCOMPARE(window.text(1004), kSettings);
    // The second byte of each count must match what the dialog promised: 1 satellite, 2 programs.
    QCOMPARE(window.blockByte(bintool::test::kBlockSatCount + 1), 1);
    QCOMPARE(window.blockByte(bintool::test::kBlockProgCount + 1), 2);
}

// Settings leave no Error.log beside them: the window lists the refused values.
void Enigma2ImportTest::refusedServicesAreListedWithoutALog() {
    WindowFixture window;
    window.loadImage();
    window.click(1029);  // long names are refused, not cut
    // The service repeats the transponder's key 00c00000:0001:0001, so it resolves, and its
    // 18-character name is what gets refused.
    const std::string lamedb =
        "eDVB services /5/\n"
        "t:00c00000:0001:0001,s:11778000:27500000:1:3:192:2:0\n"
        "s:0001:00c00000:0001:0001:1:0,\"Das Erste HD Extra\",c:000065\n";
    QDir(QString::fromStdString(window.dir.path().string())).mkpath(QStringLiteral("settings"));
    // Holds the path of the file, not of its folder; the drop below passes the parent,
    // .../settings.
    const QString folder = window.writeFile("settings/lamedb5", {lamedb.begin(), lamedb.end()});
    window.services.onModal = [](QDialog& dialog) { dialog.accept(); };
    dropOnWindow(window, QFileInfo(folder).path());

    const RejectedCellsDlg* list = window.dialog->rejectedCellsDialog();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->table()->rowCount(), 1);
    QVERIFY(!list->openLogButton()->isVisible());
    QVERIFY(window.services.openedFiles.empty());
    QVERIFY(!QFile::exists(window.dir.file("Error.log").c_str()));
    QVERIFY(!QFile::exists(window.dir.file("settings/Error.log").c_str()));
    // The path field, filled after a successful import, stays empty when the services are refused.
    QCOMPARE(window.text(1004), QString());
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::Enigma2ImportTest)
#include "enigma2_import_test.moc"
