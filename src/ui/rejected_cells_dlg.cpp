// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rejected_cells_dlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "channels/accepted_values.h"
#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

// Lists the cells that an import or a paste did not accept, each with its place, its content and
// the rule it broke. One dialog serves three sources: each show method sets the log path and the
// log button, words its own summary and hands the cells to list(), which refills the table and
// brings the window up. The columns are numbered in the order of the header labels set in the
// constructor, and ColumnCount must stay last because it gives the table its width.
enum Column { Row, Letter, Field, Text, Problem, ColumnCount };

// The table takes the item.
QTableWidgetItem* item(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    // Leaving out ItemIsEditable makes the cell read-only, while its text can still be selected.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

// Both ends belong to the range: 0 and 8191 give "0–8191 的整数".
QString wholeNumber(unsigned low, unsigned high) {
    return RejectedCellsDlg::tr("%1–%2 的整数").arg(low).arg(high);
}

// What a cell must hold, by the rule it broke.
QString requirement(CellError error) {
    // There is no default label; errors that share a rule are grouped, and those that break out
    // get the on/off text after the switch.
    switch (error) {
        case CellError::SatelliteName:
            return RejectedCellsDlg::tr("卫星名称，连同“#”最多 14 字节");
        case CellError::SatelliteLongitude:
            // The limits come from constants, so this text follows when they change.
            return wholeNumber(0, kMaxLongitude);
        case CellError::SatelliteLocalFre1:
        case CellError::SatelliteLocalFre2:
            // These values are spelled out in the text, so a change to the accepted frequencies
            // has to be made here and in the translations too.
            return RejectedCellsDlg::tr("5150、5750、9750、10600、10750、11300 之一");
        case CellError::SatelliteDiSEqC:
            return wholeNumber(0, kMaxDiseqc);
        case CellError::ProgramName:
            return RejectedCellsDlg::tr("节目名称，最多 12 字节");
        case CellError::ProgramFre:
            return wholeNumber(kMinFre, kMaxFre);
        case CellError::ProgramSymbolRate:
            return wholeNumber(kMinSymbolRate, kMaxSymbolRate);
        case CellError::ProgramPolar:
            return RejectedCellsDlg::tr("含 H 或 V 的文字");
        case CellError::ProgramVideoPid:
        case CellError::ProgramAudioPidGrouped:
        case CellError::ProgramAudioPidFlat:
        case CellError::ProgramPcrPid:
            return wholeNumber(0, 8191);
        // The fields from here on are switches, so they share the answer "0 或 1".
        case CellError::Satellite12V:
        case CellError::Satellite22K:
        case CellError::SatelliteDiSEqC12:
        case CellError::ProgramScramble:
        case CellError::ProgramHide:
        case CellError::ProgramTrackMode:
            break;
    }
    return RejectedCellsDlg::tr("0 或 1");
}

}  // namespace

RejectedCellsDlg::RejectedCellsDlg(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(this)),
      table_(new QTableWidget(0, ColumnCount, this)),
      openLog_(new QPushButton(tr("打开 Error.log"), this)) {
    setObjectName(QStringLiteral("rejectedCells"));
    summary_->setObjectName(QStringLiteral("summary"));
    setWindowTitle(tr("未接受的单元格"));
    summary_->setWordWrap(true);
    // Makes the summary selectable with the mouse, so that the file name or log path in it can be
    // copied.
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setHorizontalHeaderLabels({tr("行"), tr("列"), tr("字段"), tr("单元格"), tr("要求")});
    table_->verticalHeader()->hide();
    // The last column holds the requirement, usually the longest text, and takes the width that is
    // left over.
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A button with the action role neither accepts nor rejects, so pressing it leaves the dialog
    // open.
    buttons->addButton(openLog_, QDialogButtonBox::ActionRole);
    // The standard Close button has the reject role, which is why the rejected signal is the one
    // to connect.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(640, 320);
}

// An empty errorLog means that there is no log: the button is hidden and the summary leaves out
// the sentence about it. The path is kept in errorLog_ after the call.
void RejectedCellsDlg::showCells(const QString& workbook, const QString& errorLog,
                                 const std::vector<RejectedCell>& cells) {
    errorLog_ = errorLog;
    openLog_->setVisible(!errorLog.isEmpty());  // Enigma2 settings leave no log
    // The number of cells fills %n, and only the workbook's file name is shown, without its
    // folder.
    QString summary = tr("“%1”中有 %n 个单元格未被接受，未导入任何内容。请改正后重新导入。",
                         nullptr, static_cast<int>(cells.size()))
                          .arg(QFileInfo(workbook).fileName());
    if (!errorLog.isEmpty()) {
        summary += tr("这份列表也保存在“%1”中。").arg(errorLog);
    }
    list(summary, cells);
}

void RejectedCellsDlg::showClipboardCells(const std::vector<RejectedCell>& cells) {
    // The same dialog may have shown a workbook's cells before, so the old log path is dropped and
    // its button hidden.
    errorLog_.clear();
    openLog_->hide();
    list(tr("剪贴板中有 %n 个单元格未被接受，未粘贴任何节目。请在剪贴板的来源中改正这些行，"
            "再复制并粘贴一次。",
            nullptr, static_cast<int>(cells.size())),
         cells);
}

// The rows come from another list, so the summary tells the user that the numbers count the rows
// taken, in order, and are not places in a sheet.
void RejectedCellsDlg::showSourceListCells(const std::vector<RejectedCell>& cells,
                                           const QString& source) {
    errorLog_.clear();
    openLog_->hide();
    list(tr("从来源列表“%1”取的行中有 %n 个单元格未被接受，什么也没有加入。"
            "行号是所取的行的顺序。",
            nullptr, static_cast<int>(cells.size()))
             .arg(source),
         cells);
}

void RejectedCellsDlg::list(const QString& summary, const std::vector<RejectedCell>& cells) {
    summary_->setText(summary);
    // Sets the table to the new number of rows, so a shorter list leaves none of the previous rows
    // behind.
    table_->setRowCount(static_cast<int>(cells.size()));
    for (int row = 0; const RejectedCell& cell : cells) {
        // setItem deletes the item that was in the cell before, so showing new cells does not pile
        // up old items.
        table_->setItem(row, Row, item(QString::number(cell.row)));
        // The column is a single Latin-1 character, which is widened to make a string.
        table_->setItem(row, Letter, item(QString(QChar::fromLatin1(cell.column))));
        table_->setItem(row, Field, item(toQString(cell.field)));
        table_->setItem(row, Text, item(toQString(cell.text)));
        table_->setItem(row, Problem, item(requirement(cell.error)));
        ++row;
    }
    // Has to follow the filling, as the widths are taken from the contents.
    table_->resizeColumnsToContents();
    // show() returns at once, so the user can go on working with the list open; raise() brings the
    // window forward if it was already visible behind another.
    show();
    raise();
}

}  // namespace bintool::ui
