// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's search: the hits counted per satellite and in the bar, F3 and
// Shift+F3 from hit to hit across satellites, and every hit in one table.

#include <QLineEdit>
#include <QTableView>
#include <algorithm>

#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/search_bar.h"
#include "ui/editor/search_results_dlg.h"

namespace bintool::ui {
namespace {

// The hits, and the rows let through since the search was typed: what the tables show.
std::vector<std::size_t> shownPrograms(const SearchHits& hits, const std::set<std::size_t>& added,
                                       std::size_t programs) {
    std::vector<std::size_t> shown = hits.programs;
    for (const std::size_t p : added) {
        if (p < programs && !hits.isHit(p)) {
            shown.insert(std::upper_bound(shown.begin(), shown.end(), p), p);
        }
    }
    return shown;
}

}  // namespace

void ChannelListWindow::showHits() {
    std::vector<std::size_t> perRow;
    if (hits_.active) {
        perRow.push_back(hits_.uncounted);
        perRow.insert(perRow.end(), hits_.perSatellite.begin(), hits_.perSatellite.end());
    }
    satelliteModel_->showHits(std::move(perRow));
    satellites_->setColumnHidden(SatelliteModel::Hits, !hits_.active);
    showHitPosition();
    if (results_ != nullptr && results_->isVisible()) {
        results_->showPrograms(document_->list(),
                               shownPrograms(hits_, letThrough_, document_->list().programs.size()),
                               filter_->text().trimmed());
    }
}

// Which hit the current program is, if it is one.
void ChannelListWindow::showHitPosition() {
    const QModelIndex current = programs_->currentIndex();
    int position = 0;
    if (current.isValid()) {
        const std::size_t program = programModel_->programAt(current.row());
        const auto& p = hits_.programs;
        const auto at = std::lower_bound(p.begin(), p.end(), program);
        position = at != p.end() && *at == program ? static_cast<int>(at - p.begin()) + 1 : 0;
    }
    search_->showCount(position, static_cast<int>(hits_.programs.size()), hits_.active);
}

// From the current program, or from the satellite shown when no program is current.
void ChannelListWindow::GoToHit(bool forward) {
    const QModelIndex current = programs_->currentIndex();
    std::optional<std::size_t> from;
    if (current.isValid()) {
        from = programModel_->programAt(current.row());
    } else {
        const std::size_t begin = groupRange(document_->list(), programModel_->group()).begin;
        from =
            forward ? (begin == 0 ? std::nullopt : std::optional(begin - 1)) : std::optional(begin);
    }
    if (const auto to = nextHit(hits_, from, forward)) {
        goToProgram(*to);
    }
}

void ChannelListWindow::goToProgram(std::size_t program) {
    const ChannelList& list = document_->list();
    if (program >= list.programs.size()) {
        return;
    }
    if (list.layout == DatabaseLayout::Grouped) {
        const QModelIndex satellite =
            satelliteModel_->index(SatelliteModel::rowOf(list.programs[program].satellite), 0);
        satellites_->setCurrentIndex(satellite);
        satellites_->scrollTo(satellite);
    }
    selectPrograms({program});
    programs_->scrollTo(programModel_->index(programModel_->rowOf(program), 0));
    showHits();
}

void ChannelListWindow::ShowAllHits() {
    if (results_ == nullptr) {
        results_ = new SearchResultsDlg(this);  // owned by the window
        connect(results_, &SearchResultsDlg::chosen, this, [this](std::size_t program) {
            goToProgram(program);
            activateWindow();
        });
    }
    results_->show();
    showHits();
    results_->raise();
}

}  // namespace bintool::ui
