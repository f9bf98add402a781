// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

#include "ui/control_ids.h"
#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// Before a window is first shown the window manager's frame is unknown: room for a usual
// title bar and border.
constexpr QMargins kFrameGuess(8, 32, 8, 8);
// Space left between a window and the buttons it keeps clear of.
constexpr int kGap = 8;

QRect fitted(QRect wanted, const QRect& available) {
    const QRect room = available.marginsRemoved(kFrameGuess);
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() + 1 - wanted.width()));
    wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() + 1 - wanted.height()));
    return wanted;
}

QScreen* screenOf(const QWidget& window) {
    const QWidget* parent = window.parentWidget();
    return parent != nullptr ? parent->screen() : window.screen();
}

// Inside the screen and clear of the buttons: in the largest of the screen's parts above,
// below, left or right of them that has room for the window's least size, as near as it can
// stand to where it was wanted; where none has, as wanted.
QRect placedClear(const QRect& wanted, const QRect& buttons, const QRect& available,
                  const QSize& least) {
    const QRect first = fitted(wanted, available);
    if (buttons.isEmpty() || !first.marginsAdded(kFrameGuess).intersects(buttons)) {
        return first;
    }
    const QRect clear = buttons.marginsAdded(QMargins(kGap, kGap, kGap, kGap));
    const QRect sides[] = {
        QRect(available.topLeft(), QPoint(available.right(), clear.top() - 1)),
        QRect(QPoint(available.left(), clear.bottom() + 1), available.bottomRight()),
        QRect(available.topLeft(), QPoint(clear.left() - 1, available.bottom())),
        QRect(QPoint(clear.right() + 1, available.top()), available.bottomRight()),
    };
    QRect best = first;
    qint64 bestArea = -1;
    for (const QRect& side : sides) {
        const QRect room = side.marginsRemoved(kFrameGuess);
        if (room.width() < least.width() || room.height() < least.height()) {
            continue;
        }
        const QRect r = fitted(wanted, side);
        if (const qint64 area = qint64(r.width()) * r.height(); area > bestArea) {
            best = r;
            bestArea = area;
        }
    }
    return best;
}

// The main window's "从旧映像迁移…" and "生成Bin文件" buttons on the screen, for a window whose
// ancestors end at the main window; empty for any other.
QRect mainButtonsArea(const QWidget& window) {
    const QWidget* root = &window;
    while (root->parentWidget() != nullptr) {
        root = root->parentWidget();
    }
    QRect area;
    for (const int id : {id::kMigrate, id::kGenerate}) {
        const auto* button = control<QPushButton>(*root, id);
        if (button != nullptr && button->isVisible()) {
            area |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        }
    }
    return area;
}

QSize leastSize(const QWidget& window) {
    return window.minimumSizeHint().expandedTo(window.minimumSize());
}

// Inside its screen and clear of the main window's buttons, from where it stands.
void keepOnScreen(QWidget& window) {
    window.setGeometry(placedClear(window.geometry(), mainButtonsArea(window),
                                   screenOf(window)->availableGeometry(), leastSize(window)));
}

// Each dialog, message box and file dialog once, as it first opens: by then the dialog has
// its size and stands where Qt puts it, centred over its parent.
class DialogPlacement : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        static constexpr const char* kPlaced = "bintoolPlaced";
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(object);
            if (dialog != nullptr && dialog != parent() && dialog->isWindow() &&
                !dialog->property(kPlaced).toBool()) {
                dialog->setProperty(kPlaced, true);
                keepOnScreen(*dialog);
            }
        }
        return false;
    }
};

}  // namespace

void placeWindow(QWidget& window, const QString& key, const QSize& preferred) {
    const QRect saved = QSettings().value(key).toRect();
    QScreen* screen = saved.isValid() ? QGuiApplication::screenAt(saved.center()) : nullptr;
    if (screen == nullptr) {
        screen = screenOf(window);
    }
    if (saved.isValid()) {  // where the user left it
        window.setGeometry(fitted(saved, screen->availableGeometry()));
        return;
    }
    QRect wanted(QPoint(), preferred);
    const QWidget* parent = window.parentWidget();
    wanted.moveCenter(parent != nullptr ? parent->frameGeometry().center()
                                        : screen->availableGeometry().center());
    window.setGeometry(placedClear(wanted, mainButtonsArea(window), screen->availableGeometry(),
                                   leastSize(window)));
}

void rememberPlacement(const QWidget& window, const QString& key) {
    QSettings().setValue(key, window.geometry());
}

void placeBeside(QWidget& window, const QWidget& other, const QSize& preferred) {
    const QRect available = other.screen()->availableGeometry();
    const QRect frame = other.frameGeometry();
    QRect wanted(QPoint(), preferred);
    wanted.moveTopLeft(frame.topRight() + QPoint(kGap + kFrameGuess.left(), kFrameGuess.top()));
    if (wanted.marginsAdded(kFrameGuess).right() > available.right()) {
        wanted.moveRight(frame.left() - kGap - kFrameGuess.right());
    }
    window.setGeometry(placedClear(wanted, mainButtonsArea(other), available, leastSize(window)));
}

void placeDialogsClearOf(QWidget& mainWindow) {
    qApp->installEventFilter(new DialogPlacement(&mainWindow));  // removed as it is deleted
}

}  // namespace bintool::ui
