// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace bintool::ui {
namespace {

// Before a window is first shown the window manager's frame is unknown: room for a usual
// title bar and border.
constexpr QMargins kFrameGuess(8, 32, 8, 8);

QRect fitted(QRect wanted, const QRect& available) {
    const QRect room = available.marginsRemoved(kFrameGuess);
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() + 1 - wanted.width()));
    wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() + 1 - wanted.height()));
    return wanted;
}

}  // namespace

void placeWindow(QWidget& window, const QString& key, const QSize& preferred) {
    const QRect saved = QSettings().value(key).toRect();
    QScreen* screen = saved.isValid() ? QGuiApplication::screenAt(saved.center()) : nullptr;
    const QWidget* parent = window.parentWidget();
    if (screen == nullptr) {
        screen = parent != nullptr ? parent->screen() : window.screen();
    }
    QRect wanted = saved;
    if (!wanted.isValid()) {
        wanted = QRect(QPoint(), preferred);
        wanted.moveCenter(parent != nullptr ? parent->frameGeometry().center()
                                            : screen->availableGeometry().center());
    }
    window.setGeometry(fitted(wanted, screen->availableGeometry()));
}

void rememberPlacement(const QWidget& window, const QString& key) {
    QSettings().setValue(key, window.geometry());
}

}  // namespace bintool::ui
