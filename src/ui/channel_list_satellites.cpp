// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's satellites on the clipboard: copied with their programs as sheet
// rows, and pasted with the import's row rules, all of them or none.

#include <QLabel>
#include <QTableView>

#include "channels/edit/satellite_clipboard.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/paste_satellites_command.h"
#include "ui/name_loss_texts.h"
#include "ui/rejected_cells_dlg.h"

namespace bintool::ui {

void ChannelListWindow::refusePastedCells(const std::vector<RejectedCell>& cells,
                                          const QString& why) {
    if (rejectedCells_ == nullptr) {
        rejectedCells_ = new RejectedCellsDlg(this);  // owned by the window
    }
    rejectedCells_->showClipboardCells(cells);
    refuse(why);
}

void ChannelListWindow::notePastedNames(const NameLoss& lostNames) {
    status_->clear();
    reportNameLoss(services_, this, lostNames);
}

// In a Flat list the programs go in where programs are taken, carrying their satellite's
// values.
bool ChannelListWindow::takeSatellites(const std::string& text, ProgramPlace programAt,
                                       std::size_t at) {
    const ChannelList& list = document_->list();
    PastedSatellites pasted =
        parsePastedSatellites(text, list.codePage, autoFitNames(), list.layout);
    if (!pasted.holdsSatellites) {
        return false;
    }
    if (!pasted.rejectedCells.empty()) {
        refusePastedCells(pasted.rejectedCells,
                          tr("粘贴的行中有 %1 个单元格不被接受，未插入任何卫星。")
                              .arg(pasted.rejectedCells.size()));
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
    at = std::min(at, list.satellites.size());
    const std::size_t count = pasted.satellites.size();
    if (!run(std::make_unique<PasteSatellitesCommand>(*document_, at,
                                                      std::move(pasted.satellites)))) {
        return true;
    }
    satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(at), 0));
    QItemSelection selection;
    selection.select(satelliteModel_->index(SatelliteModel::rowOf(at), 0),
                     satelliteModel_->index(SatelliteModel::rowOf(at + count - 1),
                                            SatelliteModel::ColumnCount - 1));
    satellites_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    satellites_->scrollTo(satelliteModel_->index(SatelliteModel::rowOf(at), 0));
    notePastedNames(pasted.lostNames);
    return true;
}

}  // namespace bintool::ui
