// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's satellites on the clipboard: copied with their programs as sheet
// rows, and pasted with the import's row rules, all of them or none.

#include <QLabel>
#include <QTableView>

#include "channels/edit/lnb_reach.h"
#include "channels/edit/satellite_clipboard.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/paste_satellites_command.h"
#include "ui/editor/source_list_window.h"
#include "ui/name_loss_texts.h"
#include "ui/rejected_cells_dlg.h"

namespace bintool::ui {

// Takes satellites that arrive as text into the list, and words what the user is told about pasted
// rows. takeSatellites parses the text, then declines it, refuses it with its bad cells shown in a
// dialog, or runs one command and selects the new rows. The messages share the status line:
// notePastedNames clears it while noteOutOfLnbReach adds to it, so a reach note set before
// notePastedNames would be lost.
void ChannelListWindow::refusePastedCells(const std::vector<RejectedCell>& cells, RowsFrom from,
                                          bool satellites) {
    if (rejectedCells_ == nullptr) {
        rejectedCells_ = new RejectedCellsDlg(this);  // owned by the window
    }
    // The title is read from the source window, so without one the cells are shown as clipboard
    // cells, whatever the rows came from.
    if (from == RowsFrom::SourceList && sourceList_ != nullptr) {
        rejectedCells_->showSourceListCells(cells, sourceList_->windowTitle());
    } else {
        rejectedCells_->showClipboardCells(cells);
    }
    refuse(takenCellsRefused(from, cells.size(), satellites));
}

void ChannelListWindow::notePastedNames(const NameLoss& lostNames) {
    status_->clear();
    reportNameLoss(services_, this, lostNames);
}

void ChannelListWindow::noteOutOfLnbReach(const std::vector<std::size_t>& programs) {
    constexpr std::size_t kNamed = 5;
    const ChannelList& list = document_->list();
    const std::vector<std::size_t> out = programsOutOfLnbReach(list, programs);
    if (out.empty()) {
        return;
    }
    QStringList named;
    // With 7 programs out of reach, the first 5 are named and an ellipsis follows, while the
    // message still counts 7; with exactly 5 there is no ellipsis.
    for (std::size_t k = 0; k < out.size() && k < kNamed; ++k) {
        const ChannelProgram& p = list.programs[out[k]];
        named << tr("“%1” %2 MHz").arg(QString::fromStdString(p.name)).arg(p.fields.fre);
    }
    if (out.size() > kNamed) {
        named << tr("……");
    }
    const QString note =
        tr("%n 个节目的频率不在其卫星的本振能接收的范围内（与本振相差 %1 至 %2 MHz）：%3。",
           nullptr, static_cast<int>(out.size()))
            .arg(kTunerLowMHz)
            .arg(kTunerHighMHz)
            .arg(named.join(tr("、")));
    status_->setText(status_->text().isEmpty() ? note : status_->text() + u' ' + note);
}

// In a Flat list the programs go in where programs are taken, carrying their satellite's
// values.
bool ChannelListWindow::takeSatellites(const std::string& text, ProgramPlace programAt,
                                       std::size_t at, RowsFrom from) {
    const ChannelList& list = document_->list();
    PastedSatellites pasted =
        parsePastedSatellites(text, list.codePage, autoFitNames(), list.layout);
    // False tells the caller that the text holds no satellites; true means the text was dealt
    // with, even when it was refused.
    if (!pasted.holdsSatellites) {
        return false;
    }
    // One rejected cell stops the whole paste, before a command exists that could change the list.
    if (!pasted.rejectedCells.empty()) {
        refusePastedCells(pasted.rejectedCells, from, true);
        return true;
    }
    if (list.layout == DatabaseLayout::Flat) {
        if (run(std::make_unique<InsertProgramsCommand>(
                *document_, programAt, carriedPrograms(std::move(pasted.satellites)),
                tr("粘贴节目")))) {
            notePastedNames(pasted.lostNames);
        }
        return true;
    }
    // A place past the end means appending: with 4 satellites, 9 becomes 4.
    at = std::min(at, list.satellites.size());
    // Counted before the satellites are moved into the command, since the selection below still
    // needs the number.
    const std::size_t count = pasted.satellites.size();
    if (!run(std::make_unique<PasteSatellitesCommand>(*document_, at,
                                                      std::move(pasted.satellites)))) {
        return true;
    }
    satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(at), 0));
    QItemSelection selection;
    // The current cell was set first, so that this selection has the last word: with at 2 and
    // count 3, the rows of satellites 2 to 4 end up selected.
    selection.select(satelliteModel_->index(SatelliteModel::rowOf(at), 0),
                     satelliteModel_->index(SatelliteModel::rowOf(at + count - 1),
                                            SatelliteModel::ColumnCount - 1));
    satellites_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    satellites_->scrollTo(satelliteModel_->index(SatelliteModel::rowOf(at), 0));
    notePastedNames(pasted.lostNames);
    return true;
}

}  // namespace bintool::ui
