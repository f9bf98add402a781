// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window go where a click on their row's browse button would take them.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

#include "ui/bintool_dlg.h"
#include "ui/control_ids.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// One row of the window: the path edit and the browse button that a drop stands in for.
struct RowControls {
    FileRow row;
    int pathEdit;
    int browse;
};

constexpr RowControls kFileRows[] = {
    {FileRow::Source, id::kSourcePath, id::kSourceBrowse},
    {FileRow::Logo, id::kLogoPath, id::kLogoBrowse},
    {FileRow::Font, id::kFontPath, id::kFontBrowse},
    {FileRow::Workbook, id::kWorkbookPath, id::kWorkbookBrowse},
};

}  // namespace

// The window decides where a drop goes, not the edit under it.
void CBinToolDlg::takeDropsOnTheWindow() {
    setAcceptDrops(true);
    for (const RowControls& row : kFileRows) {
        control<QLineEdit>(*this, row.pathEdit)->setAcceptDrops(false);
    }
}

// The row under the drop: a path edit names its row, anywhere else the content decides.
FileRow CBinToolDlg::dropRow(const QPoint& at) const {
    const QWidget* target = childAt(at);
    for (const RowControls& row : kFileRows) {
        if (target != nullptr && target == control<QLineEdit>(*this, row.pathEdit)) {
            return row.row;
        }
    }
    return draggedContent_;
}

// A row takes a drop when its browse button would take a click.
bool CBinToolDlg::rowAccepts(FileRow row) const {
    for (const RowControls& controls : kFileRows) {
        if (controls.row == row) {
            return control<QPushButton>(*this, controls.browse)->isEnabled();
        }
    }
    return true;  // an unknown file is taken, to say what it is not
}

void CBinToolDlg::dragEnterEvent(QDragEnterEvent* event) {
    const auto path = droppedFile(*event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    draggedContent_ = rowForContent(*path);
    dragMoveEvent(event);
}

void CBinToolDlg::dragMoveEvent(QDragMoveEvent* event) {
    if (rowAccepts(dropRow(event->position().toPoint()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CBinToolDlg::dropEvent(QDropEvent* event) {
    const auto path = droppedFile(*event->mimeData());
    if (!path) {
        event->ignore();
        return;
    }
    draggedContent_ = rowForContent(*path);
    const FileRow row = dropRow(event->position().toPoint());
    if (!rowAccepts(row)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    switch (row) {
        case FileRow::Source:
            LoadSourceImageFrom(*path);
            break;
        case FileRow::Logo:
            LoadLogoFileFrom(*path);
            break;
        case FileRow::Font:
            LoadFontFileFrom(*path);
            break;
        case FileRow::Workbook:
            ImportChannelListFrom(*path);
            break;
        case FileRow::Unknown:
            services_.showMessage(
                this, applicationMessageBox(
                          tr("无法判断“%1”是什么文件。请把映像 (.bin)、Logo 或字体文件、"
                             "或者表格 (.xls、.xlsx、.ods、.csv) 拖到窗口上，"
                             "或拖到它所属的那一行。")
                              .arg(displayedPath(*path))));
            break;
    }
}
}  // namespace bintool::ui
