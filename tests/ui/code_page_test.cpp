// SPDX-License-Identifier: GPL-3.0-or-later
// The code page beside the name-length check box: it is remembered, and the version edit, the
// import and the channel list follow it, while the image keeps its bytes.

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>

#include "support/window_fixture.h"
#include "ui/channel_list_window.h"

namespace bintool::ui::test {

class CodePageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAt936AndRemembersTheChoice();
    void versionEditShowsAndLimitsInTheChosenCodePage();
    void importAndChannelListFollowWithoutTouchingTheImage();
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
        const int index = list()->findText(number + u' ', Qt::MatchStartsWith);
        QVERIFY(index >= 0);
        list()->setCurrentIndex(index);
        Q_EMIT list()->activated(index);
    }
    QString chosen() const { return list()->currentText().section(u' ', 0, 0); }
    void typeVersion(const QString& text) {
        auto* edit = get<QLineEdit>(kVersionEdit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text) {  // what an input method delivers, one letter at a time
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(edit, &commit);
        }
        QTest::keyClick(edit, Qt::Key_Tab);  // the edit commits as it loses the focus
    }
    std::vector<std::uint8_t> wholeImage() const { return imageBytes(0, 0x60000); }
    // The satellites' names, then those of the programs shown beside the first satellite.
    QStringList shownNames() const {
        QStringList names;
        const ChannelListWindow* window = dialog->channelListWindow();
        for (const QTableView* table : {window->satellites(), window->programs()}) {
            const QAbstractItemModel* model = table->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (!table->isRowHidden(row)) {
                    names << model->index(row, 0).data().toString();
                }
            }
        }
        return names;
    }
};

}  // namespace

void CodePageTest::startsAt936AndRemembersTheChoice() {
    CodePageWindow window;
    QCOMPARE(window.chosen(), QStringLiteral("936"));
    QCOMPARE(window.list()->count(), 14);
    QVERIFY(window.list()->isEnabled());  // a choice to make before any image is loaded
    window.choose(QStringLiteral("1251"));
    {
        const CBinToolDlg again(window.services);
        QCOMPARE(control<QComboBox>(again, kCodePageList)->currentText(),
                 QStringLiteral("1251 西里尔文"));
    }
    QSettings().setValue(QStringLiteral("names/codePage"), QStringLiteral("437"));
    const CBinToolDlg unknown(window.services);
    QCOMPARE(control<QComboBox>(unknown, kCodePageList)->currentIndex(), 0);  // back to 936
}

void CodePageTest::versionEditShowsAndLimitsInTheChosenCodePage() {
    CodePageWindow window;
    window.loadImage(ImageSpec{.softwareVersion = "\xC2\xE5\xF0\xF1\xE8\xFF 2"});  // 1251
    const auto loaded = window.wholeImage();
    QVERIFY(window.text(kVersionEdit) != QStringLiteral("Версия 2"));
    window.choose(QStringLiteral("1251"));
    QCOMPARE(window.text(kVersionEdit), QStringLiteral("Версия 2"));
    QVERIFY(window.wholeImage() == loaded);

    window.click(1007);
    window.click(1009);
    window.typeVersion(QString(35, QChar(0x0436)));  // ж: one byte each in 1251
    QCOMPARE(window.text(kVersionEdit), QString(34, QChar(0x0436)));
    QVERIFY(window.imageBytes(kVersionAt, 34) == std::vector<std::uint8_t>(34, 0xE6));

    window.choose(QStringLiteral("936"));  // the same bytes, read as 17 Chinese characters
    QCOMPARE(window.text(kVersionEdit).size(), 17);
    QVERIFY(window.imageBytes(kVersionAt, 34) == std::vector<std::uint8_t>(34, 0xE6));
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
    const auto imported = window.wholeImage();

    window.choose(QStringLiteral("1252"));
    QCOMPARE(window.shownNames(),
             (QStringList{QStringLiteral("Ýêñïðåññ"), QStringLiteral("Ïåðâûé êàíàë")}));
    QVERIFY(window.wholeImage() == imported);
    window.choose(QStringLiteral("1251"));
    QCOMPARE(window.shownNames(), cyrillic);
    QVERIFY(window.wholeImage() == imported);
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::CodePageTest)
#include "code_page_test.moc"
