// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's sorting: by the header a technician clicks, in the order of the
// window's language, one way and then the other.

#include <QCollator>
#include <QHeaderView>
#include <QTableView>

#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/window_language.h"

namespace bintool::ui {
namespace {

// Pinyin in the Chinese window; in both, letters without regard to case.
NameComparison windowNameOrder() {
    QCollator collator(currentWindowLanguage() == WindowLanguage::Chinese
                           ? QLocale(QLocale::Chinese, QLocale::China)
                           : QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return [collator](const std::string& a, const std::string& b) {
        return collator.compare(QString::fromStdString(a), QString::fromStdString(b));
    };
}

constexpr std::pair<int, ProgramOrder> kSortColumns[] = {
    {ProgramModel::Name, ProgramOrder::Name},
    {ProgramModel::Fre, ProgramOrder::Frequency},
    {ProgramModel::Polar, ProgramOrder::Polarisation}};

}  // namespace

void ChannelListWindow::SortPrograms(int order) {
    sortGroup(static_cast<ProgramOrder>(order), false);
}

void ChannelListWindow::sortByColumn(int column) {
    for (const auto& [sortColumn, order] : kSortColumns) {
        if (sortColumn == column) {
            sortGroup(order, sortedBy_ && sortedBy_->first == column && !sortedBy_->second);
            return;
        }
    }
    // Not a column to sort by: the indicator stays where it was (the header may have moved it).
    QHeaderView* header = programs_->horizontalHeader();
    if (sortedBy_) {
        header->setSortIndicator(sortedBy_->first,
                                 sortedBy_->second ? Qt::DescendingOrder : Qt::AscendingOrder);
    }
}

void ChannelListWindow::sortGroup(ProgramOrder order, bool descending) {
    // A group already in this order stays as it is; the indicator says which order it is.
    sorting_ = true;
    document_->perform(std::make_unique<SortProgramsCommand>(
        *document_, programModel_->group(), ProgramSort{order, descending, windowNameOrder()}));
    sorting_ = false;
    int column = ProgramModel::Name;
    for (const auto& [sortColumn, sortOrder] : kSortColumns) {
        column = sortOrder == order ? sortColumn : column;
    }
    sortedBy_ = std::pair{column, descending};
    QHeaderView* header = programs_->horizontalHeader();
    header->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
}

}  // namespace bintool::ui
