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
      openLog_(new QPushButton(QStringLiteral("打开 Error.log"), this)) {
    setObjectName(QStringLiteral("rejectedCells"));
    setWindowTitle(QStringLiteral("Rejected cells"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setHorizontalHeaderLabels({QStringLiteral("Row"), QStringLiteral("Column"),
                                       QStringLiteral("Field"), QStringLiteral("Cell"),
                                       QStringLiteral("Expected")});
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
    summary_->setText(QStringLiteral("%1 cell(s) of \"%2\" were rejected; nothing was imported. "
                                     "Correct them in the workbook and import it again. The "
                                     "list is also in \"%3\".")
                          .arg(cells.size())
                          .arg(QFileInfo(workbook).fileName(), errorLog));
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
