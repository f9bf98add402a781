// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rejected_cells_dlg.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/template_builder.h"

namespace bintool::ui {
namespace {

enum Column { Row, Letter, Field, Text, Problem, ColumnCount };

// The table takes the item.
QTableWidgetItem* item(const QString& text) {
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return cell;
}

}  // namespace

RejectedCellsDlg::RejectedCellsDlg(QWidget* parent)
    : QDialog(parent),
      summary_(new QLabel(this)),
      table_(new QTableWidget(0, ColumnCount, this)),
      openLog_(new QPushButton(tr("打开 Error.log"), this)) {
    setObjectName(QStringLiteral("rejectedCells"));
    setWindowTitle(tr("未接受的单元格"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setHorizontalHeaderLabels({tr("行"), tr("列"), tr("字段"), tr("单元格"), tr("要求")});
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(openLog_, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(buttons);
    resize(640, 320);
}

void RejectedCellsDlg::showCells(const QString& workbook, const QString& errorLog,
                                 const std::vector<RejectedCell>& cells) {
    errorLog_ = errorLog;
    openLog_->setVisible(!errorLog.isEmpty());  // Enigma2 settings leave no log
    QString summary = tr("“%1”中有 %n 个单元格未被接受，未导入任何内容。请改正后重新导入。",
                         nullptr, static_cast<int>(cells.size()))
                          .arg(QFileInfo(workbook).fileName());
    if (!errorLog.isEmpty()) {
        summary += tr("这份列表也保存在“%1”中。").arg(errorLog);
    }
    summary_->setText(summary);
    table_->setRowCount(static_cast<int>(cells.size()));
    for (int row = 0; const RejectedCell& cell : cells) {
        table_->setItem(row, Row, item(QString::number(cell.row)));
        table_->setItem(row, Letter, item(QString(QChar::fromLatin1(cell.column))));
        table_->setItem(row, Field, item(toQString(cell.field)));
        table_->setItem(row, Text, item(toQString(cell.text)));
        table_->setItem(row, Problem, item(toQString(cell.problem)));
        ++row;
    }
    table_->resizeColumnsToContents();
    show();
    raise();
}

}  // namespace bintool::ui
