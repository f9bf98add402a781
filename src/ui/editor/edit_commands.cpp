// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/edit_commands.h"

#include <algorithm>

#include "ui/editor/channel_document.h"
#include "ui/editor/refusal_texts.h"

namespace bintool::ui {
namespace {

// Whether an edit adds, removes or moves rows, rather than changing values in place.
bool changesShape(const ChannelEdit& edit) {
    // Every step type not named here counts as a change of shape, including one added to
    // ChannelEdit later. An edit without steps gives false.
    return std::any_of(edit.steps.begin(), edit.steps.end(), [](const ChannelEdit::Step& s) {
        return !std::holds_alternative<ChannelEdit::SetSatellite>(s) &&
               !std::holds_alternative<ChannelEdit::SetProgram>(s);
    });
}

std::string utf8(const QString& s) {
    return s.toStdString();
}

}  // namespace

// The document is held by reference, so it must outlive the command. swap_ stays empty until
// attempt() succeeds, which has to come before any undo.
ListCommand::ListCommand(ChannelDocument& document, const QString& text, QUndoCommand* parent)
    : QUndoCommand(text, parent), document_(document) {}

// Runs before the command is pushed on the undo stack, and only a command that returned true has
// an edit to undo. An empty refusal together with false means that there was nothing to change.
bool ListCommand::attempt(QString& refusal) {
    EditResult result = perform(document_.list_);
    if (!result) {  // refused, or nothing to change: either way no undo step
        refusal = result.refusal.empty() ? QString() : refusalText(result.refusal);
        return false;
    }
    // From here on swap_ holds the edit that takes the list back to its state before the change.
    swap_ = std::move(*result.undo);
    // The trace is read from the list after the change together with its undo edit. It maps each
    // old program position to the new one, or to nothing for a program that is gone.
    const EditTrace trace = traceEdit(document_.list_, swap_);
    // Positions without a counterpart after the edit are dropped, which makes the dereference in
    // the next loop valid.
    std::erase_if(movedBefore_,
                  [&](std::size_t p) { return p >= trace.programs.size() || !trace.programs[p]; });
    // If the trace sends program 1 to 4 and program 3 to 2, this collects 4 and 2, which the sort
    // then turns into 2 and 4.
    for (const std::size_t p : movedBefore_) {
        movedAfter_.push_back(*trace.programs[p]);
    }
    std::sort(movedAfter_.begin(), movedAfter_.end());
    // Both signals go out after the list and swap_ have their new state, so a slot that reads the
    // list sees the change. The false in the second marks a first edit, where undo and redo send
    // true.
    Q_EMIT document_.listChanged(changesShape(swap_));
    Q_EMIT document_.edited(trace, false);
    return true;
}

// Has to be called before attempt(), which turns these positions into the ones after the move. The
// sort comes first because std::unique removes only neighbouring duplicates: 4, 2, 4 becomes 2, 4.
void ListCommand::showMovedPrograms(std::vector<std::size_t> programs) {
    std::sort(programs.begin(), programs.end());
    programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
    movedBefore_ = std::move(programs);
}

void ListCommand::showMovedSatellite(std::size_t from, std::size_t to) {
    movedSatellite_ = {from, to};
}

// The first redo comes from QUndoStack::push, after attempt() made the change already.
void ListCommand::redo() {
    if (firstRedo_) {
        // Spent once, so that every later redo reaches swap().
        firstRedo_ = false;
        return;
    }
    swap(false);
}

void ListCommand::undo() {
    swap(true);
}

// Applying the held edit yields its opposite, which takes its place. After an undo swap_ therefore
// holds the redo, and after a redo the undo, so one member serves both directions.
void ListCommand::swap(bool undone) {
    swap_ = applyEdit(document_.list_, std::move(swap_));
    EditTrace trace = traceEdit(document_.list_, swap_);
    // An undo brings back the list before the move, where movedBefore_ is valid; a redo brings the
    // list after it, where movedAfter_ is. Commands that registered no move keep the rows the
    // trace reports.
    if (!movedBefore_.empty()) {
        trace.changedPrograms = undone ? movedBefore_ : movedAfter_;
    }
    if (movedSatellite_) {
        trace.changedSatellites = {undone ? movedSatellite_->first : movedSatellite_->second};
    }
    Q_EMIT document_.listChanged(changesShape(swap_));
    Q_EMIT document_.edited(trace, true);
}

// Like the commands below, this one only stores the arguments of its core operation. attempt() has
// perform() use them once; undo and redo work from the swapped edit and do not call it again.
RenameSatelliteCommand::RenameSatelliteCommand(ChannelDocument& doc, std::size_t satellite,
                                               QString name)
    : ListCommand(doc, ListCommand::tr("卫星改名")),
      satellite_(satellite),
      name_(std::move(name)) {}
EditResult RenameSatelliteCommand::perform(ChannelList& list) {
    return renameSatellite(list, satellite_, utf8(name_));
}

RenameProgramCommand::RenameProgramCommand(ChannelDocument& doc, std::size_t program, QString name)
    : ListCommand(doc, ListCommand::tr("节目改名")), program_(program), name_(std::move(name)) {}
EditResult RenameProgramCommand::perform(ChannelList& list) {
    return renameProgram(list, program_, utf8(name_));
}

SetSatelliteFieldCommand::SetSatelliteFieldCommand(ChannelDocument& doc, std::size_t satellite,
                                                   SatelliteField field, unsigned value)
    : ListCommand(doc, ListCommand::tr("修改卫星参数")),
      satellite_(satellite),
      field_(field),
      value_(value) {}
// The value goes to the core unchecked; a refusal comes back in the result, and attempt() turns it
// into text.
EditResult SetSatelliteFieldCommand::perform(ChannelList& list) {
    return setSatelliteField(list, satellite_, field_, value_);
}

SetProgramFieldCommand::SetProgramFieldCommand(ChannelDocument& doc, std::size_t program,
                                               ProgramField field, unsigned value)
    : ListCommand(doc, ListCommand::tr("修改节目参数")),
      program_(program),
      field_(field),
      value_(value) {}
EditResult SetProgramFieldCommand::perform(ChannelList& list) {
    return setProgramField(list, program_, field_, value_);
}

// The undo text comes from the caller here, while the other commands choose their own.
InsertProgramsCommand::InsertProgramsCommand(ChannelDocument& doc, ProgramPlace at,
                                             std::vector<ChannelProgram> programs,
                                             const QString& name)
    : ListCommand(doc, name), at_(at), programs_(std::move(programs)) {}
EditResult InsertProgramsCommand::perform(ChannelList& list) {
    return addPrograms(list, at_, programs_);
}

// The removal kind selects only the undo text. The deletion is the same for both, and the
// clipboard is not touched here.
DeleteProgramsCommand::DeleteProgramsCommand(ChannelDocument& doc,
                                             std::vector<std::size_t> programs, Removal removal)
    : ListCommand(
          doc, removal == Removal::Cut ? ListCommand::tr("剪切节目") : ListCommand::tr("删除节目")),
      programs_(std::move(programs)) {}
EditResult DeleteProgramsCommand::perform(ChannelList& list) {
    return deletePrograms(list, programs_);
}

DuplicateProgramsCommand::DuplicateProgramsCommand(ChannelDocument& doc,
                                                   std::vector<std::size_t> programs)
    : ListCommand(doc, ListCommand::tr("复制节目")), programs_(std::move(programs)) {}
EditResult DuplicateProgramsCommand::perform(ChannelList& list) {
    return duplicatePrograms(list, programs_);
}

MoveProgramsCommand::MoveProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs,
                                         ProgramPlace to)
    : ListCommand(doc, ListCommand::tr("移动节目")), programs_(std::move(programs)), to_(to) {
    // Passes a copy: the base class sorts its own, while programs_ keeps the order the caller gave
    // for movePrograms.
    showMovedPrograms(programs_);
}
EditResult MoveProgramsCommand::perform(ChannelList& list) {
    return movePrograms(list, programs_, to_);
}

// The sign of the step picks the undo text: -1 is named as a move up, and anything from 0 as a
// move down.
ShiftProgramsCommand::ShiftProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs,
                                           int step)
    : ListCommand(doc, step < 0 ? ListCommand::tr("上移节目") : ListCommand::tr("下移节目")),
      programs_(std::move(programs)),
      step_(step) {
    showMovedPrograms(programs_);
}
EditResult ShiftProgramsCommand::perform(ChannelList& list) {
    return shiftPrograms(list, programs_, step_);
}

// No moved programs are registered for a sort, so its undo and redo show what the trace reports as
// changed.
SortProgramsCommand::SortProgramsCommand(ChannelDocument& doc, std::optional<std::size_t> satellite,
                                         ProgramSort sort)
    : ListCommand(doc, ListCommand::tr("节目排序")),
      satellite_(satellite),
      sort_(std::move(sort)) {}
EditResult SortProgramsCommand::perform(ChannelList& list) {
    return sortPrograms(list, satellite_, sort_);
}

AddSatelliteCommand::AddSatelliteCommand(ChannelDocument& doc, std::size_t at,
                                         ChannelSatellite satellite)
    : ListCommand(doc, ListCommand::tr("添加卫星")), at_(at), satellite_(std::move(satellite)) {}
EditResult AddSatelliteCommand::perform(ChannelList& list) {
    return addSatellite(list, at_, satellite_);
}

// Whether the satellites' programs go too is left to the core through withPrograms; the undo text
// does not tell the two cases apart.
DeleteSatellitesCommand::DeleteSatellitesCommand(ChannelDocument& doc,
                                                 std::vector<std::size_t> satellites,
                                                 bool withPrograms, Removal removal)
    : ListCommand(
          doc, removal == Removal::Cut ? ListCommand::tr("剪切卫星") : ListCommand::tr("删除卫星")),
      satellites_(std::move(satellites)),
      withPrograms_(withPrograms) {}
EditResult DeleteSatellitesCommand::perform(ChannelList& list) {
    return deleteSatellites(list, satellites_, withPrograms_);
}

MoveSatelliteCommand::MoveSatelliteCommand(ChannelDocument& doc, std::size_t from, std::size_t to)
    : ListCommand(doc, ListCommand::tr("移动卫星")), from_(from), to_(to) {
    // For a move from 2 to 5, undo shows row 2 and redo shows row 5.
    showMovedSatellite(from, to);
}
EditResult MoveSatelliteCommand::perform(ChannelList& list) {
    return moveSatellite(list, from_, to_);
}

}  // namespace bintool::ui
