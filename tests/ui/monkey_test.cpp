// SPDX-License-Identifier: GPL-3.0-or-later
// Random clicks and keys on the main window and the channel list editor, with random answers to
// every question and file dialog, imports, migrations and code-page changes among them: nothing
// crashes, and no close, no other image and no other list throws work away unless a question was
// answered first.

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <random>

#include "support/channel_list_fixture.h"
#include "ui/control_ids.h"

namespace bintool::ui::test {

// Walks the main window and the channel list editor at random for a fixed number of steps per
// seed. The monkey performs the acts, and through callbacks on the window's services it also draws
// the file names and button choices those acts ask for, so one act can use several random numbers.
// Around each act the test compares two snapshots: what was at risk, what was open, how many
// questions had been asked and which source was named. The state is carried from step to step, so
// the snapshot has to be taken before the act.
class MonkeyTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loseNoWorkUnasked_data();
    void loseNoWorkUnasked();
};

namespace {

// Acts per seed, all on one window, so that later acts meet whatever state the earlier ones left.
constexpr int kSteps = 400;

// Keys a user might press anywhere; none that opens a context menu, whose loop would wait.
const std::vector<QKeyCombination> kKeys = {
    Qt::Key_Escape,
    Qt::Key_Return,
    Qt::Key_Tab,
    Qt::Key_Backtab,
    Qt::Key_Space,
    Qt::Key_Delete,
    Qt::Key_Insert,
    Qt::Key_F2,
    Qt::Key_Up,
    Qt::Key_Down,
    Qt::Key_Left,
    Qt::Key_Right,
    Qt::Key_A,
    Qt::Key_7,
    Qt::Key_Backspace,
    Qt::CTRL | Qt::Key_Z,
    Qt::CTRL | Qt::Key_Y,
    Qt::CTRL | Qt::Key_D,
    Qt::CTRL | Qt::Key_C,
    Qt::CTRL | Qt::Key_V,
    Qt::CTRL | Qt::Key_Up,
    Qt::CTRL | Qt::Key_Down,
    Qt::CTRL | Qt::Key_Return,
};

// One generator feeds the choice of act, the place clicked and the answers, so a seed fixes the
// whole run. An extra draw anywhere shifts everything after it, and a failing list of acts can
// then no longer be reproduced.
class Monkey : public ListWindow {
public:
    // The random answers are installed last: the import and the opening of the editor belong to
    // the setup and must not be cancelled by chance. Both callbacks capture this, so the object
    // has to stay where it was built.
    explicit Monkey(unsigned seed) : random_(seed) {
        import(kAstra + program("Das Erste") + program("ZDF", 11953, "V") + kHotBird +
               program("RAI 1") + program("RAI 2", 11766));
        open();
        services.onChoose = [this](const FileDialogSetup& setup) { return chosen(setup); };
        services.onQuestion = [this](const Question& question) { return anyButton(question); };
    }

    // One random act; a text that says what it was.
    QString act() {
        // The cases weight the draw: 3 in 8 acts click the main window, 2 click the editor, 2
        // press a key, and 1 is split among six rarer acts, which gives each of those 1 in 48.
        switch (below(8)) {
            case 0:
            case 1:
            case 2:
                return clickSomewhere(dialog.get());
            case 3:
            case 4:
                // With the editor hidden this share of the acts opens it again, so a walk doesn't
                // stay on the main window after a close.
                return list()->isVisible() ? clickSomewhere(list()) : openEditor();
            case 5:
            case 6:
                return pressKey();
            default:
                switch (below(6)) {
                    case 0:
                        return dropImage();
                    case 1:
                        return openEditor();
                    case 2:
                        return dropSheet();
                    case 3:
                        return migrate();
                    case 4:
                        return changeCodePage();
                    default:
                        list()->close();  // as the close box does
                        return QStringLiteral("close the editor");
                }
        }
    }

private:
    // The distribution includes both ends, hence n - 1: below(3) gives 0, 1 or 2. n must be at
    // least 1, which is why clickSomewhere() and anyButton() look for an empty list before they
    // draw.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Anywhere, or on one of the window's controls.
    QString clickSomewhere(QWidget* window) {
        QPoint at(below(window->width()), below(window->height()));
        if (below(2) == 0) {
            QList<QWidget*> shown;
            for (QWidget* child : window->findChildren<QWidget*>()) {
                // findChildren() also returns widgets inside dialogs and pop-ups parented to this
                // window. Their window() is another one, and their centres mean nothing in this
                // window's coordinates.
                if (child->isVisible() && child->window() == window) {
                    shown << child;
                }
            }
            if (!shown.isEmpty()) {
                QWidget* chosen = shown.at(below(int(shown.size())));
                at = chosen->mapTo(window, chosen->rect().center());
            }
        }
        // Hit-tested as a real mouse would be: the topmost visible child at the point gets the
        // click, even if it covers the control that was picked. childAt() gives null over bare
        // background, and then the window itself is clicked.
        QWidget* target = window->childAt(at);
        target = target != nullptr ? target : window;
        const QPoint local = target->mapFrom(window, at);
        if (below(4) == 0) {
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
        } else {
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
        }
        return QStringLiteral("click on %1 %2 at %3,%4")
            .arg(window->objectName(), QString::fromLatin1(target->metaObject()->className()))
            .arg(at.x())
            .arg(at.y());
    }

    QString pressKey() {
        const QKeyCombination key = kKeys[static_cast<std::size_t>(below(int(kKeys.size())))];
        // A real key goes to the widget with the focus. When nothing has it, the key goes to the
        // main window, or half of the time to the editor if that is showing.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            target =
                list()->isVisible() && below(2) == 0 ? static_cast<QWidget*>(list()) : dialog.get();
        }
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        return QStringLiteral("key %1 on %2")
            .arg(QKeySequence(key).toString(),
                 QString::fromLatin1(target->metaObject()->className()));
    }

    QString openEditor() {
        click(1030);
        return QStringLiteral("open the editor");
    }

    QString dropImage() {
        drop(freshImage(), kWholeWindow);
        return QStringLiteral("drop an image");
    }

    QString dropSheet() {
        drop(sheet(), kWholeWindow);
        return QStringLiteral("drop a sheet");
    }

    // The migration dialog is answered at random too.
    QString migrate() {
        // Set for this click alone and cleared afterwards, so that a modal dialog raised by
        // another act isn't answered by this handler.
        services.onModal = [this](QDialog& asked) {
            below(2) == 0 ? asked.accept() : asked.reject();
        };
        click(id::kMigrate);
        services.onModal = nullptr;
        return QStringLiteral("migrate");
    }

    QString changeCodePage() {
        auto* list = get<QComboBox>(id::kCodePage);
        if (!list->isEnabled()) {
            return QStringLiteral("code page list disabled");
        }
        const int index = below(list->count());
        // setCurrentIndex() doesn't emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand. The index is set first, so a slot that reads the
        // list finds the new entry.
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
        return QStringLiteral("code page %1").arg(list->currentText());
    }

    QString sheet() {
        // The number rises here and is used again for the file name: the first sheet is
        // sheet-1.csv with a program "Sky 1", so every import brings a program the earlier sheets
        // lacked.
        const std::string rows =
            kHeader + kAstra + program("Sky " + std::to_string(++sheets_), 12000);
        return writeFile("sheet-" + std::to_string(sheets_) + ".csv", {rows.begin(), rows.end()});
    }

    // Every image chosen has a name of its own, so that a replaced image shows in 1000.
    QString freshImage() {
        return writeImage(
            {.fontStart = 0x108 + 56 + 40 * 24, .volume = static_cast<std::uint8_t>(below(30))},
            "image-" + std::to_string(++images_) + ".bin");
    }

    // The dialog is recognised by the address of its setup constant, so the callback must be
    // handed that very object; a copy would match nothing and count as cancelled, as does a dialog
    // not listed here.
    std::optional<QString> chosen(const FileDialogSetup& setup) {
        if (below(3) == 0) {
            return std::nullopt;  // cancelled
        }
        if (&setup == &kSourceImageDialog) {
            return freshImage();
        }
        if (&setup == &kOutputImageDialog) {
            return QString::fromStdString(dir.file("out.bin"));
        }
        if (&setup == &kWorkbookDialog || &setup == &kChannelSourceDialog) {
            return sheet();
        }
        if (&setup == &kMigrationSourceDialog) {
            return freshImage();
        }
        if (&setup == &kLogoFileDialog || &setup == &kFontFileDialog) {
            const char tag = &setup == &kLogoFileDialog ? 'E' : 'F';
            return writeFile("tagged.bin", bintool::test::taggedFile(300, tag));
        }
        if (&setup == &kChannelExportDialog) {
            return QString::fromStdString(dir.file("export.csv"));
        }
        return std::nullopt;
    }

    QMessageBox::StandardButton anyButton(const Question& question) {
        std::vector<QMessageBox::StandardButton> offered;
        // Standard buttons are single bits, so shifting from the first to the last visits every
        // one. A question with Yes and No fills the list with two entries, each drawn half of the
        // time.
        for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
            if (question.buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit))) {
                offered.push_back(static_cast<QMessageBox::StandardButton>(bit));
            }
        }
        return offered.empty() ? question.escapeButton
                               : offered[static_cast<std::size_t>(below(int(offered.size())))];
    }

    // The engine's sequence is fixed by the standard but that of the distribution isn't, so a seed
    // may lead to other acts with another standard library.
    std::mt19937 random_;
    int images_ = 0;
    int sheets_ = 0;
};

}  // namespace

void MonkeyTest::loseNoWorkUnasked_data() {
    QTest::addColumn<unsigned>("seed");
    for (const unsigned seed : {1u, 2u, 3u}) {
        QTest::addRow("seed %u", seed) << seed;
    }
}

void MonkeyTest::loseNoWorkUnasked() {
    QFETCH(unsigned, seed);
    Monkey monkey(seed);
    QStringList acts;
    for (int step = 0; step < kSteps; ++step) {
        // The guard is a reference to live state, so its answers are copied into flags before the
        // act; read afterwards, they would describe work that may already be gone.
        const WorkGuard& work = monkey.dialog->work();
        const bool atRisk = work.imageChanged() || work.editsNotApplied();
        const bool editsAtRisk = work.editsNotApplied();
        const bool editorShown = monkey.list()->isVisible();
        const std::size_t asked = monkey.services.questions.size();
        const QString source = monkey.text(1000);

        acts << monkey.act();
        // Lets queued events run first, so that effects an act has merely posted are counted to
        // this step and not to the next.
        QCoreApplication::processEvents();

        const bool answered = monkey.services.questions.size() > asked;
        const bool closed = !monkey.dialog->isVisible();
        const bool replaced = monkey.text(1000) != source;
        const bool editorClosed = editorShown && !monkey.list()->isVisible();
        // Reads as: a close or a new source name implies that nothing was at risk or that a
        // question came up. With image changes pending, four questions so far and still four after
        // the act, a new name in 1000 fails, and the message lists every act up to then.
        QVERIFY2(!(closed || replaced) || !atRisk || answered, qPrintable(acts.join(u'\n')));
        // Closing the editor endangers only edits not yet applied, so a changed image alone needs
        // no question here.
        QVERIFY2(!editorClosed || !editsAtRisk || answered, qPrintable(acts.join(u'\n')));
        if (closed) {
            // The walk goes on after a permitted close, and the following acts need a visible
            // window to hit.
            monkey.dialog->show();
        }
    }
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::MonkeyTest)
#include "monkey_test.moc"
