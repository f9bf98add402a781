// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/search_results_dlg.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "channels/channel_fields.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/model_cells.h"

namespace bintool::ui {
namespace {

// The program table's columns but its № and the Flat layout's carried values.
constexpr int kProgramColumns = ProgramModel::Number;
// The item in column 0 carries the program's index in the list under this role, and the double
// click reads it back from there.
constexpr int kProgramRole = Qt::UserRole;

QTableWidgetItem* cell(const QVariant& display) {
    auto* item = new QTableWidgetItem;  // the table takes it
    item->setData(Qt::DisplayRole, display);
    // Neither editable nor checkable by the user: the check boxes set later show a state and
    // cannot be clicked.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

SearchResultsDlg::SearchResultsDlg(QWidget* parent)
    : QDialog(parent, Qt::Window), table_(new QTableWidget(this)) {
    setObjectName(QStringLiteral("searchResults"));
    // The satellite's name takes column 0, so program column c stands at 1 + c here and in
    // showPrograms().
    QStringList headers{SatelliteModel::columnName(SatelliteModel::Name)};
    for (int c = 0; c < kProgramColumns; ++c) {
        headers << ProgramModel::columnName(c);
    }
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    resize(820, 420);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Whichever column was clicked, the index is in column 0.
        Q_EMIT chosen(table_->item(row, 0)->data(kProgramRole).value<qulonglong>());
    });
}

// Fills the table with copies of the values, so later edits of the list do not show until the next
// call. The indices sent by chosen() likewise refer to the list as it was at this call.
void SearchResultsDlg::showPrograms(const ChannelList& list,
                                    const std::vector<std::size_t>& programs,
                                    const QString& query) {
    setWindowTitle(tr("所有匹配“%1”的节目（%2 个）").arg(query).arg(programs.size()));
    // Going through 0 rows deletes the old items and their selection before the new ones are made.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(programs.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        const std::size_t p = programs[static_cast<std::size_t>(row)];
        // at() throws on an index past the list, where [] would read beyond it.
        const ChannelProgram& program = list.programs.at(p);
        // A program without a satellite, or with an index past the satellites, gets the same
        // wording as row 0 of the satellite table.
        const bool owned = program.satellite && *program.satellite < list.satellites.size();
        QTableWidgetItem* satellite = cell(owned ? qs(list.satellites[*program.satellite].name)
                                                 : SatelliteModel::tr("（第一个卫星之前）"));
        satellite->setData(kProgramRole, static_cast<qulonglong>(p));
        table_->setItem(row, 0, satellite);
        table_->setItem(row, 1 + ProgramModel::Name, cell(qs(program.name)));
        for (int c = ProgramModel::Fre; c < kProgramColumns; ++c) {
            // Two shifts meet here: column 3 of the program table is field 2 and goes to column 4
            // of this table.
            const auto field = static_cast<ProgramField>(c - 1);
            const unsigned value = fieldValue(program, field);
            QTableWidgetItem* item = cell(QString::number(value));
            // The cell starts out with the plain number; polarity replaces it with a letter, and
            // the flags from Scramble on replace it with a check box and no text.
            if (c == ProgramModel::Polar) {
                item->setText(value ? QStringLiteral("V") : QStringLiteral("H"));
            } else if (c >= ProgramModel::Scramble) {
                item->setText(QString());
                item->setData(Qt::CheckStateRole, value ? Qt::Checked : Qt::Unchecked);
            }
            table_->setItem(row, 1 + c, item);
        }
    }
    // Widths are measured from the contents, so this comes after the rows are filled.
    table_->resizeColumnsToContents();
}

}  // namespace bintool::ui
