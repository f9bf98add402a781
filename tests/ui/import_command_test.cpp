// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook button: the request it makes and how it reports each import result.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "channels/readback/export_channels.h"
#include "channels/sheet/channel_importer.h"
#include "support/window_fixture.h"
#include "text/messages.h"
#include "ui/rejected_cells_dlg.h"

// Drives the window's workbook button, 1005, and checks what is asked of the importer and what the
// user sees afterwards. Some tests pass the window a scripted importer, which records requests and
// hands back a prepared result; the others let the core importer read files written to the
// fixture's directory. A test loads an image, queues a file choice with `services.choose`, then
// clicks, because the click consumes the queued answer. Slots ending in `_data` supply the rows
// that the slot of the same name fetches. The metatype declaration lets an `Outcome` be such a
// column.
Q_DECLARE_METATYPE(bintool::Outcome)

namespace bintool::ui::test {

class ImportCommandTest : public QObject {
    Q_OBJECT

private slots:
    void requestCarriesPathAndNameFitting_data();
    void requestCarriesPathAndNameFitting();
    void reportsTheResult_data();
    void reportsTheResult();
    void cancelledDialogImportsNothing();
    void logWithoutViewerIsNamedInAMessage();
    void coreImporterKeepsTheDatabaseOnFailure();
    void coreImporterFollowsNameFitting_data();
    void coreImporterFollowsNameFitting();
    void rejectedCellsAreListedInTheWindow();
    void anImageGivesWhatItsExportedSheetGives();
    void classicMessagesSayWhatTheImportTookOrLeft_data();
    void classicMessagesSayWhatTheImportTookOrLeft();
};

namespace {

// Stands in for the importer: records the requests and answers with `next`.
struct ScriptedImport {
    // Returned by copy on each call, so a test can change it between two clicks and the second
    // import answers differently.
    ImportResult next;
    // Grows by one per call, so its size tells whether a click reached the importer at all.
    std::vector<ImportRequest> requests;

    // The returned function holds `this`, so the script must outlive the window that calls it. The
    // tests declare it before the `WindowFixture`, which is therefore destroyed first.
    CBinToolDlg::ImportFunction function() {
        return [this](ImageDocument&, const ImportRequest& request) {
            requests.push_back(request);
            return next;
        };
    }
};

// The log path is set even when no cell was rejected. Rows without rejected cells thus also show
// that a path alone does not make the window open the log.
ImportResult finished(Outcome outcome, bool cellsRejected) {
    ImportResult result;
    result.outcome = std::move(outcome);
    result.cellsRejected = cellsRejected;
    result.errorLogPath = "/lists/Error.log";
    return result;
}

ImportResult succeeded() {
    ImportResult result;
    result.outcome = Outcome::success(
        Message{MessageKind::Success, std::string(messages::kDefaultProgramBuildSuccess)});
    return result;
}

}  // namespace

void ImportCommandTest::requestCarriesPathAndNameFitting_data() {
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("autoFit");
    // The check box starts on and a click flips it, so an even number of clicks leaves fitting on
    // and an odd number turns it off.
    QTest::newRow("as started") << 0 << true;
    QTest::newRow("switched off") << 1 << false;
    QTest::newRow("off and on again") << 2 << true;
}

void ImportCommandTest::requestCarriesPathAndNameFitting() {
    QFETCH(int, clicks);
    QFETCH(bool, autoFit);
    ScriptedImport import{succeeded(), {}};
    WindowFixture window(import.function());
    window.loadImage();
    // The clicks come after `loadImage` because 1029 is disabled until an image is there.
    for (int i = 0; i < clicks; ++i) {
        window.click(1029);
    }
    // Checked before the import, so a click that failed to flip the box is told apart from a
    // request that ignores it.
    QCOMPARE(window.checked(1029), autoFit);
    // Three arbitrary bytes will do as a workbook, since the scripted importer never opens the
    // file.
    const QString workbook = window.writeFile("channels.xls", {1, 2, 3});
    window.services.choose(workbook);
    window.click(1005);
    // Compares addresses: the fixture notes which dialog description was asked for, and it must be
    // this very object.
    QCOMPARE(window.services.dialogsAsked.back(), &kWorkbookDialog);
    QCOMPARE(import.requests.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(import.requests.front().workbookPath), workbook);
    QCOMPARE(import.requests.front().autoFitNames, autoFit);
    QVERIFY(import.requests.front().errorLogPath.empty());  // the workbook's folder
}

void ImportCommandTest::reportsTheResult_data() {
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<bool>("cellsRejected");
    QTest::addColumn<QString>("caption");  // empty: no message
    QTest::addColumn<int>("icon");
    // The icon goes in as an `int` because Qt Test requires the value's type to match the column's
    // type.
    QTest::newRow("every cell accepted")
        << succeeded().outcome << false << "Success" << int(QMessageBox::NoIcon);
    // The icon is a filler here: with an empty caption the test takes the branch that expects no
    // message and never compares it.
    QTest::newRow("cells rejected") << Outcome::cancelled() << true << "" << 0;
    QTest::newRow("too many rows")
        << Outcome::warning(std::string(messages::kDefaultProgramTooLarge)) << false << "Warning"
        << int(QMessageBox::NoIcon);
    QTest::newRow("workbook unreadable") << Outcome::fileError("Cannot read \"x.xls\": gone.")
                                         << false << "velmor-bintool" << int(QMessageBox::Critical);
    QTest::newRow("database error")
        << Outcome::failure(Message{MessageKind::Application, "数据库错误: bad sheet"}) << false
        << "velmor-bintool" << int(QMessageBox::Warning);
}

// Runs two imports in one window. The first succeeds and fills the path field, so an empty field
// after the second proves that a failure cleared it and not that it was never set.
void ImportCommandTest::reportsTheResult() {
    QFETCH(Outcome, outcome);
    QFETCH(bool, cellsRejected);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    ScriptedImport import{succeeded(), {}};
    WindowFixture window(import.function());
    window.loadImage();
    window.services.choose(window.writeFile("before.xls", {1}));
    window.click(1005);  // an earlier import that succeeded
    // Without this click, 1017 could still be enabled from the first import, and the last check
    // would pass for a success that enabled nothing.
    window.click(1007);  // the default configuration disables generate again
    // `openedFiles` is not cleared, so the comparison below also requires that the first import
    // opened no file.
    window.services.messages.clear();

    import.next = finished(outcome, cellsRejected);
    const QString workbook = window.writeFile("channels.xls", {1});
    window.services.choose(workbook);
    window.click(1005);

    if (caption.isEmpty()) {
        QVERIFY(window.services.messages.empty());
    } else {
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        const MessageBoxContent& box = window.services.messages.front();
        QCOMPARE(box.caption, caption);
        // Reached only by rows with a caption, since it dereferences the outcome's message.
        QCOMPARE(box.text, toQString(outcome.message()->text));
        QCOMPARE(int(box.icon), icon);
    }
    // Opening the log depends on `cellsRejected` alone; the other failures, such as the unreadable
    // workbook, open nothing.
    QCOMPARE(window.services.openedFiles,
             cellsRejected ? std::vector<QString>{"/lists/Error.log"} : std::vector<QString>{});
    // Path and generate button follow the same condition: both are set for an accepted import and
    // both are reset for any other outcome in the table.
    QCOMPARE(window.text(1004), outcome.ok() ? workbook : QString());
    QCOMPARE(window.enabled(1017), outcome.ok());
}

// Cancelling the file dialog differs from a failed import: the importer is not called again, and
// the path of the earlier workbook stays instead of being cleared.
void ImportCommandTest::cancelledDialogImportsNothing() {
    ScriptedImport import{succeeded(), {}};
    WindowFixture window(import.function());
    window.loadImage();
    const QString workbook = window.writeFile("channels.xls", {1});
    window.services.choose(workbook);
    window.click(1005);
    window.services.messages.clear();
    window.services.cancel();
    window.click(1005);
    QCOMPARE(import.requests.size(), std::size_t{1});
    QVERIFY(window.services.messages.empty());
    QCOMPARE(window.text(1004), workbook);
}

void ImportCommandTest::logWithoutViewerIsNamedInAMessage() {
    ScriptedImport import{succeeded(), {}};
    WindowFixture window(import.function());
    window.loadImage();
    // Makes opening the log fail, so the one message expected below comes from the failed opening;
    // the cancelled outcome by itself shows none, as the table above has it.
    window.services.viewerAvailable = false;
    import.next = finished(Outcome::cancelled(), true);
    window.services.choose(window.writeFile("channels.xls", {1}));
    window.click(1005);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.caption, QStringLiteral("velmor-bintool"));
    QVERIFY(box.text.contains(QStringLiteral("“/lists/Error.log”")));
}

// The window's own importer is the core's; whatever it reports, a failed import keeps the
// database region and its counts.
void ImportCommandTest::coreImporterKeepsTheDatabaseOnFailure() {
    WindowFixture window;
    window.loadImage();
    const std::uint32_t start = 0x108;
    // Covers 0x10000 - 0x108 = 0xFEF8 bytes, from offset 0x108 up to 0xFFFF.
    const auto before = window.imageBytes(start, 0x10000 - start);
    // The file is never created, so the import fails on reading, before there are any cells to
    // judge.
    window.services.choose(window.dir.path().c_str() + QStringLiteral("/missing.xls"));
    window.click(1005);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    QCOMPARE(window.text(1004), QString());
    QVERIFY(!window.enabled(1017));
    QCOMPARE(window.imageBytes(start, 0x10000 - start), before);
}

void ImportCommandTest::coreImporterFollowsNameFitting_data() {
    QTest::addColumn<bool>("autoFit");
    QTest::newRow("names cut to fit") << true;
    QTest::newRow("long names rejected") << false;
}

// A workbook read from disk by the core's importer, with one program name a byte too long.
void ImportCommandTest::coreImporterFollowsNameFitting() {
    QFETCH(bool, autoFit);
    WindowFixture window;
    window.loadImage();
    if (!autoFit) {
        window.click(1029);
    }
    // The rows under the header are one satellite, marked by `#`, and one program. `ABCDEFGHIJKLM`
    // has 13 bytes, one over the limit, so 12 fit. The other cells are acceptable, which leaves
    // the name as the sole reason for a rejection.
    const std::string sheet =
        "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n"
        "#Astra,192,9750,10600,1,0,2,1\r\n"
        "ABCDEFGHIJKLM,11836,27500,H,101,102,103,0,0,0\r\n";
    const QString workbook = window.writeFile("channels.csv", {sheet.begin(), sheet.end()});
    const QString log = window.dir.path().c_str() + QStringLiteral("/Error.log");
    const std::uint32_t start = 0x108;
    const auto before = window.imageBytes(start, 0x10000 - start);
    window.services.choose(workbook);
    window.click(1005);

    if (autoFit) {
        QCOMPARE(window.services.messages.size(), std::size_t{1});
        QCOMPARE(window.services.messages.front().caption, QStringLiteral("Success"));
        QCOMPARE(window.services.messages.front().text,
                 QStringLiteral("Default program build success!"));
        QVERIFY(window.services.openedFiles.empty());
        QCOMPARE(window.text(1004), workbook);
        QVERIFY(window.enabled(1017));
        // The four bytes at 0x108 + 0x0A = 0x112 form two pairs, each holding 1, in line with the
        // one satellite and one program shown by the label further down.
        QCOMPARE(window.imageBytes(start + 0x0A, 4), (std::vector<std::uint8_t>{0, 1, 0, 1}));
        QVERIFY(!QFile::exists(log));
        QCOMPARE(window.get<QLabel>(1031)->text(), QStringLiteral("1 卫星 / 1 节目"));
    } else {
        QVERIFY(window.services.messages.empty());
        QCOMPARE(window.services.openedFiles, std::vector<QString>{log});
        QVERIFY(QFile::exists(log));
        QCOMPARE(window.text(1004), QString());
        QVERIFY(!window.enabled(1017));
        // One rejected cell stops the whole import: the satellite row was fine, yet nothing of it
        // reaches the image.
        QCOMPARE(window.imageBytes(start, 0x10000 - start), before);
        QCOMPARE(window.get<QLabel>(1031)->text(), QString());
    }
}

// Where no viewer opens the log, the window's list is what the technician reads.
void ImportCommandTest::rejectedCellsAreListedInTheWindow() {
    WindowFixture window;
    window.loadImage();
    window.services.viewerAvailable = false;
    // Two bad cells in two rows: 9751 as the satellite's third field and X as the program's
    // fourth. Both must be listed, so the importer may not stop at the first.
    const std::string sheet =
        "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n"
        "#Astra,192,9751,10600,1,0,2,1\r\n"
        "美丽,11836,27500,X,101,102,103,0,0,0\r\n";
    const QString workbook = window.writeFile("channels.csv", {sheet.begin(), sheet.end()});
    const QString log = window.dir.path().c_str() + QStringLiteral("/Error.log");
    window.services.choose(workbook);
    window.click(1005);

    const RejectedCellsDlg* list = window.dialog->rejectedCellsDialog();
    // The null test comes first in the condition, so a list that was never created fails the test
    // here instead of crashing it at `table()`.
    QVERIFY(list && list->isVisible());
    const QTableWidget* table = list->table();
    // Rows count from 1 with the header included, so the satellite is row 2 and the program row 3;
    // the third and fourth fields are columns C and D. A caption joins two names because satellite
    // and program rows use the same column for different values.
    const QStringList expected[] = {{"2", "C", "SymbolRate / LocalFre1", "9751"},
                                    {"3", "D", "Polar / LocalFre2", "X"}};
    QCOMPARE(table->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(table->item(row, column)->text(), expected[row][column]);
        }
        QVERIFY(!table->item(row, 4)->text().isEmpty());  // what the cell must hold
    }
    // The fixture records the attempt to open the log even though no viewer is available.
    QCOMPARE(window.services.openedFiles, std::vector<QString>{log});  // as before the list
    QTest::mouseClick(list->openLogButton(), Qt::LeftButton);
    QCOMPARE(window.services.openedFiles, (std::vector<QString>{log, log}));
    QCOMPARE(window.services.messages.size(), std::size_t{2});  // no viewer, twice
    QVERIFY(window.services.messages.back().text.contains(log));
    QCOMPARE(window.text(1004), QString());

    // A later import that fails the same way lists only its own cells.
    const std::string second =
        "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n#Astra,99999,9750,10600,1,0,2,1\r\n";
    // Here the sole bad cell is 99999, the second field of row 2, hence column B.
    window.services.choose(window.writeFile("second.csv", {second.begin(), second.end()}));
    window.click(1005);
    // The same dialog object is reused, which is also why `table` may still be read. One row
    // instead of three shows that the list was emptied before it was filled again.
    QCOMPARE(window.dialog->rejectedCellsDialog(), list);
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("B"));
}

// Another image, picked for the database row: its list arrives as an import of the sheet
// `channels` writes of it, and what its decoder found is said.
void ImportCommandTest::anImageGivesWhatItsExportedSheetGives() {
    // Two routes must end in the same bytes: the old image picked directly in the window, and the
    // same image decoded, exported to a CSV and imported into a second target made from the same
    // spec.
    WindowFixture window;
    const ImageSpec flat{.fontStart = 0x2000, .satelliteCount = 0};
    window.loadImage(flat);

    // The old image: Grouped, its program count one short of what its groups count.
    ImageDocument old;
    QVERIFY(old.LoadSourceImage(window.writeImage({}, "old.bin").toStdString()));
    const std::string workbook =
        std::string(BINTOOL_FIXTURES_DIR) + "/workbooks/same_sheet/valid_channels.csv";
    ChannelImporter importer;
    QVERIFY(
        importer.Import(old, ImportRequest{workbook, true, window.dir.file("made.log")}).outcome);
    auto oldBytes = old.image().loadedBytes();
    // A copy, so the edit below changes the bytes to be written to disk and not the loaded
    // document.
    std::vector<std::uint8_t> shortCount(oldBytes.begin(), oldBytes.end());
    // Lowers the low byte of a two-byte count, which stands second. A low byte of 0 would wrap to
    // 0xFF, so the fixture workbook must not hold a multiple of 256 programs.
    --shortCount[0x108 + bintool::test::kBlockProgCount + 1];
    const QString oldPath = window.writeFile("old.bin", shortCount);

    // What the sheet route writes into the same image.
    QVERIFY(old.LoadSourceImage(oldPath.toStdString()));
    std::vector<std::uint8_t> csv;
    std::string error;
    QVERIFY(encodeWorkbook(WorkbookFormat::Csv,
                           exportChannels(decodeDatabase(old.image(), {})).sheet, csv, error));
    ImageDocument expected;
    QVERIFY(expected.LoadSourceImage(window.writeImage(flat, "expected.bin").toStdString()));
    // Uses name fitting as well, matching the window, where 1029 is on by default; otherwise the
    // two routes could treat long names differently.
    QVERIFY(importer
                .Import(expected, ImportRequest{window.writeFile("list.csv", csv).toStdString(),
                                                true, window.dir.file("list.log")})
                .outcome);

    window.services.choose(oldPath);
    window.click(1005);
    const auto length = expected.image().loadedLength();
    // Compares the whole loaded image, so a stray write outside the database would show too.
    QVERIFY(window.imageBytes(0, length) ==
            std::vector<std::uint8_t>(expected.image().loadedBytes().begin(),
                                      expected.image().loadedBytes().end()));
    QCOMPARE(window.text(1004), oldPath);
    // The success text comes first and the decoder's findings second. The second names the picked
    // file and holds at least one line break, so at least two lines.
    QCOMPARE(window.services.messages.size(), std::size_t{2});
    QCOMPARE(window.services.messages[0].text, QStringLiteral("Default program build success!"));
    QVERIFY2(window.services.messages[1].text.contains(QStringLiteral("old.bin")),
             qPrintable(window.services.messages[1].text));
    QVERIFY(window.services.messages[1].text.count(u'\n') >= 1);
    QVERIFY(!QFile::exists(window.dir.file("Error.log").c_str()));
}

void ImportCommandTest::classicMessagesSayWhatTheImportTookOrLeft_data() {
    QTest::addColumn<int>("recordSlots");  // record slots of the image's database region
    QTest::addColumn<int>("programs");     // rows under the one satellite row
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("details");
    const QString tooLarge = toQString(messages::kDefaultProgramTooLarge);
    // One satellite and two programs make 3 rows. Two of the 40 slots stay empty, leaving 38
    // records; 38 is below the 1,499 rows allowed, so the records are named as the limit met
    // first.
    QTest::newRow("imported") << 40 << 2 << "Default program build success!"
                              << "已导入 3 行（1 卫星 / 2 节目）。\n"
                                 "数据库：行 3 / 1,499 · 记录 3 / 38（先满）";
    // Five slots less the two left empty give room for 3 records, while one satellite and three
    // programs need 4.
    QTest::newRow("region full")
        << 5 << 3 << tooLarge
        << "列表有 4 行，需要 4 个记录；数据库区只能放 3 个（5 个记录位，留空 2 个）。\n"
           "频道数据库没有改变。";
    // 2,000 slots would leave room for 1,998 records, so the region is not what stops this list.
    // The satellite row plus 1,499 programs makes 1,500 rows, one over the limit.
    QTest::newRow("rows past the import's limit")
        << 2000 << 1499 << tooLarge
        << "列表超过 1,499 行；导入最多接受 1,499 行。\n频道数据库没有改变。";
}

// The receiver tools' texts stay as they are; below them the window says what came in, or why
// nothing did, and that the database stayed as it was.
void ImportCommandTest::classicMessagesSayWhatTheImportTookOrLeft() {
    QFETCH(int, recordSlots);
    QFETCH(int, programs);
    QFETCH(QString, text);
    QFETCH(QString, details);
    WindowFixture window;
    // A slot takes 24 bytes and the slots start at 0x140, so the font's start sets how many there
    // are. With 5 slots it lies at 0x140 + 120 = 0x1B8.
    window.loadImage(ImageSpec{.fontStart = std::uint32_t(0x140 + recordSlots * 24)});
    // 0x140 - 0x108 = 0x38 bytes precede the slots, so the span ends exactly where the font
    // begins.
    const auto before = window.imageBytes(0x108, 0x38 + recordSlots * 24);
    std::string sheet = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n#Astra,192,9750,10600,1,0,2,1\r\n";
    for (int i = 0; i < programs; ++i) {
        sheet += "P" + std::to_string(i) + ",11836,27500,H,101,102,103,0,0,0\r\n";
    }
    window.services.choose(window.writeFile("channels.csv", {sheet.begin(), sheet.end()}));
    window.click(1005);
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.text, text);
    QCOMPARE(box.informative, details);
    const bool imported = text == QStringLiteral("Default program build success!");
    // Works both ways: a refused list must leave the region identical, and an accepted one must
    // have changed it.
    QCOMPARE(window.imageBytes(0x108, 0x38 + recordSlots * 24) == before, !imported);
}

}  // namespace bintool::ui::test

// Supplies `main` with an application object. The moc output is included below it because the
// `Q_OBJECT` class is defined in this source file and not in a header.
QTEST_MAIN(bintool::ui::test::ImportCommandTest)
#include "import_command_test.moc"
