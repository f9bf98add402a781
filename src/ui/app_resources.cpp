// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_resources.h"

// Resources linked from a static library must be registered by hand.
static void registerResources() {
    Q_INIT_RESOURCE(velmor_bintool);
}

namespace bintool::ui {
namespace {

void ensureResources() {
    static const bool registered = (registerResources(), true);
    (void)registered;
}

}  // namespace

QIcon applicationIcon() {
    ensureResources();
    QIcon icon;
    icon.addFile(QStringLiteral(":/velmor-bintool-32.png"));
    icon.addFile(QStringLiteral(":/velmor-bintool.png"));
    return icon;
}

QPixmap dialogBitmap() {
    ensureResources();
    return QPixmap(QStringLiteral(":/picture.bmp"));
}

}  // namespace bintool::ui
