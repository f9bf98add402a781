// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window opens: as the user last left it, else at its preferred size over its parent;
// either way inside the available area of its screen, its title bar and buttons visible.

#include <QSize>
#include <QString>

class QWidget;

namespace bintool::ui {

// Before the window's first show; `key` names the place kept in the user's settings.
void placeWindow(QWidget& window, const QString& key, const QSize& preferred);
void rememberPlacement(const QWidget& window, const QString& key);

}  // namespace bintool::ui
