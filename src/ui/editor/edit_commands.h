// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One undo command per kind of channel list edit. Each calls the core operation once and
// keeps the edit that undoes it; undo and redo swap that edit back and forth.

#include <QCoreApplication>
#include <QUndoCommand>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "channels/edit/edit_operations.h"

namespace bintool::ui {

class ChannelDocument;

class ListCommand : public QUndoCommand {
    // The edits' names, which the Edit menu and the undo history show.
    Q_DECLARE_TR_FUNCTIONS(ListCommand)

public:
    ListCommand(ChannelDocument& document, const QString& text, QUndoCommand* parent = nullptr);

    // Makes the change; false, with the list as it was, when the core refuses it.
    bool attempt(QString& refusal);
    void undo() override;
    void redo() override;

protected:
    virtual EditResult perform(ChannelList& list) = 0;
    // A move's undo and redo show the rows it moved, not every row it shifted to make room:
    // programs by their positions before the move, or the one satellite.
    void showMovedPrograms(std::vector<std::size_t> programs);
    void showMovedSatellite(std::size_t from, std::size_t to);

private:
    void swap(bool undone);

    ChannelDocument& document_;
    ChannelEdit swap_;
    bool firstRedo_ = true;
    std::vector<std::size_t> movedBefore_;  // ascending, in the list before the move
    std::vector<std::size_t> movedAfter_;   // the same programs after it, ascending
    std::optional<std::pair<std::size_t, std::size_t>> movedSatellite_;  // from, to
};

class RenameSatelliteCommand : public ListCommand {
public:
    RenameSatelliteCommand(ChannelDocument& doc, std::size_t satellite, QString name);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t satellite_;
    QString name_;
};

class RenameProgramCommand : public ListCommand {
public:
    RenameProgramCommand(ChannelDocument& doc, std::size_t program, QString name);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t program_;
    QString name_;
};

class SetSatelliteFieldCommand : public ListCommand {
public:
    SetSatelliteFieldCommand(ChannelDocument& doc, std::size_t satellite, SatelliteField field,
                             unsigned value);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t satellite_;
    SatelliteField field_;
    unsigned value_;
};

class SetProgramFieldCommand : public ListCommand {
public:
    SetProgramFieldCommand(ChannelDocument& doc, std::size_t program, ProgramField field,
                           unsigned value);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t program_;
    ProgramField field_;
    unsigned value_;
};

class InsertProgramsCommand : public ListCommand {
public:
    InsertProgramsCommand(ChannelDocument& doc, ProgramPlace at,
                          std::vector<ChannelProgram> programs, const QString& text);
    EditResult perform(ChannelList& list) override;

private:
    ProgramPlace at_;
    std::vector<ChannelProgram> programs_;
};

// A cut is a delete whose rows went to the clipboard first; the undo history says which.
enum class Removal : std::uint8_t { Delete, Cut };

class DeleteProgramsCommand : public ListCommand {
public:
    DeleteProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs,
                          Removal removal = Removal::Delete);
    EditResult perform(ChannelList& list) override;

private:
    std::vector<std::size_t> programs_;
};

class DuplicateProgramsCommand : public ListCommand {
public:
    DuplicateProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs);
    EditResult perform(ChannelList& list) override;

private:
    std::vector<std::size_t> programs_;
};

class MoveProgramsCommand : public ListCommand {
public:
    MoveProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs, ProgramPlace to);
    EditResult perform(ChannelList& list) override;

private:
    std::vector<std::size_t> programs_;
    ProgramPlace to_;
};

class ShiftProgramsCommand : public ListCommand {
public:
    ShiftProgramsCommand(ChannelDocument& doc, std::vector<std::size_t> programs, int step);
    EditResult perform(ChannelList& list) override;

private:
    std::vector<std::size_t> programs_;
    int step_;
};

class SortProgramsCommand : public ListCommand {
public:
    SortProgramsCommand(ChannelDocument& doc, std::optional<std::size_t> satellite,
                        ProgramSort sort);
    EditResult perform(ChannelList& list) override;

private:
    std::optional<std::size_t> satellite_;
    ProgramSort sort_;
};

class AddSatelliteCommand : public ListCommand {
public:
    AddSatelliteCommand(ChannelDocument& doc, std::size_t at, ChannelSatellite satellite);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t at_;
    ChannelSatellite satellite_;
};

class DeleteSatellitesCommand : public ListCommand {
public:
    DeleteSatellitesCommand(ChannelDocument& doc, std::vector<std::size_t> satellites,
                            bool withPrograms, Removal removal = Removal::Delete);
    EditResult perform(ChannelList& list) override;

private:
    std::vector<std::size_t> satellites_;
    bool withPrograms_;
};

class MoveSatelliteCommand : public ListCommand {
public:
    MoveSatelliteCommand(ChannelDocument& doc, std::size_t from, std::size_t to);
    EditResult perform(ChannelList& list) override;

private:
    std::size_t from_;
    std::size_t to_;
};

}  // namespace bintool::ui
