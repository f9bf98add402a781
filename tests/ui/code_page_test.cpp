// SPDX-License-Identifier: GPL-3.0-or-later
// The code page beside the name-length check box: it is remembered, and the version edit, the
// import and the channel list follow it, while the image keeps its bytes.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "support/window_fixture.h"
#include "text/messages.h"
#include "ui/channel_list_window.h"

namespace bintool::ui::test {

// Drives the editor's dialog through its code page list and checks what a choice does to the
// version edit, the import's messages, the channel list and the image bytes. CodePageWindow
// supplies the user's steps, and the tests string them together: load an image, choose a page,
// then type, import, paste or load again. The order counts, because an import turns names into
// bytes by the page chosen at that moment, while a later choice only reads those bytes
// differently. Where only the reading should change, image bytes are compared across the choice.
class CodePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAt936AndRemembersTheChoice();
    void versionEditShowsAndLimitsInTheChosenCodePage();
    void importAndChannelListFollowWithoutTouchingTheImage();
    // QtTest calls this slot first and then runs the test of the same name once for each row it
    // adds.
    void importSaysWhichNamesTheCodePageCannotHold_data();
    void importSaysWhichNamesTheCodePageCannotHold();
    void pastedNamesTheCodePageCannotHoldAreNamed();
    void loadingNamesNotValidInTheCodePageIsNamed();
};

namespace {

constexpr int kCodePageList = 1032;
constexpr int kVersionEdit = 1006;
constexpr std::uint32_t kVersionAt = 0x108 + bintool::test::kBlockVersion;
const std::string kHeader = "Name,Fre,SR,Polar,V,A,P,S,H,T\r\n";

class CodePageWindow : public WindowFixture {
public:
    QComboBox* list() const { return get<QComboBox>(kCodePageList); }
    // As a user picks the item that starts with the number.
    void choose(const QString& number) {
        // The space after the number makes the match whole: without it "125" would also find "1251
        // 西里尔文".
        const int index = list()->findText(number + u' ', Qt::MatchStartsWith);
        // A failed check returns from this helper only; the calling test goes on with the old page
        // still chosen.
        QVERIFY(index >= 0);
        list()->setCurrentIndex(index);
        // QComboBox emits activated only when a user picks an item, so setCurrentIndex alone would
        // not stand for a pick.
        Q_EMIT list()->activated(index);
    }
    QString chosen() const { return list()->currentText().section(u' ', 0, 0); }
    void typeVersion(const QString& text) {
        auto* edit = get<QLineEdit>(kVersionEdit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // QTest's key clicks take Latin-1 characters only, so Cyrillic and Chinese go in as commit
        // events. One event per letter lets a length limit cut the text between letters instead of
        // meeting it as one block.
        for (const QChar c : text) {  // what an input method delivers, one letter at a time
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
        QTest::keyClick(edit, Qt::Key_Tab);  // the edit commits as it loses the focus
    }
    std::vector<std::uint8_t> wholeImage() const { return imageBytes(0, 0x60000); }
    // An image loaded, the code page chosen, then the rows imported.
    void importIn(const QString& codePage, const std::string& rows) {
        // 40 * 24 bytes before the font leave room for 38 channel records, far more than these
        // sheets need.
        loadImage(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24});
        // Must come before the import: the names are stored in the page chosen now.
        choose(codePage);
        const std::string sheet = kHeader + rows;
        // The file is set before the click, since the click on 1005 asks for it at once.
        services.choose(writeFile("channels.csv", {sheet.begin(), sheet.end()}));
        click(1005);
    }
    // The satellites' names, then those of the programs shown beside the first satellite.
    QStringList shownNames() const {
        QStringList names;
        const ChannelListWindow* window = dialog->channelListWindow();
        for (const QTableView* table : {window->satellites(), window->programs()}) {
            const QAbstractItemModel* model = table->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                // Hidden rows must be skipped: satellites start at row 1 of their model, and the
                // row before them is not among the names the tests expect.
                if (!table->isRowHidden(row)) {
                    names << model->index(row, 0).data().toString();
                }
            }
        }
        return names;
    }
};

// In 950 four of the five program names lose characters; "CCTV-1" is plain ASCII and fits any of
// the pages used here.
const std::string kSimplified =
    "#AsiaSat,192,9750,10600,1,0,2,1\r\n"
    "中央电视台,11836,27500,H,101,102,103,0,0,1\r\n"
    "凤凰卫视,11836,27500,H,101,102,103,0,0,1\r\n"
    "CCTV-1,11836,27500,H,101,102,103,0,0,1\r\n"
    "湖南卫视,11836,27500,H,101,102,103,0,0,1\r\n"
    "新闻频道,11836,27500,H,101,102,103,0,0,1\r\n";

}  // namespace

void CodePageTest::startsAt936AndRemembersTheChoice() {
    CodePageWindow window;
    QCOMPARE(window.chosen(), QStringLiteral("936"));
    QCOMPARE(window.list()->count(), 14);
    QVERIFY(window.list()->isEnabled());  // a choice to make before any image is loaded
    window.choose(QStringLiteral("1251"));
    {
        // A second dialog, built while the first still exists, can know the choice only from what
        // was stored.
        const CBinToolDlg again(window.services);
        QCOMPARE(control<QComboBox>(again, kCodePageList)->currentText(),
                 QStringLiteral("1251 西里尔文"));
    }
    // 437 is not in the list, so the stored value finds no item and the next dialog falls back to
    // the first one.
    QSettings().setValue(QStringLiteral("names/codePage"), QStringLiteral("437"));
    const CBinToolDlg unknown(window.services);
    QCOMPARE(control<QComboBox>(unknown, kCodePageList)->currentIndex(), 0);  // back to 936
}

void CodePageTest::versionEditShowsAndLimitsInTheChosenCodePage() {
    CodePageWindow window;
    // The space before the 2 also ends the hex escape; a digit directly after \xFF would be read
    // as part of it.
    window.loadImage(ImageSpec{.softwareVersion = "\xC2\xE5\xF0\xF1\xE8\xFF 2"});  // 1251
    const auto loaded = window.wholeImage();
    QVERIFY(window.text(kVersionEdit) != QStringLiteral("Версия 2"));
    window.choose(QStringLiteral("1251"));
    QCOMPARE(window.text(kVersionEdit), QStringLiteral("Версия 2"));
    QVERIFY(window.wholeImage() == loaded);

    window.click(1007);
    window.click(1009);
    // One letter more than the 34 bytes the field takes, so the last is refused.
    window.typeVersion(QString(35, QChar(0x0436)));  // ж: one byte each in 1251
    QCOMPARE(window.text(kVersionEdit), QString(34, QChar(0x0436)));
    QVERIFY(window.imageBytes(kVersionAt, 34) == std::vector<std::uint8_t>(34, 0xE6));

    window.choose(QStringLiteral("936"));  // the same bytes, read as 17 Chinese characters
    // Each pair E6 E6 is one character in 936, so 34 bytes give 17.
    QCOMPARE(window.text(kVersionEdit).size(), 17);
    QVERIFY(window.imageBytes(kVersionAt, 34) == std::vector<std::uint8_t>(34, 0xE6));
    // The limit counts bytes, not letters: 20 characters would need 40 bytes, and 17 of them fill
    // the 34 exactly.
    window.typeVersion(QString(20, QChar(0x4E2D)));  // 中: two bytes each in 936
    QCOMPARE(window.text(kVersionEdit), QString(17, QChar(0x4E2D)));
    std::vector<std::uint8_t> zhong;
    for (int i = 0; i < 17; ++i) {
        zhong.insert(zhong.end(), {0xD6, 0xD0});
    }
    QVERIFY(window.imageBytes(kVersionAt, 34) == zhong);
}

void CodePageTest::importAndChannelListFollowWithoutTouchingTheImage() {
    CodePageWindow window;
    window.loadImage(ImageSpec{.fontStart = 0x108 + 56 + 40 * 24});
    window.choose(QStringLiteral("1251"));
    const std::string sheet = kHeader + "#Экспресс,140,9750,10600,1,0,2,1\r\n" +
                              "Первый канал,11836,27500,H,101,102,103,0,0,1\r\n";
    window.services.choose(window.writeFile("channels.csv", {sheet.begin(), sheet.end()}));
    window.click(1005);
    window.click(1030);
    const QStringList cyrillic{QStringLiteral("Экспресс"), QStringLiteral("Первый канал")};
    QCOMPARE(window.shownNames(), cyrillic);
    // Taken after the list is open, so the comparisons below cover the change of page alone.
    const auto imported = window.wholeImage();

    // The same bytes read in another single-byte page: Э is stored as DD, which 1252 shows as Ý.
    // Going back to 1251 must restore the names, which works only if nothing was written in
    // between.
    window.choose(QStringLiteral("1252"));
    QCOMPARE(window.shownNames(),
             (QStringList{QStringLiteral("Ýêñïðåññ"), QStringLiteral("Ïåðâûé êàíàë")}));
    QVERIFY(window.wholeImage() == imported);
    window.choose(QStringLiteral("1251"));
    QCOMPARE(window.shownNames(), cyrillic);
    QVERIFY(window.wholeImage() == imported);
}

void CodePageTest::importSaysWhichNamesTheCodePageCannotHold_data() {
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<bool>("warned");
    QTest::newRow("Traditional Chinese chosen") << QStringLiteral("950") << true;
    QTest::newRow("Simplified Chinese chosen") << QStringLiteral("936") << false;
}

// The import's own message stays as it is; a second box names what 950 turned into "?".
void CodePageTest::importSaysWhichNamesTheCodePageCannotHold() {
    QFETCH(QString, codePage);
    QFETCH(bool, warned);
    CodePageWindow window;
    window.importIn(codePage, kSimplified);
    QVERIFY(!window.services.messages.empty());
    QCOMPARE(window.services.messages.front().text,
             QString::fromLatin1(messages::kDefaultProgramBuildSuccess));
    // With 936 every name fits, so the import's own message stands alone.
    QCOMPARE(window.services.messages.size(), warned ? 2u : 1u);
    if (warned) {
        const QString text = window.services.messages.back().text;
        for (const QString& part :
             {QStringLiteral("950"), QStringLiteral("“?凰??”"), QStringLiteral("“中央??台”"),
              QStringLiteral("“湖南??”"), QStringLiteral("936")}) {
            QVERIFY2(text.contains(part), qPrintable(text));
        }
        // Four names lose characters; the fourth is not listed.
        QVERIFY2(text.contains(u'4') && !text.contains(QStringLiteral("道")), qPrintable(text));
    }
}

void CodePageTest::pastedNamesTheCodePageCannotHoldAreNamed() {
    CodePageWindow window;
    window.importIn(QStringLiteral("1251"),
                    "#Экспресс,140,9750,10600,1,0,2,1\r\n"
                    "Первый канал,11836,27500,H,101,102,103,0,0,1\r\n");
    window.click(1030);
    ChannelListWindow* editor = window.dialog->channelListWindow();
    // Focus and key presses depend on the window being active, so the test waits for that before
    // it pastes.
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    // Row 1 is the first satellite; choosing it gives the pasted program a satellite to belong to.
    editor->satellites()->setCurrentIndex(editor->satellites()->model()->index(1, 0));
    // The import has already left messages, so the paste is judged by how many it adds.
    const std::size_t before = window.services.messages.size();
    QTableView* programs = editor->programs();
    programs->setCurrentIndex(programs->model()->index(0, 0));
    QApplication::clipboard()->setText(
        QStringLiteral("中文台\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\r\n"));
    programs->setFocus();
    QTest::keyClick(programs, Qt::Key_V, Qt::ControlModifier);
    QVERIFY2(window.services.messages.size() == before + 1, qPrintable(editor->status()->text()));
    const QString text = window.services.messages.back().text;
    QVERIFY2(text.contains(QStringLiteral("1251")) && text.contains(QStringLiteral("“???”")) &&
                 text.contains(QStringLiteral("936")),
             qPrintable(text));
}

// Names written in 1251, loaded while 936 is chosen: their bytes read as no text of 936.
void CodePageTest::loadingNamesNotValidInTheCodePageIsNamed() {
    CodePageWindow window;
    window.importIn(QStringLiteral("1251"),
                    "#Россия,140,9750,10600,1,0,2,1\r\n"
                    "Мир,11836,27500,H,101,102,103,0,0,1\r\n");
    const QString written = window.dir.file("russian.bin").c_str();
    window.services.choose(written);
    // Saves the image with its 1251 names, so that the load below reads them back from a file.
    window.click(1017);
    window.choose(QStringLiteral("936"));
    // Drops the messages of the import and the save, so that the last one comes from the load.
    window.services.messages.clear();
    window.services.choose(written);
    window.click(1001);
    QVERIFY(!window.services.messages.empty());
    const QString text = window.services.messages.back().text;
    // Both names break in 936, hence the 2. "Россия" ends in E8 FF, and FF cannot be a second
    // byte; "Мир" is CC E8 F0, where F0 opens a pair that nothing completes. U+FFFD stands for
    // such bytes.
    QVERIFY2(text.contains(QStringLiteral("936")) && text.contains(QStringLiteral("\uFFFD")) &&
                 text.contains(u'2'),
             qPrintable(text));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::CodePageTest)
#include "code_page_test.moc"
