// SPDX-License-Identifier: GPL-3.0-or-later
// The channel list editor's edit commands: insert, delete, cut, copy, paste, order, duplicates.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <numeric>
#include <set>

#include "channels/edit/channel_duplicates.h"
#include "channels/edit/program_clipboard.h"
#include "channels/edit/satellite_clipboard.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/refusal_texts.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

// `base`, or `base` and a number, that no program of the list has yet, within the record's
// bytes.
std::string freshName(const ChannelList& list, const QString& base) {
    std::set<std::string> used;
    for (const ChannelProgram& p : list.programs) {
        used.insert(p.name);
    }
    // The first round tries the base alone, then come " 2", " 3" and so on: with 新节目 and 新节目 2
    // taken, the result is 新节目 3.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" %1").arg(n);
        QString name = base + suffix;
        // Shortens the base, not the number: the character just before the suffix goes. For "ABCD
        // 2" the index is 6 - 2 - 1 = 3, which leaves "ABC 2". One character of the base stays, so
        // this loop ends even if the name is still refused.
        while (!programName(name.toStdString(), list.codePage).refusal.empty() &&
               name.size() > suffix.size() + 1) {
            name.remove(name.size() - suffix.size() - 1, 1);
        }
        if (!used.contains(name.toStdString())) {
            return name.toStdString();
        }
    }
}

// A new program is tuned as the row it follows (a Flat row also carries its satellite
// values) but is a service of its own: no PIDs yet, a name of its own.
ChannelProgram newProgram(const ChannelList& list, std::optional<std::size_t> like,
                          const QString& name) {
    ChannelProgram p;
    if (like) {
        const ChannelProgram& above = list.programs[*like];
        p.fields.fre = above.fields.fre;
        p.fields.symbolRate = above.fields.symbolRate;
        p.fields.polarisation = above.fields.polarisation;
        p.carried = above.carried;
    } else {
        // With no row above, the tuning starts from fixed values. In the Flat layout the carried
        // satellite values still have to come from somewhere, so the last program of the list
        // lends them.
        p.fields.fre = 11000;
        p.fields.symbolRate = 27500;
        if (list.layout == DatabaseLayout::Flat && !list.programs.empty()) {
            p.carried = list.programs.back().carried;
        }
    }
    p.name = freshName(list, name);
    return p;
}

// The programs an edit put into the list, where they stand after it.
std::vector<std::size_t> addedPrograms(const EditTrace& trace) {
    // Marks the positions that programs from before the edit now hold; the size relies on
    // changedPrograms being ascending, so that back() is the largest. Example: an insert at 2 into
    // four programs gives programs 0, 1, 3, 4 and changed 2. Then 0 and 1 are marked, 3 and 4 lie
    // beyond the size of 3, and 2 is unmarked, hence added.
    std::vector<char> kept(trace.changedPrograms.empty() ? 0 : trace.changedPrograms.back() + 1);
    for (const auto& p : trace.programs) {
        if (p && *p < kept.size()) {
            kept[*p] = 1;
        }
    }
    std::vector<std::size_t> added;
    for (const std::size_t p : trace.changedPrograms) {
        if (!kept[p]) {
            added.push_back(p);
        }
    }
    return added;
}

}  // namespace

void ChannelListWindow::InsertRow() {
    ChannelDocument& d = *document_;
    const ChannelList& list = d.list();
    if (satellitesActive()) {
        const auto chosen = selectedSatellites();
        // Below the last selected satellite, whose values the new one copies, or at the list's end
        // when none is selected; the selection has to be ascending.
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
    // Taken before the edit, which changes the list and may change the selection. The insert
    // happens at or after r.begin, so r.begin is still right afterwards.
    const ProgramPlace at = insertPlace();
    const ProgramRange r = groupRange(list, at.satellite);
    // Index of the row above in the whole list: in a group starting at 10, position 3 follows
    // program 12 and the new one becomes 13. At position 0 the group has no row above to copy.
    const std::optional<std::size_t> like =
        at.position > 0 ? std::optional(r.begin + at.position - 1) : std::nullopt;
    if (run(std::make_unique<InsertProgramsCommand>(
            d, at, std::vector{newProgram(list, like, tr("新节目"))}, tr("插入节目")))) {
        selectPrograms({r.begin + at.position});
        const QModelIndex name =
            programModel_->index(programModel_->rowOf(r.begin + at.position), ProgramModel::Name);
        programs_->scrollTo(name);
        programs_->edit(name);  // ready for the name to be typed
    }
}

// The position counts from the start of the group shown, not of the list. With a group of 10 to 15
// (end excluded) and 11 and 12 selected it is 12 + 1 - 10 = 3; without a selection it is 5, the
// group's end. The subtraction is unsigned, so selected programs must belong to that group.
ProgramPlace ChannelListWindow::insertPlace() const {
    const auto chosen = selectedPrograms();
    const ProgramRange r = groupRange(document_->list(), programModel_->group());
    return ProgramPlace{programModel_->group(),
                        chosen.empty() ? r.end - r.begin : chosen.back() + 1 - r.begin};
}

void ChannelListWindow::CopyRows() {
    // With no satellite selected the copy falls through to the selected programs; with none of
    // those either, the clipboard keeps its content.
    if (satellitesActive() && !selectedSatellites().empty()) {
        QApplication::clipboard()->setText(
            QString::fromStdString(satelliteRowsText(document_->list(), selectedSatellites())));
        return;
    }
    const auto chosen = selectedPrograms();
    if (!chosen.empty()) {
        QApplication::clipboard()->setText(
            QString::fromStdString(programRowsText(document_->list(), chosen)));
    }
}

void ChannelListWindow::CutRows() {
    if (satellitesActive()) {
        if (const auto chosen = selectedSatellites(); !chosen.empty()) {
            // Copied first, since CopyRows reads the selection and the list that the command is
            // about to change. The programs go with their satellites here, without the question
            // deleteSatellites asks.
            CopyRows();
            run(std::make_unique<DeleteSatellitesCommand>(*document_, chosen, true, Removal::Cut));
        }
        return;
    }
    if (const auto chosen = selectedPrograms(); !chosen.empty()) {
        CopyRows();
        run(std::make_unique<DeleteProgramsCommand>(*document_, chosen, Removal::Cut));
    }
}

void ChannelListWindow::PasteRows() {
    TakeRows(QApplication::clipboard()->text());
}

void ChannelListWindow::TakeRows(const QString& rows, RowsFrom from) {
    const auto chosen = selectedSatellites();
    const auto shown = programModel_->group();
    // Satellites go below the last selected one, else below the one shown, else to the top: with 2
    // and 4 selected that is 5.
    TakeRowsAt(rows, insertPlace(),
               !chosen.empty() ? chosen.back() + 1
               : shown         ? *shown + 1
                               : 0,
               from);
}

void ChannelListWindow::TakeRowsAt(const QString& rows, ProgramPlace programAt,
                                   std::size_t satelliteAt, RowsFrom from) {
    std::vector<std::size_t> added;
    // The slot writes into a local variable, so it must be disconnected before this method
    // returns. It collects the added programs whichever of the two calls below makes the edit.
    const QMetaObject::Connection watch =
        connect(document_, &ChannelDocument::edited, this,
                [&added](const EditTrace& trace, bool) { added = addedPrograms(trace); });
    const std::string text = rows.toStdString();
    if (!takeSatellites(text, programAt, satelliteAt, from)) {
        takePrograms(text, programAt, from);
    }
    disconnect(watch);
    noteOutOfLnbReach(added);
}

void ChannelListWindow::takePrograms(const std::string& rows, ProgramPlace at, RowsFrom from) {
    const PastedPrograms pasted =
        parsePastedPrograms(rows, document_->list().codePage, autoFitNames());
    if (!pasted.refusal.empty()) {
        refuse(takenRowsRefusal(from, pasted.refusal));
        return;
    }
    // One rejected cell stops the whole paste; no partial insert is made.
    if (!pasted.rejectedCells.empty()) {
        refusePastedCells(pasted.rejectedCells, from, false);
        return;
    }
    const ChannelList& list = document_->list();
    const ProgramRange r = groupRange(list, at.satellite);
    // The place comes from the caller and may lie past the group's end: position 9 in a group of 5
    // becomes 5.
    at.position = std::min(at.position, r.end - r.begin);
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
    notePastedNames(pasted.lostNames);
}

void ChannelListWindow::DeleteRows() {
    if (satellitesActive()) {
        deleteSatellites();
        return;
    }
    run(std::make_unique<DeleteProgramsCommand>(*document_, selectedPrograms()));
}

// Kept programs never go where no receiver menu lists them: those of the first satellites go
// to the first satellite that stays, and the window says so.
void ChannelListWindow::deleteSatellites() {
    const auto chosen = selectedSatellites();
    if (chosen.empty()) {
        return;
    }
    const ChannelList& list = document_->list();
    std::size_t programs = 0;
    for (const std::size_t s : chosen) {
        const ProgramRange r = groupRange(list, s);
        programs += r.end - r.begin;
    }
    bool withPrograms = true;  // a satellite without programs has none to keep
    // With no satellite left there is nowhere to keep programs, so No is not offered.
    if (programs > 0 && chosen.size() == list.satellites.size()) {
        const auto answer = services_.ask(
            this,
            {.text = tr("删除全部卫星后，没有卫星可以接收它们的 %n 个节目。是否连同节目一起删除？",
                        nullptr, static_cast<int>(programs)),
             .buttons = QMessageBox::Yes | QMessageBox::Cancel,
             .defaultButton = QMessageBox::Cancel});
        if (answer != QMessageBox::Yes) {
            return;
        }
    } else if (programs > 0) {
        const auto answer = services_.ask(
            this,
            {.text = tr("删除所选卫星时，是否同时删除它们的节目？\n选“否”则节目归入前一个卫星，"
                        "第一个卫星的节目归入下一个卫星。"),
             .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
             .defaultButton = QMessageBox::No});
        if (answer == QMessageBox::Cancel) {
            return;
        }
        withPrograms = answer == QMessageBox::Yes;
    }
    std::size_t forward = 0;  // programs of the satellites at the top, and where they go
    std::size_t next = 0;
    // Counts the unbroken run of chosen satellites from the top. For 0, 1 and 4 it stops at next =
    // 2, because chosen[2] is 4: the programs of 0 and 1 go to satellite 2. The selection has to
    // be ascending for this.
    while (next < chosen.size() && chosen[next] == next) {
        const ProgramRange r = groupRange(list, next);
        forward += r.end - r.begin;
        ++next;
    }
    // Copied before the command shifts the indexes. Without a next satellite the whole list is
    // being deleted; withPrograms is then true and the message below is not shown.
    const QString nextName =
        next < list.satellites.size() ? QString::fromStdString(list.satellites[next].name) : "";
    if (run(std::make_unique<DeleteSatellitesCommand>(*document_, chosen, withPrograms)) &&
        !withPrograms && forward > 0) {
        status_->setText(tr("%n 个节目已移入下一个卫星“%1”。", nullptr, static_cast<int>(forward))
                             .arg(nextName));
    }
}

void ChannelListWindow::DuplicateRows() {
    run(std::make_unique<DuplicateProgramsCommand>(*document_, selectedPrograms()));
}

void ChannelListWindow::ShiftRows(int step) {
    if (satellitesActive()) {
        const auto chosen = selectedSatellites();
        const std::size_t n = document_->list().satellites.size();
        // The edge tests come before the arithmetic below: at 0 the unsigned index would wrap. The
        // size test has to be first, since it makes chosen[0] valid.
        if (chosen.size() != 1 || (step < 0 && chosen[0] == 0) ||
            (step > 0 && chosen[0] + 1 >= n)) {
            return;
        }
        const std::size_t to = step < 0 ? chosen[0] - 1 : chosen[0] + 1;
        run(std::make_unique<MoveSatelliteCommand>(*document_, chosen[0], to));
        satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(to), 0));
        return;
    }
    // At the group's edge nothing moves, and nothing needs saying; the selection follows.
    document_->perform(
        std::make_unique<ShiftProgramsCommand>(*document_, selectedPrograms(), step));
}

void ChannelListWindow::FindDuplicates(bool sameName) {
    const auto sets = findDuplicates(
        document_->list(), sameName ? DuplicateKind::SameName : DuplicateKind::SameService);
    if (sets.empty()) {
        status_->setText(sameName ? tr("没有同名的节目。") : tr("没有重复的节目。"));
        return;
    }
    // From the sets {3, 7, 9} and {4, 8} this leaves 7, 9 and 8, so the question speaks of 2 sets
    // and 3 extra programs.
    const std::vector<std::size_t> extra = allButFirst(sets);
    filter_->clear();
    const auto owner = document_->list().programs[extra.front()].satellite;
    satellites_->setCurrentIndex(satelliteModel_->index(SatelliteModel::rowOf(owner), 0));
    selectPrograms(extra);  // those of the satellite shown
    const auto answer = services_.ask(
        this, {.text = tr("找到 %1 组重复节目，共 %2 个多余（已选中）。删除每组第一个以外的节目？")
                           .arg(sets.size())
                           .arg(extra.size()),
               .buttons = QMessageBox::Yes | QMessageBox::No,
               .defaultButton = QMessageBox::No,
               .escapeButton = QMessageBox::No});
    if (answer == QMessageBox::Yes) {
        // Deletes the extras of the whole list, also those under satellites other than the one
        // shown.
        run(std::make_unique<DeleteProgramsCommand>(*document_, extra));
    }
}

}  // namespace bintool::ui
