// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's view of the list: counts, the name filter, which group shows,
// the selection, and the status line.

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "channels/list_limits.h"
#include "ui/channel_list_window.h"
#include "ui/count_texts.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"

namespace bintool::ui {

// A model reset forgets the current cell and the selection: the edited cell keeps its place,
// and the satellite table keeps the group the programs show.
void ChannelListWindow::keepPlaceAcrossResets() {
    connect(programModel_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = programs_->currentIndex();
        programPlace_ = {current.row(), current.column()};
        selectedRows_.clear();
        for (const QModelIndex& i : programs_->selectionModel()->selectedRows()) {
            selectedRows_.push_back(i.row());
        }
    });
    connect(programModel_, &QAbstractItemModel::modelReset, this, [this] {
        QItemSelection selection;
        const int last = programModel_->columnCount() - 1;
        for (const int row : selectedRows_) {
            if (row < programModel_->rowCount()) {
                selection.select(programModel_->index(row, 0), programModel_->index(row, last));
            }
        }
        programs_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = programModel_->index(programPlace_.first, programPlace_.second);
        if (current.isValid()) {
            programs_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        }
    });
    connect(satelliteModel_, &QAbstractItemModel::modelReset, this, [this] {
        satellites_->setCurrentIndex(
            satelliteModel_->index(SatelliteModel::rowOf(programModel_->group()), 0));
    });
}

// Counts and filter after every change of the list.
void ChannelListWindow::refresh() {
    const ChannelList& list = document_->list();
    const ListSize size = measureList(list);
    const std::size_t usable = list.slotCount >= 2 ? list.slotCount - 2 : 0;
    const QString counts = satelliteProgramCounts(list.satellites.size(), list.programs.size()) +
                           tr(" · %1 / %2 记录").arg(size.records).arg(usable);
    counts_->setText(note_.isEmpty() || isWindowModified() ? counts : note_ + u' ' + counts);
    applyFilter();
}

// A satellite stays when its name matches or one of its programs does; a matching satellite
// shows all its programs.
void ChannelListWindow::applyFilter() {
    const QString wanted = filter_->text().trimmed();
    const ChannelList& list = document_->list();
    const auto matches = [&wanted](const std::string& name) {
        return wanted.isEmpty() ||
               QString::fromStdString(name).contains(wanted, Qt::CaseInsensitive);
    };
    for (int row = 0; row < satelliteModel_->rowCount(); ++row) {
        const auto s = SatelliteModel::satelliteOf(row);
        const ProgramRange r = groupRange(list, s);
        bool shown = s ? matches(list.satellites[*s].name) : wanted.isEmpty();
        for (std::size_t p = r.begin; !shown && p < r.end; ++p) {
            shown = matches(list.programs[p].name);
        }
        if (!s && r.begin == r.end) {
            shown = false;  // no uncounted programs: nothing to show in that row
        }
        satellites_->setRowHidden(row, !shown);
    }
    const auto group = programModel_->group();
    const bool groupMatches = group && matches(list.satellites[*group].name);
    for (int row = 0; row < programModel_->rowCount(); ++row) {
        const std::size_t p = programModel_->programAt(row);
        programs_->setRowHidden(row, !groupMatches && !matches(list.programs[p].name));
    }
}

void ChannelListWindow::showGroupOfSelection() {
    const QModelIndex current = satellites_->currentIndex();
    if (!current.isValid()) {
        return;  // a reset; the group stays
    }
    const auto group = SatelliteModel::satelliteOf(current.row());
    if (group != programModel_->group()) {
        programModel_->showGroup(group);
        applyFilter();
    }
}

bool ChannelListWindow::satellitesActive() const {
    return satellites_->isVisible() && satellites_->hasFocus();
}

std::vector<std::size_t> ChannelListWindow::selectedPrograms() const {
    std::vector<std::size_t> out;
    for (const QModelIndex& i : programs_->selectionModel()->selectedRows()) {
        out.push_back(programModel_->programAt(i.row()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::size_t> ChannelListWindow::selectedSatellites() const {
    std::vector<std::size_t> out;
    for (const QModelIndex& i : satellites_->selectionModel()->selectedRows()) {
        if (const auto s = SatelliteModel::satelliteOf(i.row())) {
            out.push_back(*s);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ChannelListWindow::selectPrograms(const std::vector<std::size_t>& programs) {
    QItemSelection selection;
    for (const std::size_t p : programs) {
        const int row = programModel_->rowOf(p);
        if (row >= 0) {
            selection.select(programModel_->index(row, 0),
                             programModel_->index(row, programModel_->columnCount() - 1));
        }
    }
    programs_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!programs.empty() && programModel_->rowOf(programs.front()) >= 0) {
        programs_->selectionModel()->setCurrentIndex(
            programModel_->index(programModel_->rowOf(programs.front()), 0),
            QItemSelectionModel::NoUpdate);
    }
}

void ChannelListWindow::run(std::unique_ptr<ListCommand> command) {
    const QString why = document_->perform(std::move(command));
    if (!why.isEmpty()) {
        refuse(why);
    } else {
        status_->clear();
    }
}

void ChannelListWindow::refuse(const QString& why) {
    status_->setText(why);
}

}  // namespace bintool::ui
