// SPDX-License-Identifier: GPL-3.0-or-later
// On a 1,366 × 768 screen every window the main window opens stands inside the screen's
// available area, and none covers the "从旧映像迁移…" and "生成Bin文件" buttons as it opens.

#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/channel_list_fixture.h"
#include "ui/control_ids.h"
#include "ui/editor/source_list_window.h"

namespace bintool::ui::test {

// Drives the main window through its further windows and records each one's frame rectangle under
// a name as it appears. The main window is centred first, because the two buttons' rectangle is
// measured once and everything is compared with it later. The editor and the source list are
// recorded directly, while modal dialogs are recorded by a handler on the window's services. All
// rectangles are judged together at the end.
class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windowsOpenOnScreenClearOfTheMainButtons();
};

namespace {

QRect onScreen(const QWidget& w) {
    return w.frameGeometry();
}

QString described(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

void WindowPlacementTest::windowsOpenOnScreenClearOfTheMainButtons() {
    ListWindow window;
    const QRect available = window.dialog->screen()->availableGeometry();
    // The placement only gets tight at this width, so on another screen the test fails here
    // instead of passing with room to spare.
    QCOMPARE(available.width(), 1366);
    QRect centred = window.dialog->frameGeometry();
    centred.moveCenter(available.center());
    window.dialog->move(centred.topLeft());
    window.import(kAstra + program("A1"));
    QRect buttons;
    for (const int id : {id::kMigrate, id::kGenerate}) {
        const auto* b = window.get<QPushButton>(id);
        QVERIFY(b->isVisible());
        // mapToGlobal brings the button into the same screen coordinates as frameGeometry.
        // Starting from a null QRect, the union grows into one bounding box, so a gap between the
        // two buttons counts as covered too.
        buttons |= QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    std::vector<std::pair<QString, QRect>> opened;
    const auto check = [&] {
        for (const auto& [name, r] : opened) {
            QVERIFY2(available.contains(r), qPrintable(name + u' ' + described(r)));
            QVERIFY2(!r.intersects(buttons),
                     qPrintable(name + u' ' + described(r) + QStringLiteral(" covers ") +
                                described(buttons)));
        }
    };

    ChannelListWindow* list = window.open();
    opened.emplace_back(QStringLiteral("editor"), onScreen(*list));
    const std::string sheet = kHeader + kHotBird + program("H1");
    list->OpenSourceListFrom(window.writeFile("source.csv", {sheet.begin(), sheet.end()}));
    QVERIFY(list->sourceList() != nullptr);
    opened.emplace_back(QStringLiteral("source list"), onScreen(*list->sourceList()));

    // Must be set before the click and the key press below. Each dialog is shown so that it gets a
    // position, measured, then rejected, so none waits for a user.
    window.services.onModal = [&](QDialog& dialog) {
        dialog.show();
        opened.emplace_back(dialog.windowTitle(), onScreen(dialog));
        dialog.reject();
    };
    window.services.choose(window.writeImage({}, "older.bin"));
    window.click(id::kMigrate);
    QTest::keyClick(window.dialog.get(), Qt::Key_F1);  // the About box
    // Two windows recorded directly and two through onModal. Without this count a dialog that did
    // not open would go unnoticed.
    QCOMPARE(opened.size(), std::size_t{4});
    check();
}

}  // namespace bintool::ui::test

QTEST_MAIN(bintool::ui::test::WindowPlacementTest)
#include "window_placement_test.moc"
