// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/editor_keys.h"

#include <QAction>
#include <QApplication>
#include <QTableView>

#include "ui/channel_list_window.h"

namespace bintool::ui {

// Sets up F6 to pass the focus between the window's satellite and program tables, and stops Tab
// from stepping through the satellite cells. The window is the parent of this object and of the
// action, so both go with it.
EditorKeys::EditorKeys(ChannelListWindow& window) : QObject(&window), window_(window) {
    window_.satellites()->setTabKeyNavigation(false);
    auto* action = new QAction(&window_);  // owned by the window
    action->setShortcut(QKeySequence(Qt::Key_F6));
    // F6 works wherever the focus is inside the window, not just in a table.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, &EditorKeys::switchTables);
    window_.addAction(action);
}

// A table that gets the focus without a current cell starts on the first row shown.
void EditorKeys::switchTables() {
    QTableView* satellites = window_.satellites();
    QWidget* focus = QApplication::focusWidget();
    // The focus may sit in a child of the table, such as an open cell editor, which still counts
    // as being in it.
    const bool inSatellites =
        focus != nullptr && (focus == satellites || satellites->isAncestorOf(focus));
    // A hidden satellite table cannot take the focus, so F6 then leads to the programs.
    QTableView* target = inSatellites || !satellites->isVisible() ? window_.programs() : satellites;
    if (!target->currentIndex().isValid()) {
        for (int row = 0; row < target->model()->rowCount(); ++row) {
            if (!target->isRowHidden(row)) {
                target->setCurrentIndex(target->model()->index(row, 0));
                break;
            }
        }
    }
    target->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace bintool::ui
