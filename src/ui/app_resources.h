// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the windows show: the application icon and the main window's bitmap.

#include <QIcon>
#include <QPixmap>

namespace bintool::ui {

QIcon applicationIcon();
QPixmap dialogBitmap();

}  // namespace bintool::ui
