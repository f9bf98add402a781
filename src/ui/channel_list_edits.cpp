// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's edit commands: insert, delete, copy, paste, order, duplicates.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <numeric>

#include "channels/channel_duplicates.h"
#include "channels/program_clipboard.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/refusal_texts.h"
#include "ui/rejected_cells_dlg.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// A new program takes the values of the row it follows; an empty group gets a plain one.
ChannelProgram newProgram(const ChannelList& list, std::optional<std::size_t> like) {
    ChannelProgram p;
    if (like) {
        p = list.programs[*like];
    } else {
        p.fields.fre = 11000;
        p.fields.symbolRate = 27500;
        if (list.layout == DatabaseLayout::Flat && !list.programs.empty()) {
            p.carried = list.programs.back().carried;
        }
    }
    p.name = ChannelListWindow::tr("新节目").toStdString();
    return p;
}

}  // namespace

void ChannelListWindow::InsertRow() {
    ChannelDocument& d = *document_;
    const ChannelList& list = d.list();
    if (satellitesActive()) {
        const auto chosen = selectedSatellites();
        const std::size_t at = chosen.empty() ? list.satellites.size() : chosen.back() + 1;
        ChannelSatellite s = chosen.empty() ? ChannelSatellite{} : list.satellites[chosen.back()];
        if (chosen.empty()) {
            s.fields.localFre1 = s.fields.localFre2 = 9750;
        }
        s.name = tr("新卫星").toStdString();
        run(std::make_unique<AddSatelliteCommand>(d, at, s));
        satellites_->setCurrentIndex(
            satelliteModel_->index(SatelliteModel::rowOf(at), SatelliteModel::Name));
        return;
    }
    const ProgramPlace at = insertPlace();
    const ProgramRange r = groupRange(list, at.satellite);
    const std::optional<std::size_t> like =
        at.position > 0 ? std::optional(r.begin + at.position - 1) : std::nullopt;
    run(std::make_unique<InsertProgramsCommand>(d, at, std::vector{newProgram(list, like)},
                                                tr("插入节目")));
    selectPrograms({r.begin + at.position});
}

ProgramPlace ChannelListWindow::insertPlace() const {
    const auto chosen = selectedPrograms();
    const ProgramRange r = groupRange(document_->list(), programModel_->group());
    return ProgramPlace{programModel_->group(),
                        chosen.empty() ? r.end - r.begin : chosen.back() + 1 - r.begin};
}

void ChannelListWindow::CopyRows() {
    const auto chosen = selectedPrograms();
    if (!chosen.empty()) {
        QApplication::clipboard()->setText(
            QString::fromStdString(programRowsText(document_->list(), chosen)));
    }
}

void ChannelListWindow::PasteRows() {
    const PastedPrograms pasted = parsePastedPrograms(
        QApplication::clipboard()->text().toStdString(), document_->list().codePage);
    if (!pasted.refusal.empty()) {
        refuse(refusalText(pasted.refusal));
        return;
    }
    if (!pasted.rejectedCells.empty()) {
        if (rejectedCells_ == nullptr) {
            rejectedCells_ = new RejectedCellsDlg(this);  // owned by the window
        }
        rejectedCells_->showCells(tr("剪贴板"), QString(), pasted.rejectedCells);
        refuse(tr("粘贴的行中有 %1 个单元格不被接受，未插入任何节目。")
                   .arg(pasted.rejectedCells.size()));
        return;
    }
    const ChannelList& list = document_->list();
    const ProgramPlace at = insertPlace();
    const ProgramRange r = groupRange(list, at.satellite);
    std::vector<ChannelProgram> programs = pasted.programs;
    if (list.layout == DatabaseLayout::Flat && at.position > 0) {
        for (ChannelProgram& p : programs) {  // they join the run of the row above
            p.carried = list.programs[r.begin + at.position - 1].carried;
        }
    }
    const std::size_t count = programs.size();
    const QString why = document_->perform(std::make_unique<InsertProgramsCommand>(
        *document_, at, std::move(programs), tr("粘贴节目")));
    if (!why.isEmpty()) {
        refuse(why);
        return;
    }
    std::vector<std::size_t> inserted(count);
    std::iota(inserted.begin(), inserted.end(), r.begin + at.position);
    selectPrograms(inserted);
    status_->setText(pasted.namesWithQuestionMarks == 0
                         ? QString()
                         : tr("%1 个名称含有代码页 %2 无法表示的字符，已按导入的方式存为“?”。")
                               .arg(pasted.namesWithQuestionMarks)
                               .arg(document_->list().codePage.number()));
}

void ChannelListWindow::DeleteRows() {
    if (satellitesActive()) {
        const auto chosen = selectedSatellites();
        if (chosen.empty()) {
            return;
        }
        const auto answer = services_.ask(
            this, tr("删除所选卫星时，是否同时删除它们的节目？\n选“否”则节目归入前一个卫星。"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            return;
        }
        run(std::make_unique<DeleteSatellitesCommand>(*document_, chosen,
                                                      answer == QMessageBox::Yes));
        return;
    }
    run(std::make_unique<DeleteProgramsCommand>(*document_, selectedPrograms()));
}

void ChannelListWindow::DuplicateRows() {
    run(std::make_unique<DuplicateProgramsCommand>(*document_, selectedPrograms()));
}

void ChannelListWindow::ShiftRows(int step) {
    if (satellitesActive()) {
        const auto chosen = selectedSatellites();
        const std::size_t n = document_->list().satellites.size();
        if (chosen.size() != 1 || (step < 0 && chosen[0] == 0) ||
            (step > 0 && chosen[0] + 1 >= n)) {
            return;
        }
        const std::size_t to = step < 0 ? chosen[0] - 1 : chosen[0] + 1;
        run(std::make_unique<MoveSatelliteCommand>(*document_, chosen[0], to));
        satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(to), 0));
        return;
    }
    const auto chosen = selectedPrograms();
    auto command = std::make_unique<ShiftProgramsCommand>(*document_, chosen, step);
    ShiftProgramsCommand& shift = *command;
    QString why = document_->perform(std::move(command));
    if (!why.isEmpty()) {
        return;  // nothing moved: the selection stands at its group's edge
    }
    selectPrograms(shift.movedTo(chosen));
}

void ChannelListWindow::SortPrograms(int order) {
    run(std::make_unique<SortProgramsCommand>(*document_, programModel_->group(),
                                              static_cast<ProgramOrder>(order)));
}

void ChannelListWindow::FindDuplicates(bool sameName) {
    const auto sets = findDuplicates(
        document_->list(), sameName ? DuplicateKind::SameName : DuplicateKind::SameService);
    if (sets.empty()) {
        status_->setText(sameName ? tr("没有同名的节目。") : tr("没有重复的节目。"));
        return;
    }
    const std::vector<std::size_t> extra = allButFirst(sets);
    filter_->clear();
    const auto owner = document_->list().programs[extra.front()].satellite;
    satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(owner), 0));
    selectPrograms(extra);  // those of the satellite shown
    const auto answer =
        services_.ask(this,
                      tr("找到 %1 组重复节目，共 %2 个多余（已选中）。删除每组第一个以外的节目？")
                          .arg(sets.size())
                          .arg(extra.size()),
                      QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        run(std::make_unique<DeleteProgramsCommand>(*document_, extra));
    }
}

}  // namespace bintool::ui
