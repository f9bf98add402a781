// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A message of the core in the window's language: ours are worded here, the texts every
// receiver tool shows stay as the core has them.

#include <QString>

#include "text/outcome.h"

namespace bintool::ui {

QString messageText(const Message& message);
// "Logo区", "字体区", "频道数据库区".
QString regionName(ImageRegion region);

}  // namespace bintool::ui
