// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts, its keys, its About item and the About box.

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "support/window_fixture.h"
#include "ui/about_dlg.h"
#include "ui/system_command.h"
#include "ui/window_language.h"

namespace bintool::ui::test {

// Checks the main window apart from its imports: the state, texts and geometry it starts with, the
// keys that may or may not close it, and the ways to its About box and the migration. Tests
// address controls by number through a `WindowFixture`, which also stands in for file dialogs,
// message boxes and modal runs and records them. Answers must be queued before the action that
// asks for them. Tests of controls that start disabled first load an image, then click 1007 and
// 1009, in that order. Slots ending in `_data` supply the rows for the slot of the same name.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startUpState_data();
    void startUpState();
    void startUpTexts_data();
    void startUpTexts();
    void labelsAndFrames();
    void titleAndTrackbar();
    void disabledCommandsDoNothing();
    void textsFitTheirControls_data();
    void textsFitTheirControls();
    void controlsLieAboveTheirFrames();
    void sizeTextsSitOnTheLabelsBaseline();
    void versionEditTakesTheMouse();
    void enterDoesNotClose_data();
    void enterDoesNotClose();
    void escapeClosesWithoutAQuestion();
    void closingAsksAboutUnwrittenChanges();
    void aboutCommandIsMasked_data();
    void aboutCommandIsMasked();
    void aboutFromMenuAndF1();
    void migrationFromTheContextMenu();
    void aboutBox();
};

namespace {

// `NoCheck` marks controls whose checked state is not looked at, so plain edits and lists can
// share the table with check boxes and radio buttons.
enum Check { NoCheck, Off, On };

}  // namespace

void MainWindowTest::startUpState_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("check");
    // Names the row after the control's number, so a failure report points at the control.
    const auto row = [](int id, bool enabled, Check check) {
        QTest::addRow("%d", id) << id << enabled << int(check);
    };
    row(1000, true, NoCheck);
    row(1001, true, NoCheck);
    row(1002, true, NoCheck);
    row(1003, false, NoCheck);
    // The path edit 1004 is enabled from the start, while 1005, the button that fills it, is not.
    row(1004, true, NoCheck);
    row(1005, false, NoCheck);
    row(1006, false, NoCheck);
    // Even while disabled, the configuration controls hold a definite choice: the default, 1008,
    // is on, and 1007 and 1009 are off.
    row(1007, false, Off);
    row(1008, false, On);
    row(1009, false, Off);
    row(1011, false, NoCheck);
    row(1012, false, NoCheck);
    row(1013, false, NoCheck);
    row(1014, false, NoCheck);
    row(1015, false, NoCheck);
    row(1016, true, NoCheck);
    row(1017, false, NoCheck);
    row(1019, true, NoCheck);
    row(1020, true, NoCheck);
    row(1021, true, NoCheck);
    row(1025, false, NoCheck);
    row(1029, false, On);
    row(1030, false, NoCheck);
}

void MainWindowTest::startUpState() {
    QFETCH(int, id);
    QFETCH(bool, enabled);
    QFETCH(int, check);
    WindowFixture window;
    // A missing control fails here, before the calls below would use it.
    QVERIFY(window.get<QWidget>(id));
    QCOMPARE(window.enabled(id), enabled);
    if (check != NoCheck) {
        QCOMPARE(window.checked(id), check == On);
    }
}

void MainWindowTest::startUpTexts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    for (const int browse : {1001, 1003, 1005, 1025}) {
        QTest::addRow("%d", browse) << browse << QStringLiteral("浏览");
    }
    QTest::newRow("1007") << 1007 << QStringLiteral("高级配置");
    QTest::newRow("1008") << 1008 << QStringLiteral("默认配置");
    QTest::newRow("1009") << 1009 << QStringLiteral("自定义配置");
    QTest::newRow("1017") << 1017 << QStringLiteral("生成Bin文件");
    QTest::newRow("1029") << 1029 << QStringLiteral("自动调整Satellite/Program's 名字长度");
}

void MainWindowTest::startUpTexts() {
    QFETCH(int, id);
    QFETCH(QString, text);
    WindowFixture window;
    // `QAbstractButton` is the common base of push buttons, check boxes and radio buttons, so one
    // lookup serves the whole table.
    QCOMPARE(window.get<QAbstractButton>(id)->text(), text);
}

void MainWindowTest::labelsAndFrames() {
    WindowFixture window;
    QStringList labels;
    for (const QLabel* label : window.dialog->findChildren<QLabel*>()) {
        // Labels that are still empty at start are passed over and so need no place in the
        // expected list.
        if (!label->text().isEmpty()) {
            labels << label->text();
        }
    }
    const QStringList expected{"Bin源文件:",          "LOGO Bin:",    "默认数据库 :",
                               "软件版本:",           "默认语言:",    "默认TV方式 :",
                               "默认OSD透明度:",      "默认卷数据 :", "Logo Bin文件大小:",
                               "默认数据库大小 Num:", "字节",         "字体 Bin:",
                               "字体Bin文件大小: ",   "字节"};
    // Compares position by position, so the order in which the window holds its labels is fixed
    // too, and so are the spaces before and after some of the colons.
    QCOMPARE(labels, expected);
    QStringList frames;
    for (const QGroupBox* frame : window.dialog->findChildren<QGroupBox*>()) {
        frames << frame->title();
    }
    QCOMPARE(frames, (QStringList{"常规配置", "高级配置"}));
    // Empty lists but for the fixed items; every text edit starts empty.
    QCOMPARE(window.get<QComboBox>(1011)->count(), 0);
    // `itemText` returns an empty string past the end, so a list that is too short fails here as
    // well.
    QCOMPARE(window.get<QComboBox>(1012)->itemText(2), QStringLiteral("Ntsc"));
    QCOMPARE(window.get<QComboBox>(1013)->itemText(3), QStringLiteral("90%"));
    for (const int list : {1011, 1012, 1013}) {  // nothing selected before an image
        QCOMPARE(window.get<QComboBox>(list)->currentIndex(), -1);
    }
    for (const int edit : {1000, 1002, 1004, 1006, 1016, 1019, 1020, 1021}) {
        QVERIFY2(window.text(edit).isEmpty(), qPrintable(QString::number(edit)));
    }
}

void MainWindowTest::titleAndTrackbar() {
    WindowFixture window;
    QCOMPARE(window.dialog->windowTitle(),
             QStringLiteral("VELMOR BIN合成工具 V1.003 Build 07083011"));
    QVERIFY(!window.dialog->windowIcon().isNull());
    const auto* slider = window.get<QSlider>(1014);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 36);
    // A tick at every second step of 0 to 36 gives 19 ticks.
    QCOMPARE(slider->tickInterval(), 2);
    QCOMPARE(slider->tickPosition(), QSlider::TicksBothSides);
    QCOMPARE(slider->value(), 0);
    // The text beside the trackbar must agree with the slider's value from the start, not just
    // after the first move.
    QCOMPARE(window.text(1015), QStringLiteral("0"));
    QCOMPARE(window.get<QLineEdit>(1006)->maxLength(), 34);
    // The window keeps its template size.
    QCOMPARE(window.dialog->minimumSize(), window.dialog->maximumSize());
}

// Clicks the controls that start disabled. The two states at the end cover both directions: 1007
// must not have been switched on, nor 1029 switched off.
void MainWindowTest::disabledCommandsDoNothing() {
    WindowFixture window;
    for (const int id : {1003, 1005, 1007, 1008, 1009, 1017, 1025, 1029}) {
        window.click(id);
    }
    QVERIFY(window.services.dialogsAsked.empty());
    QVERIFY(window.services.messages.empty());
    QVERIFY(!window.checked(1007));
    QVERIFY(window.checked(1029));
}

void MainWindowTest::textsFitTheirControls_data() {
    QTest::addColumn<WindowLanguage>("language");
    QTest::newRow("zh") << WindowLanguage::Chinese;
    QTest::newRow("en") << WindowLanguage::English;
}

// Clipped captions were a fault of the original; every text must fit its control here, in
// either language.
void MainWindowTest::textsFitTheirControls() {
    QFETCH(WindowLanguage, language);
    // Declared before both dialogs, so the language is in place while they are built and outlives
    // them.
    const WindowTranslations translations(language);
    WindowFixture window;
    CAboutDlg about;
    // The two dialogs have different types, so both pointers are cast to the base class to form
    // one list.
    for (const QDialog* dialog :
         {static_cast<QDialog*>(window.dialog.get()), static_cast<QDialog*>(&about)}) {
        const QRect client = dialog->rect();
        // Direct children only: the inner parts of a control, such as a list's popup, are laid out
        // by Qt and have coordinates of their own.
        for (const QWidget* widget : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = widget->objectName() + u' ' + widget->metaObject()->className();
            QVERIFY2(client.contains(widget->geometry()), qPrintable(name));
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                // A label draws no border, so its text may take up the full width.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text()));
            } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
                const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
                // Strictly less, as a push button needs room for its edge; a caption exactly as
                // wide as the button fails.
                QVERIFY2(textWidth < button->width(), qPrintable(name));
            } else if (qobject_cast<const QCheckBox*>(widget) ||
                       qobject_cast<const QRadioButton*>(widget)) {
                // The size hint is used here instead of the text's width because it also counts
                // the indicator and the gap beside it.
                QVERIFY2(widget->minimumSizeHint().width() <= widget->width(), qPrintable(name));
            } else if (const auto* frame = qobject_cast<const QGroupBox*>(widget)) {
                QVERIFY2(frame->minimumSizeHint().width() <= frame->width(),
                         qPrintable(frame->title()));
            } else if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
                // The style is asked for the part of the list that shows text, since the arrow
                // takes some of the width. Each item is then measured against that room, not just
                // the selected one.
                QStyleOptionComboBox option;
                option.initFrom(list);
                const int room = list->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list)
                                     .width();
                for (int i = 0; i < list->count(); ++i) {
                    QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= room,
                             qPrintable(list->itemText(i)));
                }
            }
        }
    }
}

// Whatever the template order, a click lands on the control, not on a frame around it.
void MainWindowTest::controlsLieAboveTheirFrames() {
    WindowFixture window;
    for (QWidget* widget : window.dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Controls without an object name are skipped; the numbered ones are those a user can work
        // with.
        if (widget->objectName().isEmpty()) {
            continue;
        }
        const QWidget* hit = window.dialog->childAt(widget->geometry().center());
        // `childAt` returns the innermost widget, which may be a part inside the control, so a
        // descendant counts as a hit too. A hidden control would fail, because `childAt` ignores
        // hidden widgets.
        QVERIFY2(hit == widget || widget->isAncestorOf(hit), qPrintable(widget->objectName()));
    }
}

// Label and size text in one font, so the same top means the same baseline.
void MainWindowTest::sizeTextsSitOnTheLabelsBaseline() {
    WindowFixture window;
    window.loadImage();
    const std::pair<int, QString> rows[] = {{1019, QStringLiteral("Logo Bin文件大小:")},
                                            {1020, QStringLiteral("默认数据库大小 Num:")},
                                            {1021, QStringLiteral("字体Bin文件大小: ")}};
    for (const auto& [id, labelText] : rows) {
        auto* edit = window.get<QLineEdit>(id);
        edit->grab();  // the edit places its text when it paints
        const QLabel* label = nullptr;
        for (const QLabel* candidate : window.dialog->findChildren<QLabel*>()) {
            // Leaves `label` null when no text matches, which the check below reports. The texts
            // must match to the letter, including the trailing space of the font row.
            label = candidate->text() == labelText ? candidate : label;
        }
        QVERIFY(label);
        QCOMPARE(edit->font(), label->font());
        // The cursor rectangle stands for the text's top edge, measured from the edit's own
        // corner. Adding the edit's `y` brings it into the dialog's coordinates: an edit at 100
        // with its cursor at 2 needs a label at 102.
        const QRect cursor = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(edit->y() + cursor.top(), label->y());
    }
}

void MainWindowTest::versionEditTakesTheMouse() {
    WindowFixture window;
    window.loadImage();
    // The version edit starts disabled. 1007 opens the advanced settings and 1009 then picks the
    // custom configuration, under which the edit accepts input.
    window.click(1007);
    window.click(1009);
    auto* edit = window.get<QLineEdit>(1006);
    QWindow* handle = window.dialog->windowHandle();
    const QPoint at = edit->geometry().center();
    // Through the window, as the mouse does, so the click finds its widget by position.
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(edit->hasFocus());

    QStringList menuItems;
    // Queued before the press because an open menu may run its own event loop, and the press would
    // then not return until the menu closes. The timer fires inside that loop, reads the items and
    // closes the menu.
    QTimer::singleShot(0, [&menuItems] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions()) {
                menuItems << action->text();
            }
            menu->close();
        }
    });
    // Both press and release are sent, since platforms differ in which of the two opens a context
    // menu.
    QTest::mousePress(handle, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(handle, Qt::RightButton, Qt::NoModifier, at);
    // An empty list would make the next check pass without any menu having opened.
    QVERIFY(!menuItems.isEmpty());
    // The About item belongs to the window's own context menu. Its absence shows that the click
    // reached the edit and was not handled by the dialog behind it.
    QVERIFY2(!menuItems.contains(QStringLiteral("关于VELMOR BIN合成工具...")),
             qPrintable(menuItems.join(u',')));
}

void MainWindowTest::enterDoesNotClose_data() {
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("key");
    // Return and Enter, the key on the number pad, are separate key codes in Qt, so both are
    // tried.
    QTest::newRow("path edit, Return") << 1000 << int(Qt::Key_Return);
    QTest::newRow("path edit, Enter") << 1000 << int(Qt::Key_Enter);
    QTest::newRow("version edit, Return") << 1006 << int(Qt::Key_Return);
    QTest::newRow("language list, Return") << 1011 << int(Qt::Key_Return);
    QTest::newRow("TV list, Enter") << 1012 << int(Qt::Key_Enter);
    QTest::newRow("trackbar, Return") << 1014 << int(Qt::Key_Return);
}

void MainWindowTest::enterDoesNotClose() {
    QFETCH(int, focus);
    QFETCH(int, key);
    WindowFixture window;
    window.loadImage();
    // Enables the version edit, the lists and the trackbar, since a disabled control cannot take
    // the focus.
    window.click(1007);
    window.click(1009);
    QWidget* target = window.get<QWidget>(focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    // A `QDialog` by default passes Return on to its default button, which could close the window
    // or start a command. The checks cover a closed window, a message and a lost image.
    QVERIFY(window.dialog->isVisible());
    QVERIFY(window.services.messages.empty());
    QVERIFY(window.dialog->document().image().isLoaded());
}

void MainWindowTest::escapeClosesWithoutAQuestion() {
    WindowFixture window;
    window.loadImage();
    QTest::keyClick(window.get<QWidget>(1000), Qt::Key_Escape);
    // This is the check that proves the closing: `Rejected` is 0, which is also the result of a
    // dialog that has not finished yet.
    QVERIFY(!window.dialog->isVisible());
    QCOMPARE(window.dialog->result(), int(QDialog::Rejected));
    QVERIFY(window.services.messages.empty());
    QCOMPARE(window.services.dialogsAsked.size(), std::size_t{1});  // the load only
}

// A change in memory that no file holds yet is never thrown away by one key.
void MainWindowTest::closingAsksAboutUnwrittenChanges() {
    WindowFixture window;
    window.loadImage();
    window.click(1007);
    window.click(1009);
    auto* volume = window.get<QSlider>(1014);
    // Picks a value that differs from the present one, 22 if it is already 20. Setting the same
    // value would emit no change, and the image would stay unmodified.
    volume->setValue(volume->value() == 20 ? 22 : 20);  // written into the image in memory
    // Cancel at the question keeps the window open and the change in memory.
    window.services.answer(QMessageBox::Cancel);
    QTest::keyClick(window.get<QWidget>(1000), Qt::Key_Escape);
    QVERIFY(window.dialog->isVisible());
    QCOMPARE(window.services.questions.size(), std::size_t{1});

    window.services.answer(QMessageBox::Save);
    // Choosing to save is not enough: with the file dialog cancelled nothing has been written, so
    // closing must still be refused.
    window.services.cancel();  // the file dialog: still not written, the window stays
    window.dialog->close();
    QVERIFY(window.dialog->isVisible());

    window.services.answer(QMessageBox::Save);
    window.services.choose(QString::fromStdString(window.dir.file("out.bin")));
    window.dialog->close();
    QVERIFY(!window.dialog->isVisible());
    // The window may close only together with a written file; the two checks belong together.
    QVERIFY(QFile::exists(QString::fromStdString(window.dir.file("out.bin"))));

    // Written, then closed: nothing to ask.
    window.dialog->show();
    // Drops the earlier questions, so that the empty list at the end speaks for this last closing
    // alone.
    window.services.questions.clear();
    window.dialog->close();
    QVERIFY(!window.dialog->isVisible());
    QVERIFY(window.services.questions.empty());
}

void MainWindowTest::aboutCommandIsMasked_data() {
    QTest::addColumn<uint>("command");
    QTest::addColumn<bool>("opensAbout");
    // The rows fit a comparison of `command & 0xFFF0` with 0x0010. The low four bits are ignored,
    // so 0x0017 and 0x001F both become 0x0010. The bits above the low word are ignored too, so
    // 0x10010 matches, while 0x0110 keeps its extra bit and does not.
    QTest::newRow("0x0010") << 0x0010u << true;
    QTest::newRow("0x0017") << 0x0017u << true;
    QTest::newRow("0x001F") << 0x001Fu << true;
    QTest::newRow("0x0000") << 0x0000u << false;
    QTest::newRow("0x0020") << 0x0020u << false;
    QTest::newRow("0x0110") << 0x0110u << false;
    QTest::newRow("close 0xF060") << 0xF060u << false;
    QTest::newRow("0x10010") << 0x10010u << true;
}

void MainWindowTest::aboutCommandIsMasked() {
    QFETCH(uint, command);
    QFETCH(bool, opensAbout);
    QCOMPARE(isAboutCommand(command), opensAbout);
    WindowFixture window;
    // Sends the same value through the window, so the test fails if `OnSysCommand` judges commands
    // differently from `isAboutCommand`.
    window.dialog->OnSysCommand(command);
    QCOMPARE(window.services.modalRuns.size(), std::size_t(opensAbout ? 1 : 0));
}

void MainWindowTest::aboutFromMenuAndF1() {
    WindowFixture window;
    QMenu menu;
    window.dialog->addSystemMenuItems(menu);
    QCOMPARE(menu.actions().size(), 1);
    QCOMPARE(menu.actions().constFirst()->text(), QStringLiteral("关于VELMOR BIN合成工具..."));
    menu.actions().constFirst()->trigger();
    // The key goes to a path edit and not to the dialog, so F1 must work while a control has the
    // focus.
    QTest::keyClick(window.get<QWidget>(1000), Qt::Key_F1);
    QCOMPARE(window.services.modalRuns.size(), std::size_t{2});
    // Both routes must open the same box. Its title equals the menu text without the three dots.
    for (const auto& run : window.services.modalRuns) {
        QCOMPARE(run.title, QStringLiteral("关于VELMOR BIN合成工具"));
        QCOMPARE(run.aboutText, QStringLiteral("VELMOR BIN合成工具 V1.003 Build 07083011"));
    }
    QVERIFY(window.dialog->isVisible());
}

// The window's context menu offers the migration beside About, once an image is loaded.
void MainWindowTest::migrationFromTheContextMenu() {
    WindowFixture window;
    // Opens the context menu, returns its items with their enabled state, and on request triggers
    // the first one.
    const auto contextMenu = [&window](bool trigger) {
        QList<std::pair<QString, bool>> items;
        // The timer writes to `items` by reference, so it has to fire before the lambda returns.
        // This relies on the menu running an event loop of its own while `sendEvent` waits.
        QTimer::singleShot(0, [&items, trigger] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    items.append({action->text(), action->isEnabled()});
                }
                menu->close();
                // Triggers after `close`, so the file dialog that follows is not asked for while
                // the popup is still open.
                if (trigger) {
                    menu->actions().constFirst()->trigger();
                }
            }
        });
        // The spot must stay free of controls; one lying there would make this differ from a real
        // click on the window's background.
        const QPoint at(4, window.dialog->height() - 60);  // beside the buttons, on no control
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, window.dialog->mapToGlobal(at));
        QApplication::sendEvent(window.dialog.get(), &event);
        return items;
    };
    const QString migrate = QStringLiteral("从旧映像迁移…");
    const QString about = QStringLiteral("关于VELMOR BIN合成工具...");
    using Items = QList<std::pair<QString, bool>>;
    // Before an image is loaded the migration is listed but disabled, and button 1033 must agree
    // with it. After loading, both are enabled.
    QCOMPARE(contextMenu(false), (Items{{migrate, false}, {about, true}}));
    QVERIFY(!window.enabled(1033));
    window.loadImage();
    QVERIFY(window.enabled(1033));
    // Queued for the migration's file dialog, which the triggered item opens. Once it is cancelled
    // nothing further may run, hence no modal runs at the end.
    window.services.cancel();
    QCOMPARE(contextMenu(true), (Items{{migrate, true}, {about, true}}));
    QCOMPARE(window.services.dialogsAsked.back(), &kMigrationSourceDialog);
    QVERIFY(window.services.modalRuns.empty());
}

void MainWindowTest::aboutBox() {
    CAboutDlg about;
    about.show();
    QCOMPARE(about.windowTitle(), QStringLiteral("关于VELMOR BIN合成工具"));
    // Numbers are unique per dialog only: 1021 is a label here but an edit in the main window.
    QCOMPARE(control<QLabel>(about, 1021)->text(),
             QStringLiteral("VELMOR BIN合成工具 V1.003 Build 07083011"));
    int lines = 0;
    bool namesTheLicence = false;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        // Counts the unnamed labels that have text. The version line carries the number 1021 as
        // its name and so is not among the six.
        lines += label->objectName().isEmpty() && !label->text().isEmpty() ? 1 : 0;
        namesTheLicence = namesTheLicence || label->text().contains(QStringLiteral("GNU GPL"));
    }
    QCOMPARE(lines, 6);
    QVERIFY(namesTheLicence);
    auto* ok = control<QPushButton>(about, 1);
    QCOMPARE(ok->text(), QStringLiteral("确定"));
    // As the default button it also answers Return, unlike in the main window, where that key must
    // close nothing.
    QVERIFY(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
    // `Accepted` differs from a dialog's initial result, so this shows that the button, and not
    // some other way of closing, ended the box.
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::MainWindowTest)
#include "main_window_test.moc"
