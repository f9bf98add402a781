// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's view of the list: counts, the name filter, which group shows,
// the selection, and the status line.

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "channels/edit/list_limits.h"
#include "ui/channel_list_window.h"
#include "ui/control_ids.h"
#include "ui/count_texts.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/row_selection.h"
#include "ui/template_builder.h"

namespace bintool::ui {

// A model reset forgets the current cell and the selection: the edited cell keeps its place,
// and the satellite table keeps the group the programs show.
void ChannelListWindow::keepPlaceAcrossResets() {
    // A reset makes the model's indexes invalid, so the place is kept as plain row and column
    // numbers. The selection is kept twice: as rows, for the handler below, and as program
    // indices, which followEdit carries through the edit's trace. rowsChanged_ tells followEdit
    // that these are fresh.
    connect(programModel_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = programs_->currentIndex();
        programPlace_ = {current.row(), current.column()};
        selectedRows_ = selectedRowNumbers(*programs_->selectionModel());
        heldPrograms_ = selectedPrograms();
        rowsChanged_ = true;
    });
    connect(programModel_, &QAbstractItemModel::modelReset, this, [this] {
        // Cuts the rows past the new end, which needs them in ascending order: 2, 5 and 8 in a
        // table that now has 6 rows leave 2 and 5.
        std::vector<int> rows = selectedRows_;
        rows.erase(std::lower_bound(rows.begin(), rows.end(), programModel_->rowCount()),
                   rows.end());
        programs_->selectionModel()->select(wholeRows(*programModel_, rows),
                                            QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = programModel_->index(programPlace_.first, programPlace_.second);
        // NoUpdate moves the current cell without disturbing the rows just selected. If the old
        // place is gone, no current cell is set here.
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
    const DatabaseRoom room = databaseRoom(size, list.slotCount);
    // A Flat list counts its satellites as its sheet's satellite rows, as the main window does.
    const QString counts =
        satelliteProgramCounts(qsizetype(size.satelliteRows), qsizetype(list.programs.size())) +
        QStringLiteral(" · ") + roomSummary(room);
    // The note stands before the counts until the window is marked modified.
    counts_->setText(note_.isEmpty() || isWindowModified() ? counts : note_ + u' ' + counts);
    counts_->setToolTip(roomLines(room));
    // The search hits are indices into the list, so after a change they have to be found again.
    applyFilter();
}

// A satellite stays when its name matches or one of its programs does; a matching satellite
// shows all its programs.
void ChannelListWindow::applyFilter() {
    const ChannelList& list = document_->list();
    // The search runs first, because the test below reads hits_.
    hits_ = searchPrograms(list, filter_->text().toStdString());
    const auto shows = [&](std::size_t p) {
        return !hits_.active || letThrough_.contains(p) || hits_.isHit(p);
    };
    // The row without a satellite stands for the uncounted programs. For a satellite not named by
    // the search, the loop stops at its first shown program: with range 10 to 15 and a hit at 12,
    // the programs after 12 are not looked at.
    for (int row = 0; row < satelliteModel_->rowCount(); ++row) {
        const auto s = SatelliteModel::satelliteOf(row);
        const ProgramRange r = groupRange(list, s);
        bool shown = !hits_.active || (s && hits_.satellitesNamed[*s] != 0);
        for (std::size_t p = r.begin; !shown && p < r.end; ++p) {
            shown = shows(p);
        }
        if (!s && r.begin == r.end) {
            shown = false;  // no uncounted programs: nothing to show in that row
        }
        satellites_->setRowHidden(row, !shown);
    }
    for (int row = 0; row < programModel_->rowCount(); ++row) {
        programs_->setRowHidden(row, !shows(programModel_->programAt(row)));
    }
    // Comes after the rows are hidden, since the note depends on whether the chosen satellite's
    // row is hidden.
    showNote();
    showHits();
}

// Says why the program pane shows no rows, or what the rows it shows are.
void ChannelListWindow::showNote() {
    const ChannelList& list = document_->list();
    const auto group = programModel_->group();
    QString note;
    if (list.layout == DatabaseLayout::Grouped && group &&
        satellites_->isRowHidden(SatelliteModel::rowOf(group))) {
        note = tr("筛选“%1”隐藏了所选的卫星“%2”：它和它的节目都不含这段文字。请选择其他卫星，"
                  "或清除筛选。")
                   .arg(filter_->text().trimmed(),
                        QString::fromStdString(list.satellites[*group].name));
    } else if (list.layout == DatabaseLayout::Grouped && !group && programModel_->rowCount() > 0) {
        note =
            tr("这些节目排在第一个卫星之前，不属于任何卫星：接收机的菜单可能不会列出它们。"
               "把它们拖到一个卫星上即可归入该卫星。");
    }
    paneNote_->setText(note);
    paneNote_->setVisible(!note.isEmpty());
}

void ChannelListWindow::showGroupOfSelection() {
    const QModelIndex current = satellites_->currentIndex();
    if (!current.isValid()) {
        return;  // a reset; the group stays
    }
    const auto group = SatelliteModel::satelliteOf(current.row());
    if (group != programModel_->group()) {
        const QModelIndex cell = programs_->currentIndex();
        // The choice in the old group is stored before showGroup, while the table's rows still
        // translate to that group's programs.
        choices_.leave(
            groupRange(document_->list(), programModel_->group()),
            {selectedPrograms(),
             cell.isValid() ? std::optional(programModel_->programAt(cell.row())) : std::nullopt});
        programModel_->showGroup(group);
        rowsChanged_ = false;  // another group, not an edit
        // The recorded sort column described the group just left, so it must not mark the new one
        // as sorted.
        sortedBy_.reset();
        programs_->horizontalHeader()->setSortIndicatorShown(false);
        // The filter runs before showChoice, which asks the table which rows are hidden. The
        // column carries over from the old cell; with no old cell it is -1 and becomes 0.
        applyFilter();
        showChoice(choices_.enter(groupRange(document_->list(), programModel_->group())),
                   std::max(cell.column(), 0));
    }
}

// Rows the search hides are not chosen again: no key acts on a program out of sight.
void ChannelListWindow::showChoice(const GroupChoices::Choice& choice, int column) {
    // rowOf gives a negative row for a program outside the group shown, so that case counts as not
    // shown.
    const auto shown = [this](int row) { return row >= 0 && !programs_->isRowHidden(row); };
    std::vector<int> rows;
    for (const std::size_t p : choice.chosen) {
        if (const int row = programModel_->rowOf(p); shown(row)) {
            rows.push_back(row);
        }
    }
    // The current row is looked for in three steps: the remembered one if it is shown, else the
    // first chosen row still shown, else the first visible row of the table, which then also
    // becomes the selection. If the filter hides every row, it stays -1, the selection is cleared
    // and the current cell is not moved.
    int current = choice.current ? programModel_->rowOf(*choice.current) : -1;
    if (!shown(current)) {
        current = -1;
    }
    if (current < 0 && !rows.empty()) {
        current = rows.front();
    }
    for (int row = 0; current < 0 && row < programModel_->rowCount(); ++row) {
        if (shown(row)) {
            current = row;
            rows = {row};
        }
    }
    QItemSelectionModel& selection = *programs_->selectionModel();
    selection.select(wholeRows(*programModel_, rows), QItemSelectionModel::ClearAndSelect);
    if (current >= 0) {
        selection.setCurrentIndex(programModel_->index(current, column),
                                  QItemSelectionModel::NoUpdate);
        programs_->scrollTo(programModel_->index(current, column));
    }
}

bool ChannelListWindow::satellitesActive() const {
    return satellites_->isVisible() && satellites_->hasFocus();
}

// Returns indices into the list's programs, not table rows, in ascending order.
std::vector<std::size_t> ChannelListWindow::selectedPrograms() const {
    std::vector<std::size_t> out;
    for (const int row : selectedRowNumbers(*programs_->selectionModel())) {
        out.push_back(programModel_->programAt(row));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The row of uncounted programs has no satellite and is skipped, so the result can be empty
// although a row is selected.
std::vector<std::size_t> ChannelListWindow::selectedSatellites() const {
    std::vector<std::size_t> out;
    for (const int row : selectedRowNumbers(*satellites_->selectionModel())) {
        if (const auto s = SatelliteModel::satelliteOf(row)) {
            out.push_back(*s);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Programs outside the group shown have no row and are dropped; an empty argument clears the
// selection. The current cell goes to the first program given, not the topmost row: for 7 and 3 it
// goes to 7. If that first program has no row, the current cell stays where it was.
void ChannelListWindow::selectPrograms(const std::vector<std::size_t>& programs) {
    std::vector<int> rows;
    for (const std::size_t p : programs) {
        if (const int row = programModel_->rowOf(p); row >= 0) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end());
    programs_->selectionModel()->select(wholeRows(*programModel_, rows),
                                        QItemSelectionModel::ClearAndSelect);
    if (!programs.empty() && programModel_->rowOf(programs.front()) >= 0) {
        programs_->selectionModel()->setCurrentIndex(
            programModel_->index(programModel_->rowOf(programs.front()), 0),
            QItemSelectionModel::NoUpdate);
    }
}

// The document answers with an empty text when the command went through; any other text is the
// reason for refusal and goes to the status line. Callers use the result to skip what should
// follow a successful edit.
bool ChannelListWindow::run(std::unique_ptr<ListCommand> command) {
    const QString why = document_->perform(std::move(command));
    if (!why.isEmpty()) {
        refuse(why);
    }
    return why.isEmpty();
}

void ChannelListWindow::refuse(const QString& why) {
    status_->setText(why);
}

// Brings the window's stored indices in line with an edit. trace.programs is indexed by a
// program's old place and gives its new one, or nothing if it was removed; trace.changedPrograms
// holds new places. Removing program 1 of 4 gives 0, nothing, 1, 2, so a program let through as 3
// is now 2.
void ChannelListWindow::followEdit(const EditTrace& trace, bool replayed) {
    status_->clear();  // it went through: an earlier refusal no longer holds
    choices_.follow(trace);
    std::vector<char> kept(document_->list().programs.size(), 0);
    std::set<std::size_t> through;
    for (const std::size_t p : letThrough_) {
        if (p < trace.programs.size() && trace.programs[p]) {
            through.insert(*trace.programs[p]);
        }
    }
    // Marks the new places filled by programs that were there before; a changed program at an
    // unmarked place was added by this edit.
    for (const auto& p : trace.programs) {
        if (p) {
            kept.at(*p) = 1;
        }
    }
    // A program merely altered by a fresh edit gets no entry here, so the filter may still hide
    // it.
    for (const std::size_t p : trace.changedPrograms) {
        if (!kept[p] || replayed) {
            through.insert(p);  // added, or brought back: shown whatever the filter says
        }
    }
    letThrough_ = std::move(through);
    // sortGroup sets sorting_ around its own command, so the sort does not wipe its own mark.
    // Another edit may break the order, and the indicator goes.
    if (!sorting_) {
        sortedBy_.reset();
        programs_->horizontalHeader()->setSortIndicatorShown(false);
    }
    if (replayed) {
        showChanged(trace);
    } else if (rowsChanged_) {
        // Selects the same programs rather than the same rows: one that moved from row 2 to row 5
        // stays selected, replacing what the reset handler restored by row number.
        std::vector<std::size_t> selection;
        for (const std::size_t p : heldPrograms_) {
            if (p < trace.programs.size() && trace.programs[p]) {
                selection.push_back(*trace.programs[p]);
            }
        }
        if (!selection.empty()) {
            selectPrograms(selection);
        } else if (!selectedRows_.empty() && programModel_->rowCount() > 0) {
            // The chosen rows are gone: the row that took the first one's place, or the last.
            const int row = std::min(selectedRows_.front(), programModel_->rowCount() - 1);
            selectPrograms({programModel_->programAt(row)});
        }
    }
    // Cleared so that a later edit without a reset does not bring back an outdated selection.
    rowsChanged_ = false;
    applyFilter();
}

// An undo or redo selects what it changed and scrolls to it, in the group it stands in.
void ChannelListWindow::showChanged(const EditTrace& trace) {
    const ChannelList& list = document_->list();
    if (!trace.changedPrograms.empty()) {
        const std::size_t first = trace.changedPrograms.front();
        // Rows exist only for the group the table holds, so the satellite is made current before
        // its programs are selected.
        if (list.layout == DatabaseLayout::Grouped) {
            satellites_->setCurrentIndex(
                satelliteModel_->index(SatelliteModel::rowOf(list.programs[first].satellite), 0));
        }
        selectPrograms(trace.changedPrograms);
        programs_->scrollTo(programModel_->index(programModel_->rowOf(first), 0));
        return;
    }
    // Reached when no program changed: changed programs take precedence, and satellites changed
    // along with them are not selected.
    if (trace.changedSatellites.empty()) {
        return;
    }
    const int first = SatelliteModel::rowOf(trace.changedSatellites.front());
    satellites_->setCurrentIndex(satelliteModel_->index(first, 0));
    std::vector<int> rows;
    for (const std::size_t s : trace.changedSatellites) {
        rows.push_back(SatelliteModel::rowOf(s));
    }
    std::sort(rows.begin(), rows.end());
    // Replaces the selection left by making the first satellite current, so that all the changed
    // ones are selected.
    satellites_->selectionModel()->select(wholeRows(*satelliteModel_, rows),
                                          QItemSelectionModel::ClearAndSelect);
    satellites_->scrollTo(satelliteModel_->index(first, 0));
}

bool ChannelListWindow::autoFitNames() const {
    const QWidget* main = parentWidget();
    const auto* box = main != nullptr ? control<QCheckBox>(*main, id::kAutoFitNames) : nullptr;
    // Without a parent window or without the box in it, names are fitted, as if the box were
    // checked.
    return box == nullptr || box->isChecked();
}

}  // namespace bintool::ui
