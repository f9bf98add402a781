// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel: its three states, the transitions between them and what each control
// writes into the settings block.

#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "support/window_fixture.h"
#include "text/messages.h"

namespace bintool::ui::test {

using namespace bintool::test;  // block offsets
using Bytes = std::vector<std::uint8_t>;

// Works the settings panel through its own controls and reads back both the widgets and the bytes
// of the settings block in the image. 1007 switches the panel on, 1008 selects the default
// configuration and 1009 the custom one. Values live in three places that the tests keep apart:
// what the widgets show, what the block holds and what the document has saved as custom settings.
// The lists and the trackbar write to the block at once, whereas the version text waits until the
// edit loses the focus or Enter is pressed.
class SettingsPanelTest : public QObject {
    Q_OBJECT

private slots:
    void panelOnAppliesTheDefaults();
    void customConfigurationEnablesTheGroup();
    void listsWriteTheirByte_data();
    void listsWriteTheirByte();
    void volumeFollowsTheTrackbar_data();
    void volumeFollowsTheTrackbar();
    void customDefaultCustom();
    void defaultAgainAdoptsTheShownValues_data();
    void defaultAgainAdoptsTheShownValues();
    void panelOffInCustomKeepsTheBlock();
    void customAgainReturnsToTheSavedVolume();
    void versionCommitsOnFocusLoss_data();
    void versionCommitsOnFocusLoss();
    void versionCommitsOnEnter_data();
    void versionCommitsOnEnter();
    void valuesOutsideTheListsSelectNothing();
    void reloadInCustomStaysCustom();
    void panelBeforeAnyImageAsksForOne();
};

namespace {

constexpr std::uint32_t kVersionField = kBlockVersion;

// Builds the expected 34-byte field, padded with zeros: "V9" becomes two characters and 32 zeros.
// A longer text is cut at 34, and one of exactly 34 leaves no zero at the end. The std::min keeps
// the copy inside the vector.
Bytes versionField(const std::string& bytes8bit) {
    Bytes field(34, 0);
    std::copy_n(bytes8bit.begin(), std::min<std::size_t>(34, bytes8bit.size()), field.begin());
    return field;
}

// A window with an image already loaded, since without one the panel can't be switched on.
class Panel : public WindowFixture {
public:
    Panel() { loadImage(); }
    // The order matters: 1009 is disabled until 1007 has switched the panel on.
    void custom() {
        click(1007);
        click(1009);
    }
    // kBlockVersion counts from the start of the settings block, which lies at 0x108 in the image,
    // so the two are added.
    Bytes blockVersion() const { return imageBytes(0x108 + kVersionField, 34); }
    // Types one character at a time, so that the edit's own limit applies to each as it does for a
    // user. The old text is selected first and gives way to the first character; an empty text
    // types nothing and leaves the selection standing. Sending single QChars means that a
    // character outside the basic plane would arrive as two halves.
    void typeVersion(const QString& text) {
        auto* edit = get<QLineEdit>(1006);
        edit->setFocus();
        edit->selectAll();
        for (const QChar c : text) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(edit, c.toLatin1());
            } else {  // what an input method delivers for a Chinese character
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QApplication::sendEvent(edit, &commit);
            }
        }
    }
    // The custom settings as the document has saved them, which can differ from both the widgets
    // and the block while the user is still making changes.
    const SettingsValues& customValues() const {
        return dialog->document().settings().customSettings();
    }
    QSlider* slider() const { return get<QSlider>(1014); }
    QString listText(int id) const { return get<QComboBox>(id)->currentText(); }
    // 1017 isn't part of this group and is checked on its own, because it stays enabled when the
    // panel is switched off in custom. A failure names the control and returns from this helper
    // alone; the calling test goes on.
    void groupEnabled(bool on) const {
        for (const int id : {1006, 1011, 1012, 1013, 1014, 1015}) {
            QVERIFY2(enabled(id) == on, qPrintable(QString::number(id)));
        }
    }
};

}  // namespace

// Switching on selects 1008 by itself. The bytes are list positions: TV 1 is Pal and OSD 2 is 60%.
void SettingsPanelTest::panelOnAppliesTheDefaults() {
    Panel panel;
    panel.click(1007);
    QVERIFY(panel.checked(1007));
    QVERIFY(panel.enabled(1008) && panel.checked(1008));
    QVERIFY(panel.enabled(1009) && !panel.checked(1009));
    panel.groupEnabled(false);
    QVERIFY(!panel.enabled(1017));
    QCOMPARE(panel.blockByte(kBlockTv), 1);
    QCOMPARE(panel.blockByte(kBlockOsd), 2);
    QCOMPARE(panel.blockByte(kBlockVolume), 10);
    QCOMPARE(panel.blockVersion(), versionField("V2.1.7"));
}

void SettingsPanelTest::customConfigurationEnablesTheGroup() {
    Panel panel;
    const Bytes before = panel.imageBytes(0, 0x60000);
    panel.custom();
    QVERIFY(panel.checked(1009) && !panel.checked(1008));
    panel.groupEnabled(true);
    QVERIFY(panel.enabled(1017));
    QCOMPARE(panel.listText(1012), QStringLiteral("Pal"));
    // Switching on does write the defaults and choosing custom does write the volume, but both
    // equal what this image was loaded with, so the compared range has to stay the same byte for
    // byte.
    QCOMPARE(panel.imageBytes(0, 0x60000), before);
}

// One key press moves a list by one entry, and the byte is the position in that list: from Pal at
// 1, Down gives 2 and Up gives 0. The language starts at 0 and so has a row for Down alone.
void SettingsPanelTest::listsWriteTheirByte_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    // Loaded: language 0 of [English, Chinese], TV Pal, OSD 60%.
    QTest::newRow("language: Chinese")
        << 1011 << int(Qt::Key_Down) << int(kBlockMenu) << 1 << "Chinese";
    QTest::newRow("TV: Ntsc") << 1012 << int(Qt::Key_Down) << int(kBlockTv) << 2 << "Ntsc";
    QTest::newRow("TV: Auto") << 1012 << int(Qt::Key_Up) << int(kBlockTv) << 0 << "Auto";
    QTest::newRow("OSD: 90%") << 1013 << int(Qt::Key_Down) << int(kBlockOsd) << 3 << "90%";
    QTest::newRow("OSD: 30%") << 1013 << int(Qt::Key_Up) << int(kBlockOsd) << 1 << "30%";
}

void SettingsPanelTest::listsWriteTheirByte() {
    QFETCH(int, list);
    QFETCH(int, key);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(QString, shown);
    Panel panel;
    panel.custom();
    // A key press takes the route of a user's choice. The byte is checked with no change of focus
    // in between, so the list has to write at once.
    QTest::keyClick(panel.get<QComboBox>(list), Qt::Key(key));
    QCOMPARE(panel.listText(list), shown);
    QCOMPARE(int(panel.blockByte(std::uint32_t(field))), value);
}

// The volume starts at 10, so one step gives 11 or 9; End and Home show the range, 0 to 36.
void SettingsPanelTest::volumeFollowsTheTrackbar_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("right") << int(Qt::Key_Right) << 11;
    QTest::newRow("left") << int(Qt::Key_Left) << 9;
    QTest::newRow("end") << int(Qt::Key_End) << 36;
    QTest::newRow("home") << int(Qt::Key_Home) << 0;
}

void SettingsPanelTest::volumeFollowsTheTrackbar() {
    QFETCH(int, key);
    QFETCH(int, position);
    Panel panel;
    panel.custom();
    QTest::keyClick(panel.slider(), Qt::Key(key));
    QCOMPARE(panel.slider()->value(), position);
    QCOMPARE(int(panel.blockByte(kBlockVolume)), position);
    QCOMPARE(panel.text(1015), QString::number(position));
    QCOMPARE(panel.customValues().volume, 10);  // taken from the trackbar only on saving
}

// Follows custom values through a stay in the default configuration: Ntsc, volume 20 and a new
// version text are saved on leaving, covered by the defaults in widgets and block, and shown again
// on return.
void SettingsPanelTest::customDefaultCustom() {
    Panel panel;
    panel.custom();
    QTest::keyClick(panel.get<QComboBox>(1012), Qt::Key_Down);  // Ntsc
    panel.slider()->setValue(20);
    panel.typeVersion(QStringLiteral("V9 定制"));
    // If the switch came before the loss of focus, the defaults would replace the typed text
    // before it had been saved.
    panel.click(1008);  // the version edit loses the focus first

    QVERIFY(panel.checked(1008));
    panel.groupEnabled(false);
    QVERIFY(!panel.enabled(1017));
    QCOMPARE(panel.listText(1012), QStringLiteral("Pal"));
    QCOMPARE(panel.slider()->value(), 10);
    QCOMPARE(panel.text(1015), QStringLiteral("10"));
    QCOMPARE(panel.text(1006), QStringLiteral("V2.1.7"));
    QCOMPARE(panel.blockByte(kBlockTv), 1);
    QCOMPARE(panel.blockByte(kBlockVolume), 10);
    QCOMPARE(panel.blockVersion(), versionField("V2.1.7"));

    // From here on widgets and block disagree on purpose: the list shows Ntsc, which is 2, while
    // the TV byte is still the 1 that the defaults wrote.
    panel.click(1009);
    QCOMPARE(panel.listText(1012), QStringLiteral("Ntsc"));
    QCOMPARE(panel.slider()->value(), 20);
    QCOMPARE(panel.text(1006), QStringLiteral("V9 定制"));
    // Only the volume follows at once; the rest waits for the user.
    QCOMPARE(panel.blockByte(kBlockVolume), 20);
    QCOMPARE(panel.blockByte(kBlockTv), 1);
    QCOMPARE(panel.blockVersion(), versionField("V2.1.7"));
    // Taking the focus and giving it up again is enough to commit the text, with no typing in
    // between.
    panel.get<QLineEdit>(1006)->setFocus();
    panel.get<QComboBox>(1011)->setFocus();
    // In code page 936 the two Chinese characters take two bytes each, so the text fills 3 + 4 = 7
    // bytes of the field.
    QCOMPARE(panel.blockVersion(), versionField("V9 \xB6\xA8\xD6\xC6"));
}

void SettingsPanelTest::defaultAgainAdoptsTheShownValues_data() {
    QTest::addColumn<bool>("viaPanelSwitch");
    QTest::newRow("1008 clicked again") << false;
    QTest::newRow("panel off and on") << true;
}

// The first click on 1008 saves 90%, 20 and "V9" as custom and shows the defaults. Choosing the
// default once more saves the volume and text shown by then, 10 and "V2.1.7", over them, whichever
// of the two ways is taken.
void SettingsPanelTest::defaultAgainAdoptsTheShownValues() {
    QFETCH(bool, viaPanelSwitch);
    Panel panel;
    panel.custom();
    QTest::keyClick(panel.get<QComboBox>(1013), Qt::Key_Down);  // 90%
    panel.slider()->setValue(20);
    panel.typeVersion(QStringLiteral("V9"));
    // Leaves the custom configuration for the first time; the branches below then start from the
    // default one.
    panel.click(1008);
    if (viaPanelSwitch) {
        panel.click(1007);
        panel.click(1007);
    } else {
        panel.click(1008);
    }
    panel.click(1009);
    // The default volume and text now shown became the custom ones; the lists survive.
    QCOMPARE(panel.slider()->value(), 10);
    QCOMPARE(panel.text(1006), QStringLiteral("V2.1.7"));
    QCOMPARE(panel.listText(1013), QStringLiteral("90%"));
}

// Switching off greys the controls but undoes nothing: 1009 stays checked although it is disabled,
// and the block keeps the TV byte 2 for Ntsc.
void SettingsPanelTest::panelOffInCustomKeepsTheBlock() {
    Panel panel;
    panel.custom();
    QTest::keyClick(panel.get<QComboBox>(1012), Qt::Key_Down);  // Ntsc
    panel.click(1007);
    QVERIFY(!panel.checked(1007));
    panel.groupEnabled(false);
    QVERIFY(!panel.enabled(1008) && !panel.enabled(1009));
    QVERIFY(panel.checked(1009));
    QVERIFY(panel.enabled(1017));
    QCOMPARE(panel.blockByte(kBlockTv), 2);

    panel.click(1007);  // on again: always the defaults
    QVERIFY(panel.checked(1008));
    QCOMPARE(panel.blockByte(kBlockTv), 1);
    QVERIFY(!panel.enabled(1017));
}

// Clicking 1009 while custom is already selected reloads the saved volume. The 20 had reached the
// slider and the block but not the saved settings, so all three return to 10.
void SettingsPanelTest::customAgainReturnsToTheSavedVolume() {
    Panel panel;
    panel.custom();
    panel.slider()->setValue(20);
    QCOMPARE(panel.blockByte(kBlockVolume), 20);
    panel.click(1009);
    QCOMPARE(panel.slider()->value(), 10);
    QCOMPARE(panel.blockByte(kBlockVolume), 10);
    QCOMPARE(panel.text(1015), QStringLiteral("10"));
}

void SettingsPanelTest::versionCommitsOnFocusLoss_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("short") << "V3.0"
                           << "V3.0" << QByteArray("V3.0");
    QTest::newRow("code page 936") << "新版本 V3"
                                   << "新版本 V3" << QByteArray("\xD0\xC2\xB0\xE6\xB1\xBE V3");
    QTest::newRow("34 characters") << QString(34, u'x') << QString(34, u'x') << QByteArray(34, 'x');
    QTest::newRow("40 characters cut to 34")
        << QString(40, u'y') << QString(34, u'y') << QByteArray(34, 'y');
    QTest::newRow("empty") << ""
                           << "" << QByteArray();
    // The edit keeps what the 34-byte field stores, never half a character.
    const QString zhong(u'中');
    // Two bytes in code page 936, so the limit of 34 bytes is reached after 17 of these
    // characters.
    const QByteArray zhong936("\xD6\xD0");
    QTest::newRow("20 Chinese characters keep 17")
        << zhong.repeated(20) << zhong.repeated(17) << zhong936.repeated(17);
    // After 33 single bytes the double-byte character would need bytes 34 and 35 and is refused
    // whole. The b typed after it takes one byte and still fits.
    QTest::newRow("no room for a double-byte character after 33 bytes")
        << QString(33, u'a') + zhong + u'b' << QString(33, u'a') + u'b'
        << QByteArray(33, 'a') + 'b';
    // The edit keeps the character itself, while the field stores a question mark of one byte.
    // That makes 34, so the Chinese character typed next finds no room.
    QTest::newRow("a character code page 936 lacks counts as its ?")
        << QString(33, u'a') + QChar(0x0E01) + zhong << QString(33, u'a') + QChar(0x0E01)
        << QByteArray(33, 'a') + '?';
}

void SettingsPanelTest::versionCommitsOnFocusLoss() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QByteArray, stored);
    Panel panel;
    panel.custom();
    panel.typeVersion(typed);
    if (typed.isEmpty()) {
        // typeVersion() has selected the old text but had nothing to type over it, so Delete has
        // to remove it.
        QTest::keyClick(panel.get<QLineEdit>(1006), Qt::Key_Delete);
    }
    QCOMPARE(panel.text(1006), kept);
    QCOMPARE(panel.blockVersion(), versionField("V2.1.7"));  // typing alone changes nothing
    // Tab moves the focus on, and that commits the text. The check after it makes sure that the
    // focus really left, since otherwise a missing commit would be blamed on the wrong step.
    QTest::keyClick(panel.get<QLineEdit>(1006), Qt::Key_Tab);
    QVERIFY(!panel.get<QLineEdit>(1006)->hasFocus());
    QCOMPARE(panel.blockVersion(), versionField(stored.toStdString()));
    QCOMPARE(panel.blockByte(kBlockLanguages), 1);  // the field does not run on
    // The same commit also saves the text in the custom settings, so block and saved value have to
    // agree, here including the cut and the replaced character.
    QCOMPARE(
        panel.customValues().softwareVersion,
        encodeSoftwareVersion(std::string_view(stored.constData(), stored.size()), CodePage{}));
}

// Qt reports the two keys under different codes, and the one on the keypad carries a modifier as
// well, so handling one doesn't cover the other.
void SettingsPanelTest::versionCommitsOnEnter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Enter takes the text while the edit keeps the focus, from either key that gives it.
void SettingsPanelTest::versionCommitsOnEnter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Panel panel;
    panel.custom();
    panel.typeVersion(QStringLiteral("V9"));
    QCOMPARE(panel.blockVersion(), versionField("V2.1.7"));
    auto* edit = panel.get<QLineEdit>(1006);
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // With the focus still in the edit, the commit checked next can't have come from a loss of
    // focus.
    QVERIFY(edit->hasFocus());
    QCOMPARE(panel.blockVersion(), versionField("V9"));
    // In a QDialog, Enter can also press the default button; the window must not close because of
    // it.
    QVERIFY(panel.dialog->isVisible());
}

// TV 5, language 2 and OSD 9 have no entry in their lists, so nothing is selected and the index is
// -1.
void SettingsPanelTest::valuesOutsideTheListsSelectNothing() {
    WindowFixture window;
    window.loadImage(ImageSpec{.tvMode = 5, .menuLanguage = 2, .osdTransparency = 9});
    for (const int list : {1011, 1012, 1013}) {
        QCOMPARE(window.get<QComboBox>(list)->currentIndex(), -1);
    }
    window.click(1007);
    window.click(1009);
    // Neither switching on nor choosing custom may write an empty selection over the byte, so the
    // block still holds the loaded values.
    QCOMPARE(window.blockByte(kBlockTv), 5);
    QCOMPARE(window.blockByte(kBlockOsd), 9);
    QCOMPARE(window.blockByte(kBlockMenu), 2);
}

// Loading another image in custom keeps both switches as they are and takes over its values: TV
// mode 2 shows as Ntsc, and the volume goes from 10 to 20.
void SettingsPanelTest::reloadInCustomStaysCustom() {
    Panel panel;
    panel.custom();
    panel.loadImage(ImageSpec{.tvMode = 2, .volume = 20, .softwareVersion = "B2"}, "second.bin");
    QVERIFY(panel.checked(1007) && panel.checked(1009));
    panel.groupEnabled(true);
    QCOMPARE(panel.listText(1012), QStringLiteral("Ntsc"));
    QCOMPARE(panel.slider()->value(), 20);
    QCOMPARE(panel.text(1006), QStringLiteral("B2"));
    QCOMPARE(panel.blockByte(kBlockVolume), 20);
}

void SettingsPanelTest::panelBeforeAnyImageAsksForOne() {
    WindowFixture window;
    window.get<QWidget>(1007)->setEnabled(true);  // a state the normal flow never reaches
    window.click(1007);
    // Exactly one message, checked before front() is read, so that a second box for the same click
    // would fail here.
    QCOMPARE(window.services.messages.size(), std::size_t{1});
    const MessageBoxContent& box = window.services.messages.front();
    QCOMPARE(box.caption, QStringLiteral("velmor-bintool"));
    QCOMPARE(box.text, QStringLiteral("Please select a file(*.bin) first!"));
    QCOMPARE(box.icon, QMessageBox::Warning);
    // The click had checked the box, so the refusal has to uncheck it again, with both
    // configurations still disabled.
    QVERIFY(!window.checked(1007));
    QVERIFY(!window.enabled(1008) && !window.enabled(1009));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::SettingsPanelTest)
#include "settings_panel_test.moc"
