// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in one language at a time: which language the system asks for, the English
// translation's completeness, and every window's texts once translated.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

#include "support/channel_list_fixture.h"
#include "support/window_words.h"
#include "ui/about_dlg.h"
#include "ui/file_dialogs.h"
#include "ui/flash_map_widget.h"
#include "ui/rejected_cells_dlg.h"
#include "ui/window_language.h"

namespace bintool::ui::test {
namespace {

// Checks the windows' texts in Chinese and in English. Helpers gather the texts of menus, item
// models and widgets into one list, which the tests scan for Chinese characters or stray English
// words, or compare with the dialog template. Tests that build windows create a WindowTranslations
// first and keep it until they end, so that the texts are made in that language. The refusal cases
// serve two tests: one runs them in a row in a single editor, the other gives each a new window in
// either language. Further tests cover the choice of language and the translation file itself.
void addMenuTexts(const QList<QAction*>& actions, QStringList& texts) {
    for (const QAction* action : actions) {
        texts << action->text() << action->toolTip();
        if (action->menu() != nullptr) {
            addMenuTexts(action->menu()->actions(), texts);
        }
    }
}

// Headers are read even when the model has no rows. A cell without a tool tip adds an empty text,
// which textsOf() removes at the end.
void addModelTexts(const QAbstractItemModel& model, QStringList& texts) {
    for (int column = 0; column < model.columnCount(); ++column) {
        texts << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(); ++row) {
            texts << model.index(row, column).data().toString()
                  << model.index(row, column).data(Qt::ToolTipRole).toString();
        }
    }
}

// Left skips the widgets' own tips and those of the flash map's regions; the tool tips of menu
// actions are gathered either way.
enum class Tips { Left, Included };

// Every text a user can see in a window, menus included.
QStringList textsOf(const QWidget& window, Tips tips = Tips::Included) {
    // The title goes in first, and tests that leave it out drop the first entry. That works as
    // long as the title is not empty, since empty texts are removed below.
    QStringList texts{window.windowTitle()};
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (tips == Tips::Included) {
            texts << w->toolTip() << w->statusTip() << w->whatsThis();
        }
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            texts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            texts << button->text();
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            texts << frame->title();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            texts << edit->placeholderText();
        } else if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            // Every entry counts, not only the one on display.
            for (int i = 0; i < list->count(); ++i) {
                texts << list->itemText(i);
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            // The header views of a table are item views on the same model, so its texts can come
            // in more than once. That does no harm to a scan for forbidden texts.
            addModelTexts(*view->model(), texts);
        } else if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            addMenuTexts(bar->actions(), texts);
        } else if (const auto* map = qobject_cast<const FlashMapWidget*>(w);
                   map != nullptr && tips == Tips::Included) {
            // Region tips are looked up by position, so each region is probed at its centre.
            for (std::size_t i = 0; i < map->map().regions.size(); ++i) {
                texts << map->toolTipAt(map->regionRect(i).center());
            }
        }
        // Actions attached to a widget, such as context menu entries, are not child widgets and
        // would be missed by the search above.
        addMenuTexts(w->actions(), texts);
    }
    // Widgets without a text or tip leave empty strings, which would upset the comparison with the
    // template's list.
    texts.removeAll(QString());
    return texts;
}

QStringList chineseAmong(const QStringList& texts) {
    QStringList chinese;
    for (const QString& text : texts) {
        if (holdsChinese(text)) {
            chinese << text;
        }
    }
    return chinese;
}

// A sheet whose names are Chinese, so that every English word the editor shows is ours.
const std::string kChineseSheet =
    "#亚太,1340,5150,5750,0,0,0,0\r\n中央一台,3840,27500,H,"
    "101,102,103,0,0,1\r\n#中星,1155,5150,5750,0,0,0,0\r\n"
    "湖南卫视,3880,27500,V,201,202,203,0,0,0\r\n";

// One editor refusal after another, each as a user brings it about.
struct RefusalCase {
    const char* name;
    // Brings about the refusal in an open editor. The outcome is read from the editor's status
    // text, so nothing is returned.
    std::function<void(ChannelListWindow&)> act;
    const char* chinese;
    const char* english;
};

// Sets the value through the model with the edit role, so a case needs no focus or key presses.
// The cases ignore the returned flag and are judged by the status text.
bool typeInto(QAbstractItemModel& model, int row, int column, const QString& text) {
    return model.setData(model.index(row, column), text, Qt::EditRole);
}

// The cases expect kChineseSheet to be imported and row 1 of the satellite table, its first
// satellite, to be shown, so that program row 0 exists. As they also run one after another in the
// same editor, a new case must not rely on a fresh window or spoil the list for the next.
const RefusalCase kRefusals[] = {
    {"frequency out of range",
     [](ChannelListWindow& l) { typeInto(*l.programModel(), 0, ProgramModel::Fre, "99999"); },
     "频率 (MHz)：3000 至 13450", "Frequency (MHz): 3000 to 13450"},
    {"not a number",
     [](ChannelListWindow& l) { typeInto(*l.programModel(), 0, ProgramModel::SymbolRate, "fast"); },
     "符号率 (kS/s)：1 至 45000", "Symbol rate (kS/s): 1 to 45000"},
    {"polarisation",
     [](ChannelListWindow& l) { typeInto(*l.programModel(), 0, ProgramModel::Polar, "X"); },
     "极化：H 或 V", "Polarisation: H or V"},
    {"LNB frequency",
     [](ChannelListWindow& l) {
         // 9999 lies between the accepted 9750 and 10600, which shows that the field takes listed
         // values and not a range.
         typeInto(*l.satellites()->model(), 1, SatelliteModel::LocalFre1, "9999");
     },
     "本振1 (MHz)：5150、5750、9750、10600、10750 或 11300",
     "LNB 1 (MHz): 5150, 5750, 9750, 10600, 10750 or 11300"},
    {"name too long",
     [](ChannelListWindow& l) {
         // Thirteen letters of one byte each, one byte over the limit of 12.
         typeInto(*l.programModel(), 0, ProgramModel::Name, "ABCDEFGHIJKLM");
     },
     "节目：在代码页 936 中最多 12 字节", "Program: at most 12 bytes in code page 936"},
    {"no program selected",
     [](ChannelListWindow& l) {
         // Cleared here so that the case does not depend on what was selected before.
         l.programs()->clearSelection();
         l.DuplicateRows();
     },
     "没有选中节目。", "No program is selected."},
    {"satellite row among pasted programs",
     [](ChannelListWindow& l) {
         // The first line is a complete program row of ten fields, so the refusal must come from
         // the second; the message counts lines from 1.
         QApplication::clipboard()->setText(
             QStringLiteral("P\t11836\t27500\tH\t1\t2\t3\t0\t0\t0\n#Astra\t192\n"));
         l.PasteRows();
     },
     "第 2 行是卫星行；只能粘贴节目行。",
     "Line 2 is a satellite row; only program rows can be pasted."},
};

// Sorted, because a translation may change the order: "%2 of %1" and "%1: %2" both give %1, %2.
// Repeats are kept, so a marker used twice in the source must appear twice in the translation.
QStringList placeholders(const QString& text) {
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    for (const auto& match : marker.globalMatch(text)) {
        found << match.captured();
    }
    found.sort();
    return found;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data runs before its namesake and
// fills the table whose rows the test is then called with, one at a time.
class TranslationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void languageFollowsTheSystem_data();
    void languageFollowsTheSystem();
    void languageNamesOnTheCommandLine();
    void everyTextHasAFinishedEnglishTranslation();
    void englishWindowsHoldNoChinese();
    void chineseWindowShowsTheTemplatesTexts();
    void chineseEditorShowsNoEnglishOfOurs();
    void refusalsInTheWindowsLanguage_data();
    void refusalsInTheWindowsLanguage();
    void qtsOwnButtonsFollowTheLanguage_data();
    void qtsOwnButtonsFollowTheLanguage();
    void anUnknownLanguageIsRefused();
};

void TranslationTest::languageFollowsTheSystem_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh_CN") << QLocale(QStringLiteral("zh_CN")) << true;
    QTest::newRow("zh_TW") << QLocale(QStringLiteral("zh_TW")) << true;
    QTest::newRow("zh_SG") << QLocale(QStringLiteral("zh_SG")) << true;
    // The C locale names no language, and Chinese is expected for it.
    QTest::newRow("C") << QLocale::c() << true;
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US")) << false;
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB")) << false;
    QTest::newRow("de_DE") << QLocale(QStringLiteral("de_DE")) << false;
    // Japanese is also written with Han characters, yet it gets English like the other foreign
    // languages.
    QTest::newRow("ja_JP") << QLocale(QStringLiteral("ja_JP")) << false;
    QTest::newRow("ru_RU") << QLocale(QStringLiteral("ru_RU")) << false;
}

void TranslationTest::languageFollowsTheSystem() {
    QFETCH(QLocale, locale);
    QFETCH(bool, chinese);
    QCOMPARE(languageOf(locale) == WindowLanguage::Chinese, chinese);
}

void TranslationTest::languageNamesOnTheCommandLine() {
    QCOMPARE(languageNamed(QStringLiteral("zh")), std::optional(WindowLanguage::Chinese));
    QCOMPARE(languageNamed(QStringLiteral("en")), std::optional(WindowLanguage::English));
    // Names must match exactly: upper case, a trailing blank or a full locale name such as zh_CN
    // gives no language.
    for (const char* other : {"", "ZH", "fr", "english", "zh_CN", "en "}) {
        QVERIFY2(!languageNamed(QString::fromLatin1(other)), other);
    }
}

// A text Linguist leaves unfinished would show in Chinese; a lost "%1" would drop a file name.
void TranslationTest::everyTextHasAFinishedEnglishTranslation() {
    QFile file(QStringLiteral(BINTOOL_ENGLISH_TS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader ts(&file);
    int messages = 0;
    QString source;
    QStringList forms;
    bool numerus = false;
    bool finished = false;
    // The reader moves through the file once. The start tags of a message fill the variables
    // above, and its end tag checks them, when source and translation are both known.
    while (!ts.atEnd()) {
        ts.readNext();
        if (ts.isStartElement() && ts.name() == QLatin1String("message")) {
            ++messages;
            numerus = ts.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Without this the forms of the previous message would be counted again. It also
            // catches a message with no translation element: finished would still hold the old
            // value, but the number of forms would be 0.
            forms.clear();
        } else if (ts.isStartElement() && ts.name() == QLatin1String("source")) {
            source = ts.readElementText();
        } else if (ts.isStartElement() && ts.name() == QLatin1String("translation")) {
            // Linguist marks open or outdated entries with a type attribute, so whatever its
            // value, its presence means not finished.
            finished = ts.attributes().value(QLatin1String("type")).isEmpty();
            // The translation of a plural message holds numerusform elements, and
            // readElementText() raises an error on child elements. Those texts are therefore read
            // when the forms themselves come up.
            if (!numerus) {
                forms << ts.readElementText();
            }
        } else if (ts.isStartElement() && ts.name() == QLatin1String("numerusform")) {
            forms << ts.readElementText();
        } else if (ts.isEndElement() && ts.name() == QLatin1String("message")) {
            QVERIFY2(finished, qPrintable(source));
            // English has two plural forms, one for 1 and one for other numbers; a plain message
            // has a single text.
            QVERIFY2(forms.size() == (numerus ? 2 : 1), qPrintable(source));
            for (const QString& form : forms) {
                QVERIFY2(!form.trimmed().isEmpty(), qPrintable(source));
                QVERIFY2(!holdsChinese(form), qPrintable(form));
                // Checked for each form, so the singular has to keep its %n as well.
                QCOMPARE(placeholders(form), placeholders(source));
            }
        }
    }
    // The loop also ends at a syntax error, which would leave the rest of the file unchecked.
    QVERIFY2(!ts.hasError(), qPrintable(ts.errorString()));
    // A file without messages would pass every check in the loop.
    QVERIFY(messages > 0);
}

void TranslationTest::englishWindowsHoldNoChinese() {
    const WindowTranslations english(WindowLanguage::English);
    ListWindow window;
    // The sheet's names are Latin, so Chinese found later cannot come from the imported data.
    window.import(kAstra + program("One") + kHotBird + program("Two"));
    QVERIFY(window.services.messages.size() == 1);  // the import's success
    ChannelListWindow* list = window.open();
    QVERIFY(list != nullptr);
    CAboutDlg about;
    RejectedCellsDlg rejected(nullptr);
    rejected.showCells(QStringLiteral("channels.xls"), QStringLiteral("/lists/Error.log"),
                       {RejectedCell{3, 'B', "Fre", "x", CellError::ProgramFre}});
    // textsOf() does not ask whether a widget is visible, so the texts can still be gathered after
    // hiding.
    rejected.hide();
    QMenu menu;
    window.dialog->addSystemMenuItems(menu);

    QStringList texts = textsOf(*window.dialog) + textsOf(*list) + textsOf(about) +
                        textsOf(rejected) + textsOf(menu);
    // The dialogs are built but not run, and only their file type filters are read.
    for (const FileDialogSetup* setup : {&kSourceImageDialog, &kOutputImageDialog, &kLogoFileDialog,
                                         &kFontFileDialog, &kWorkbookDialog, &kChannelExportDialog,
                                         &kMigrationSourceDialog, &kChannelSourceDialog}) {
        texts << makeFileDialog(*setup, nullptr)->nameFilters();
    }
    QStringList enigma2Texts;
    // The texts are read inside the callback, while the dialog is open; reject() then closes it as
    // a user cancelling would.
    window.services.onModal = [&](QDialog& dialog) {
        enigma2Texts = textsOf(dialog);
        dialog.reject();
    };
    window.services.answer(QMessageBox::Discard);  // replaces the list no file holds
    window.dialog->ImportChannelListFrom(QStringLiteral(BINTOOL_FIXTURES_DIR "/enigma2/settings4"));
    // If the dialog had not come up, there would be no texts and the search for Chinese would pass
    // without having looked at it.
    QVERIFY(!enigma2Texts.isEmpty());
    texts << enigma2Texts;
    // The question before it, and what the import's message adds below its classic text.
    texts << window.services.questions.back()
          << window.services.asked.back().captions.front().second
          << window.services.messages.front().informative;
    QStringList migrationTexts;
    window.services.onModal = [&](QDialog& dialog) {
        migrationTexts = textsOf(dialog);
        dialog.reject();
    };
    // The loaded image's own file serves as the source, so no second image has to be written.
    window.dialog->MigrateFromImage(
        QString::fromStdString(window.dialog->document().image().sourcePath()));
    QVERIFY(!migrationTexts.isEmpty());
    texts << migrationTexts;

    QCOMPARE(chineseAmong(texts), QStringList());
    // An incomplete collection would hold no Chinese either, so a few known English texts must be
    // present. The counts come from the sheet: Astra and Hot Bird with one program each. The last
    // text is a tip of the flash map.
    QVERIFY(texts.contains(QStringLiteral("Source bin:")));
    QVERIFY(texts.contains(QStringLiteral("2 satellites / 2 programs")));
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith(QStringLiteral("Channel database\noffset 0x"));
    }));
}

// The Chinese window is the one the templates describe, byte for byte, whatever Qt translates.
void TranslationTest::chineseWindowShowsTheTemplatesTexts() {
    const WindowTranslations chinese(WindowLanguage::Chinese);
    WindowFixture window;
    QStringList expected;
    for (const TemplateControl& control : kMainDialogTemplate.controls) {
        expected << toQString(control.text);
        for (const std::string_view item : control.items) {
            expected << toQString(item);
        }
    }
    expected.removeAll(QString());
    // The expected list is made of control texts and list items only, so tips would be surplus
    // here.
    QStringList shown = textsOf(*window.dialog, Tips::Left);
    shown.removeFirst();  // the title, below
    // Child widgets need not come in the template's order. Sorting both lists leaves the order out
    // but still notices a missing, additional or repeated text.
    expected.sort();
    shown.sort();
    QCOMPARE(shown, expected);
    // The blank requires the title to go on after the caption.
    QVERIFY(window.dialog->windowTitle().startsWith(toQString(kMainDialogTemplate.caption) + u' '));
}

// Headers, counts, menus and the refusals of a Chinese editor: no English of ours.
void TranslationTest::chineseEditorShowsNoEnglishOfOurs() {
    const WindowTranslations chinese(WindowLanguage::Chinese);
    ListWindow window;
    window.import(kChineseSheet);
    ChannelListWindow* list = window.open();
    QVERIFY(list != nullptr);
    window.showSatellite(1);
    QStringList texts = textsOf(*list);
    texts.removeFirst();  // the title, which names the image file
    for (const RefusalCase& refusal : kRefusals) {
        refusal.act(*list);
        // Read at once, because the next refusal replaces the status text.
        texts << list->status()->text();
    }
    // What a rejected cell must hold; its field is named as the sheet's header names it.
    RejectedCellsDlg rejected(nullptr);
    rejected.showCells(QStringLiteral("channels.xls"), QString(),
                       {RejectedCell{3, 'B', "Fre / Longitude", "x", CellError::ProgramFre},
                        RejectedCell{4, 'D', "Polar / LocalFre2", "x", CellError::ProgramPolar}});
    rejected.hide();
    // Column 4 says what the cell must hold. The field names are not scanned, since they stay in
    // the sheet's English.
    QCOMPARE(rejected.table()->item(0, 4)->text(), QStringLiteral("3000–13450 的整数"));
    texts << rejected.table()->item(1, 4)->text();
    for (const QString& text : texts) {
        // A word here has at least two letters, so the H and V of the polarisation pass, as do the
        // technical names that englishWords() keeps.
        QVERIFY2(englishWords(text).isEmpty(), qPrintable(text));
    }
}

void TranslationTest::refusalsInTheWindowsLanguage_data() {
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<int>("refusal");
    // Each case gets one row per language, so the seven cases make fourteen rows. The row carries
    // the index of the case, and its name begins with the language, as in "zh polarisation".
    for (int i = 0; i < int(std::size(kRefusals)); ++i) {
        QTest::addRow("zh %s", kRefusals[i].name) << WindowLanguage::Chinese << i;
        QTest::addRow("en %s", kRefusals[i].name) << WindowLanguage::English << i;
    }
}

// Refusals name a field as its column's header does, in the window's language.
void TranslationTest::refusalsInTheWindowsLanguage() {
    QFETCH(WindowLanguage, language);
    QFETCH(int, refusal);
    const WindowTranslations translations(language);
    // A new window for each row, so a status text left by another case cannot satisfy the
    // comparison.
    ListWindow window;
    window.import(kChineseSheet);
    ChannelListWindow* list = window.open();
    QVERIFY(list != nullptr);
    window.showSatellite(1);
    const RefusalCase& c = kRefusals[refusal];
    c.act(*list);
    QCOMPARE(list->status()->text(),
             QString::fromUtf8(language == WindowLanguage::Chinese ? c.chinese : c.english));
}

void TranslationTest::qtsOwnButtonsFollowTheLanguage_data() {
    QTest::addColumn<WindowLanguage>("language");
    QTest::addColumn<QString>("qtTranslation");
    QTest::addColumn<QString>("close");
    QTest::newRow("zh") << WindowLanguage::Chinese << QStringLiteral("qtbase_zh_CN.qm")
                        << QStringLiteral("关闭");
    // Qt's built-in texts are English, so this row needs no translation file and is not skipped.
    QTest::newRow("en") << WindowLanguage::English << QString() << QStringLiteral("Close");
}

void TranslationTest::qtsOwnButtonsFollowTheLanguage() {
    QFETCH(WindowLanguage, language);
    QFETCH(QString, qtTranslation);
    QFETCH(QString, close);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The Chinese texts come from Qt's own file, which a system may lack; that is no failure of
    // the window, so the row is skipped.
    if (!qtTranslation.isEmpty() && !QFile::exists(folder + u'/' + qtTranslation)) {
        QSKIP("Qt's translations are not installed");
    }
    const WindowTranslations translations(language);
    QDialogButtonBox buttons(QDialogButtonBox::Close);
    // The text may contain an & that marks the shortcut letter, which is not part of the word.
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text().remove(u'&'), close);
}

void TranslationTest::anUnknownLanguageIsRefused() {
    // The real program is started, since its exit code and error output are what is tested.
    QProcess window;
    window.setProcessEnvironment([] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With the offscreen platform the program needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }());
    window.start(QStringLiteral(BINTOOL_WINDOW_PROGRAM),
                 {QStringLiteral("--language"), QStringLiteral("fr")});
    QVERIFY(window.waitForFinished(30000));
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(window.exitStatus(), QProcess::NormalExit);
    QCOMPARE(window.exitCode(), 2);
    const QString errors = QString::fromUtf8(window.readAllStandardError());
    // Only the end is compared, as Qt may write lines of its own to the error output before the
    // message.
    QVERIFY2(errors.endsWith(QStringLiteral(
                 "Unknown window language \"fr\" after --language: use zh or en.\n")),
             qPrintable(errors));
}

}  // namespace bintool::ui::test

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(bintool::ui::test::TranslationTest)
#include "translation_test.moc"
