// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window opens: as the user last left it, else at its preferred size over its parent;
// either way inside the available area of its screen, its title bar and buttons visible. A
// window opened for the first time leaves the main window's "从旧映像迁移…" and "生成Bin文件"
// buttons uncovered wherever the screen has room for that.

#include <QSize>
#include <QString>

class QWidget;

namespace bintool::ui {

// Before the window's first show; `key` names the place kept in the user's settings.
void placeWindow(QWidget& window, const QString& key, const QSize& preferred);
void rememberPlacement(const QWidget& window, const QString& key);

// Beside `other` (right of it, else left of it), at its preferred size.
void placeBeside(QWidget& window, const QWidget& other, const QSize& preferred);

// From now on every dialog opens inside its screen and clear of the main window's buttons,
// the first time it opens.
void placeDialogsClearOf(QWidget& mainWindow);

}  // namespace bintool::ui
