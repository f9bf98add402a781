// SPDX-License-Identifier: GPL-3.0-or-later
// Work the image in memory holds and no file does, or the editor holds and the image does not:
// every path that would lose it asks one question, whose default keeps it and whose Escape
// leaves everything as it was.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "support/channel_list_fixture.h"

namespace bintool::ui::test {

class UnwrittenWorkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadingAnotherImageAsksAsEscapeDoes_data();
    void loadingAnotherImageAsksAsEscapeDoes();
    void enterKeepsTheWorkAndEscapeChangesNothing_data();
    void enterKeepsTheWorkAndEscapeChangesNothing();
    void desktopBoxTakesEnterAsDefaultAndEscapeAsCancel();
    void buildingWithUnappliedEditsAsks();
    void settingChangesCountWhateverKeyCommitsThem_data();
    void settingChangesCountWhateverKeyCommitsThem();
    void discardedEditsAreGoneWhenTheEditorOpensAgain();
    void replacingTheListAsksFirst_data();
    void replacingTheListAsksFirst();
    void questionsLayTheirButtonsOutAlike();
};

namespace {

const QByteArray kEdited = "Changed";

enum class Work { AppliedEditorClosed, NotApplied };

// An image with a channel list that a file holds, its editor open on Astra's programs.
class WorkWindow : public ListWindow {
public:
    WorkWindow() {
        import(kAstra + program("Das Erste") + program("ZDF", 11953, "V"));
        written = writeOut("written.bin");
        open();
        QApplication::setActiveWindow(list());
        if (!QTest::qWaitForWindowActive(list())) {
            qWarning("the editor did not become active");
        }
        showSatellite(1);
    }
    // Types over a program's name as a user does: F2, the letters, Enter.
    void rename(int row, const QByteArray& name) {
        QTableView* table = list()->programs();
        table->setFocus();
        table->setCurrentIndex(list()->programModel()->index(row, ProgramModel::Name));
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* edit = QApplication::focusWidget();  // the cell editor F2 opened
        if (edit == table) {
            qWarning("F2 opened no cell editor");
        }
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QString::fromLatin1(name));
        QTest::keyClick(edit, Qt::Key_Return);
        QCoreApplication::processEvents();  // the delegate commits on a queued call
    }
    void apply() { QTest::mouseClick(list()->applyButton(), Qt::LeftButton); }
    // kEdited typed over the first program's name; for AppliedEditorClosed applied, and the
    // editor closed. False when the editor would not close.
    bool leaveWork(Work work) {
        rename(0, kEdited);
        if (work == Work::AppliedEditorClosed) {
            apply();
            return list()->close();
        }
        return true;
    }
    QString writeOut(const std::string& name) {
        const QString path = QString::fromStdString(dir.file(name));
        services.choose(path);
        click(1017);
        return path;
    }
    bool imageHolds(const QByteArray& name) const {
        const auto bytes = dialog->document().image().loadedBytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))
            .contains(name);
    }
    static bool fileHolds(const QString& path, const QByteArray& name) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(name);
    }
    void chooseCodePage(const char* number) {
        auto* list = get<QComboBox>(1032);
        const int index = list->findText(QString::fromLatin1(number) + u' ', Qt::MatchStartsWith);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    QString written;
};

const QString kEnigma2 = QStringLiteral(BINTOOL_FIXTURES_DIR "/enigma2/settings4");

enum class Route { Button, Drop };

}  // namespace

void UnwrittenWorkTest::loadingAnotherImageAsksAsEscapeDoes_data() {
    QTest::addColumn<Route>("route");
    QTest::addColumn<Work>("work");
    QTest::newRow("applied, editor closed, 浏览") << Route::Button << Work::AppliedEditorClosed;
    QTest::newRow("applied, editor closed, drop") << Route::Drop << Work::AppliedEditorClosed;
    QTest::newRow("not applied, 浏览") << Route::Button << Work::NotApplied;
    QTest::newRow("not applied, drop") << Route::Drop << Work::NotApplied;
}

void UnwrittenWorkTest::loadingAnotherImageAsksAsEscapeDoes() {
    QFETCH(Route, route);
    QFETCH(Work, work);
    WorkWindow w;
    QVERIFY(w.leaveWork(work));
    const QString second = w.writeImage({.volume = 20}, "second.bin");
    // `out` answers the file dialog that writing the image opens.
    const QString out = QString::fromStdString(w.dir.file("kept.bin"));
    const auto load = [&](bool thenOut) {
        if (route == Route::Button) {
            w.services.choose(second);
        }
        if (thenOut) {
            w.services.choose(out);
        }
        if (route == Route::Button) {
            w.click(1001);
        } else {
            QVERIFY(w.drop(second, WindowFixture::kWholeWindow));
        }
    };
    const auto before = w.imageBytes(0, 0x60000);

    w.services.answer(QMessageBox::Cancel);
    load(false);
    QCOMPARE(w.services.questions.size(), std::size_t{1});
    QCOMPARE(w.services.asked.back().buttons,
             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(w.text(1000).endsWith(QStringLiteral("source.bin")));
    QVERIFY(w.imageBytes(0, 0x60000) == before);
    QCOMPARE(w.list()->isWindowModified(), work == Work::NotApplied);
    QCOMPARE(w.programCell(0, ProgramModel::Name), QString::fromLatin1(kEdited));

    // Enter writes everything, the edits not applied included, then the other image loads.
    w.services.pressEnter();
    load(true);
    QCOMPARE(w.services.questions.size(), std::size_t{2});  // one question each time
    QVERIFY(WorkWindow::fileHolds(out, kEdited));
    QVERIFY(w.text(1000).endsWith(QStringLiteral("second.bin")));
    QCOMPARE(w.blockByte(bintool::test::kBlockVolume), 20);
    QVERIFY(!w.list()->isWindowModified());

    // Just loaded: nothing to lose, nothing asked.
    w.services.choose(w.writeImage({}, "third.bin"));
    w.click(1001);
    QCOMPARE(w.services.questions.size(), std::size_t{2});
    QVERIFY(w.text(1000).endsWith(QStringLiteral("third.bin")));
    QVERIFY(w.services.allAnswersUsed());
}

enum class Path { EscapeOnTheWindow, CloseTheEditor, LoadAnImage, ChooseACodePage, Build };

void UnwrittenWorkTest::enterKeepsTheWorkAndEscapeChangesNothing_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<bool>("writes");  // a file dialog follows the answer
    QTest::newRow("Escape on the main window") << Path::EscapeOnTheWindow << true;
    QTest::newRow("closing the editor") << Path::CloseTheEditor << false;
    QTest::newRow("loading an image") << Path::LoadAnImage << true;
    QTest::newRow("choosing a code page") << Path::ChooseACodePage << false;
    QTest::newRow("生成Bin文件") << Path::Build << true;
}

void UnwrittenWorkTest::enterKeepsTheWorkAndEscapeChangesNothing() {
    QFETCH(Path, path);
    QFETCH(bool, writes);
    WorkWindow w;
    w.rename(0, kEdited);
    const QString second = w.writeImage({}, "second.bin");
    const QString out = QString::fromStdString(w.dir.file("out.bin"));
    // `out` answers the file dialog that writing the image opens.
    const auto take = [&](bool thenOut) {
        if (thenOut && path != Path::LoadAnImage) {
            w.services.choose(out);
        }
        switch (path) {
            case Path::EscapeOnTheWindow:
                QTest::keyClick(w.get<QWidget>(1000), Qt::Key_Escape);
                break;
            case Path::CloseTheEditor:
                w.list()->close();
                break;
            case Path::LoadAnImage:
                w.services.choose(second);
                if (thenOut) {
                    w.services.choose(out);
                }
                w.click(1001);
                break;
            case Path::ChooseACodePage:
                w.chooseCodePage("1252");
                break;
            case Path::Build:
                w.click(1017);
                break;
        }
    };
    const auto before = w.imageBytes(0, 0x60000);
    const std::size_t dialogs = w.services.dialogsAsked.size();

    w.services.pressEscape();
    take(false);
    QCOMPARE(w.services.questions.size(), std::size_t{1});
    const Question& asked = w.services.asked.back();
    QCOMPARE(asked.escapeButton, QMessageBox::Cancel);
    QVERIFY(asked.defaultButton == QMessageBox::Save || asked.defaultButton == QMessageBox::Apply);
    QVERIFY(w.dialog->isVisible());
    QVERIFY(w.list()->isVisible());
    QVERIFY(w.list()->isWindowModified());
    QCOMPARE(w.programCell(0, ProgramModel::Name), QString::fromLatin1(kEdited));
    QVERIFY(w.imageBytes(0, 0x60000) == before);
    QVERIFY(w.text(1000).endsWith(QStringLiteral("source.bin")));
    QVERIFY(w.get<QComboBox>(1032)->currentText().startsWith(QStringLiteral("936 ")));
    const std::size_t sourceDialog = path == Path::LoadAnImage ? 1 : 0;
    QCOMPARE(w.services.dialogsAsked.size(), dialogs + sourceDialog);

    w.services.pressEnter();
    take(writes);
    QCOMPARE(w.services.questions.size(), std::size_t{2});
    QVERIFY(!w.list()->isWindowModified());
    if (path != Path::LoadAnImage) {
        QVERIFY(w.imageHolds(kEdited));
    }
    QCOMPARE(WorkWindow::fileHolds(out, kEdited), writes);
}

// The real message box: Enter presses the default button, Escape the escape button.
void UnwrittenWorkTest::desktopBoxTakesEnterAsDefaultAndEscapeAsCancel() {
    DesktopServices desktop;
    const Question question{
        .text = QStringLiteral("?"),
        .buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
        .defaultButton = QMessageBox::Save,
        .escapeButton = QMessageBox::Cancel,
        .captions = {{QMessageBox::Save, QStringLiteral("Build it")}}};
    QString saveCaption;
    const auto press = [&](Qt::Key key) {
        QTimer::singleShot(0, [&, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;  // the box stays and the test times out: a failure all the same
            }
            saveCaption = box->defaultButton()->text();  // Save, the default
            QTest::keyClick(box, key);
        });
        return desktop.ask(nullptr, question);
    };
    QCOMPARE(press(Qt::Key_Return), QMessageBox::Save);
    QCOMPARE(saveCaption, QStringLiteral("Build it"));
    QCOMPARE(press(Qt::Key_Escape), QMessageBox::Cancel);
}

// The file would silently lack edits the editor shows.
void UnwrittenWorkTest::buildingWithUnappliedEditsAsks() {
    WorkWindow w;
    w.rename(0, "First");
    w.apply();
    w.rename(1, "Second");
    const std::size_t dialogs = w.services.dialogsAsked.size();

    w.services.answer(QMessageBox::Cancel);
    w.click(1017);
    QCOMPARE(w.services.questions.size(), std::size_t{1});
    QCOMPARE(w.services.dialogsAsked.size(), dialogs);  // no file was asked for

    w.services.answer(QMessageBox::Ignore);  // built as the image is; the edit stays open
    const QString without = w.writeOut("without.bin");
    QVERIFY(WorkWindow::fileHolds(without, "First"));
    QVERIFY(!WorkWindow::fileHolds(without, "Second"));
    QVERIFY(w.list()->isWindowModified());

    w.services.pressEnter();
    const QString with = w.writeOut("with.bin");
    QCOMPARE(w.services.questions.size(), std::size_t{3});
    QVERIFY(WorkWindow::fileHolds(with, "Second"));
    QVERIFY(!w.list()->isWindowModified());
}

void UnwrittenWorkTest::settingChangesCountWhateverKeyCommitsThem_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");  // what ends the change before Escape; 0: nothing
    QTest::newRow("version, Enter") << 1006 << "V9" << int(Qt::Key_Return);
    QTest::newRow("version, keypad Enter") << 1006 << "V9" << int(Qt::Key_Enter);
    QTest::newRow("version, Tab") << 1006 << "V9" << int(Qt::Key_Tab);
    QTest::newRow("version, straight to Escape") << 1006 << "V9" << 0;
    QTest::newRow("TV mode, arrow key") << 1012 << "" << int(Qt::Key_Down);
    QTest::newRow("volume, arrow key") << 1014 << "" << int(Qt::Key_Up);
}

void UnwrittenWorkTest::settingChangesCountWhateverKeyCommitsThem() {
    QFETCH(int, control);
    QFETCH(QString, typed);
    QFETCH(int, key);
    WindowFixture w;
    w.loadImage({.volume = 10});
    w.click(1007);
    w.click(1009);
    QVERIFY(!w.dialog->work().imageChanged());  // custom settings as loaded: nothing yet
    QWidget* target = w.get<QWidget>(control);
    target->setFocus();
    if (!typed.isEmpty()) {
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, typed);
    }
    if (key != 0) {
        QTest::keyClick(target, Qt::Key(key));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(w.services.questions.size(), std::size_t{1});
    QVERIFY(w.dialog->isVisible());  // an unscripted question is cancelled
}

// Discarded edits leave the list as the image holds it, and nothing left to ask about.
void UnwrittenWorkTest::discardedEditsAreGoneWhenTheEditorOpensAgain() {
    WorkWindow w;
    w.rename(0, kEdited);
    w.services.answer(QMessageBox::Discard);
    QVERIFY(w.list()->close());
    QCOMPARE(w.services.questions.size(), std::size_t{1});

    w.open();
    QVERIFY(w.list()->isVisible());
    QVERIFY(!w.list()->isWindowModified());
    w.showSatellite(1);
    QCOMPARE(w.programNames(), (QStringList{QStringLiteral("Das Erste"), QStringLiteral("ZDF")}));

    w.dialog->close();
    QVERIFY(!w.dialog->isVisible());
    QCOMPARE(w.services.questions.size(), std::size_t{1});
}

enum class Source { Workbook, WorkbookDropped, WorkbookDroppedOnItsRow, Image, Enigma2, Migration };

void UnwrittenWorkTest::replacingTheListAsksFirst_data() {
    QTest::addColumn<Source>("source");
    QTest::addColumn<Work>("work");
    const std::pair<const char*, Source> sources[] = {
        {"浏览, workbook", Source::Workbook},
        {"workbook dropped on the window", Source::WorkbookDropped},
        {"workbook dropped on its row", Source::WorkbookDroppedOnItsRow},
        {"浏览, another image's list", Source::Image},
        {"Enigma2 settings dropped", Source::Enigma2},
        {"migration taking the list", Source::Migration},
    };
    for (const auto& [name, source] : sources) {
        QTest::addRow("%s, edits not applied", name) << source << Work::NotApplied;
        QTest::addRow("%s, applied, no file holds them", name)
            << source << Work::AppliedEditorClosed;
    }
}

// However another list comes in, edits the image does not hold, or that no file holds, are
// only lost when the user says so: Enter and Escape both keep them.
void UnwrittenWorkTest::replacingTheListAsksFirst() {
    QFETCH(Source, source);
    QFETCH(Work, work);
    WorkWindow w;
    QVERIFY(w.leaveWork(work));
    const std::string sheet = kHeader + kHotBird + program("Other");
    const QString workbook = w.writeFile("other.csv", {sheet.begin(), sheet.end()});
    const auto replace = [&] {
        switch (source) {
            case Source::Workbook:
                w.services.choose(workbook);
                w.click(1005);
                break;
            case Source::WorkbookDropped:
                QVERIFY(w.drop(workbook, WindowFixture::kWholeWindow));
                break;
            case Source::WorkbookDroppedOnItsRow:
                QVERIFY(w.drop(workbook, 1004));
                break;
            case Source::Image:
                w.services.choose(w.written);
                w.click(1005);
                break;
            case Source::Enigma2:
                w.services.onModal = [](QDialog& dialog) { dialog.accept(); };
                QVERIFY(w.drop(kEnigma2, WindowFixture::kWholeWindow));
                break;
            case Source::Migration:
                w.services.onModal = [](QDialog& dialog) {
                    for (const char* part : {"logo", "font", "settings"}) {
                        dialog.findChild<QCheckBox*>(QString::fromLatin1(part))->setChecked(false);
                    }
                    dialog.findChild<QCheckBox*>(QStringLiteral("channels"))->setChecked(true);
                    dialog.accept();
                };
                w.services.choose(w.written);
                w.click(1033);
                break;
        }
    };
    const auto before = w.imageBytes(0, 0x60000);
    const std::size_t shown = w.services.messages.size();

    for (const bool enter : {false, true}) {
        enter ? w.services.pressEnter() : w.services.pressEscape();
        replace();
        QCOMPARE(w.services.questions.size(), std::size_t{enter ? 2u : 1u});
        const Question& asked = w.services.asked.back();
        QCOMPARE(asked.buttons, QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(asked.defaultButton, QMessageBox::Cancel);
        QCOMPARE(asked.escapeButton, QMessageBox::Cancel);
        QVERIFY2(asked.text.contains(work == Work::NotApplied ? QStringLiteral("1 步修改尚未应用")
                                                              : QStringLiteral("尚未写入")),
                 qPrintable(asked.text));
        QVERIFY(w.imageBytes(0, 0x60000) == before);
        w.open();
        QCOMPARE(w.list()->isWindowModified(), work == Work::NotApplied);
        w.showSatellite(1);
        QCOMPARE(w.programCell(0, ProgramModel::Name), QString::fromLatin1(kEdited));
        QCOMPARE(w.services.messages.size(), shown);
    }

    w.services.answer(QMessageBox::Discard);
    replace();
    QCOMPARE(w.services.questions.size(), std::size_t{3});
    QVERIFY(!w.imageHolds(kEdited));
    QVERIFY(!w.list()->isWindowModified());
    QVERIFY(!w.shownNames().contains(QStringLiteral("  ") + QString::fromLatin1(kEdited)));

    // Written, the list is held by a file: nothing to lose, nothing asked.
    w.writeOut("replaced.bin");
    const std::size_t messages = w.services.messages.size();
    replace();
    QCOMPARE(w.services.questions.size(), std::size_t{3});
    QVERIFY(w.services.messages.size() > messages);  // it went through, and said so
}

// Whatever buttons a question about work has, the one that keeps the work, the one that loses
// it and Cancel stand in the same order on the real message box.
void UnwrittenWorkTest::questionsLayTheirButtonsOutAlike() {
    WorkWindow w;
    w.rename(0, kEdited);
    DesktopServices desktop;
    std::vector<QString> layouts;  // per question: K keeps, L loses, C cancels, left to right
    w.services.onQuestion = [&](const Question& question) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;  // the box stays and the test times out: a failure all the same
            }
            QList<QAbstractButton*> buttons = box->buttons();
            std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
                return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
            });
            QString layout;
            for (QAbstractButton* button : buttons) {
                layout += button == box->escapeButton()    ? u'C'
                          : button == box->defaultButton() ? u'K'
                                                           : u'L';
            }
            layouts.push_back(layout);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        return desktop.ask(nullptr, question);
    };
    w.chooseCodePage("1252");                               // apply, discard, cancel
    w.click(1017);                                          // apply, build without, cancel
    QTest::keyClick(w.get<QWidget>(1000), Qt::Key_Escape);  // build, discard, cancel
    w.services.choose(w.written);                           // replace, cancel
    w.click(1005);
    w.list()->close();  // apply, discard, cancel
    QCOMPARE(w.services.questions.size(), std::size_t{5});
    QCOMPARE(layouts.size(), std::size_t{5});
    const QString three = layouts.front();
    QCOMPARE(three.size(), 3);
    for (const QString& layout : layouts) {
        QString expected = three;
        if (layout.size() == 2) {
            expected.remove(u'K');  // its default is Cancel: it keeps the work
        }
        QCOMPARE(layout, expected);
    }
    QVERIFY(w.list()->isWindowModified());
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::UnwrittenWorkTest)
#include "unwritten_work_test.moc"
