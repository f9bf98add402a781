// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/channel_models.h"

#include <QMimeData>
#include <limits>

#include "channels/edit/channel_edit.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/column_tips.h"
#include "ui/editor/dragged_rows.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/model_cells.h"
#include "ui/editor/refusal_texts.h"

namespace bintool::ui {
// Shows a run of the document's programs, from begin_ up to but not including end_, as an editable
// table that also takes drops. Edits do not touch the list here: setData and dropMimeData hand
// commands to the document, and its listChanged signal comes back through follow, which either
// rebuilds the run or repaints it. Row numbers are therefore relative to begin_, and programAt and
// rowOf translate between them and list indexes. The list's layout decides how many columns there
// are, and fieldOf and columnOf tie columns to program fields. Refusals leave as the refused
// signal.
ProgramModel::ProgramModel(ChannelDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document_, &ChannelDocument::listChanged, this, &ProgramModel::follow);
}

// A change of shape may alter the rows or the columns, so the cached run is computed anew;
// otherwise the same cells are reported as changed. An empty table is skipped because row -1 makes
// no valid index.
void ProgramModel::follow(bool shape) {
    if (shape) {
        reset();
    } else if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

void ProgramModel::showGroup(std::optional<std::size_t> satellite) {
    group_ = satellite;
    reset();
}

void ProgramModel::reset() {
    beginResetModel();
    const ChannelList& list = document_.list();
    // The shown satellite may have been removed since. Its stale index is dropped before
    // groupRange sees it, and the view goes on without a chosen satellite.
    if (group_ && *group_ >= list.satellites.size()) {
        group_.reset();
    }
    const ProgramRange r = groupRange(list, group_);
    begin_ = r.begin;
    end_ = r.end;
    endResetModel();
}

bool ProgramModel::flat() const {
    return document_.list().layout == DatabaseLayout::Flat;
}

std::size_t ProgramModel::programAt(int row) const {
    return begin_ + static_cast<std::size_t>(row);
}

// Gives -1 for a program outside the shown run, so callers must test the result before using it as
// a row.
int ProgramModel::rowOf(std::size_t program) const {
    return program >= begin_ && program < end_ ? static_cast<int>(program - begin_) : -1;
}

int ProgramModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(end_ - begin_);
}

int ProgramModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    // The three columns behind Number hold satellite values carried by the program itself, which
    // belong to the Flat layout. Other layouts stop at Number: 11 columns instead of 14.
    return flat() ? ColumnCount : Number + 1;
}

QVariant ProgramModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        return programColumnTip(section);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return columnName(section);
}

std::optional<ProgramField> ProgramModel::fieldOf(int column) {
    // Name and Number have no program field, so columns behind Number are shifted by one more.
    // Column 9 is field 8, while column 11 is field 9; columnOf is the inverse and must change
    // together with it.
    if (column <= Name || column == Number || column >= ColumnCount) {
        return std::nullopt;
    }
    return static_cast<ProgramField>(column < Number ? column - 1 : column - 2);
}

int ProgramModel::columnOf(ProgramField field) {
    const int column = static_cast<int>(field) + 1;
    return column < Number ? column : column + 1;
}

// Turns what an editor or a checkbox delivers into the number a field stores. A refused value
// comes back empty, with the reason in `why`.
std::optional<unsigned> ProgramModel::cellNumber(int column, const QVariant& value, int role,
                                                 QString& why) {
    const auto field = fieldOf(column);
    if (!field) {
        return std::nullopt;
    }
    if (role == Qt::CheckStateRole) {
        return value.value<Qt::CheckState>() == Qt::Checked ? 1u : 0u;
    }
    if (role != Qt::EditRole) {
        return std::nullopt;
    }
    // Polarisation is typed as a letter in either case and stored as V = 1, H = 0, so " v " gives
    // 1. Digits are turned away; the 2, which is neither polarity, serves to obtain the refusal
    // that names the two letters.
    if (column == Polar) {
        const QString text = value.toString().trimmed().toUpper();
        if (text == u"H" || text == u"V") {
            return text == u"V" ? 1u : 0u;
        }
        why = refusalText(valueRefusal(*field, 2));
        return std::nullopt;
    }
    // The forms diseqcNumber understands are tried first; anything else goes on to typedNumber,
    // which supplies the refusal.
    if (column == CarriedDiseqc) {
        if (const auto port = diseqcNumber(value.toString())) {
            return port;
        }
    }
    return typedNumber(value, *field, why);
}

QString ProgramModel::columnName(int column) {
    // Indexed by column, so the order must match the Column enumeration, and a new column needs
    // its word at the same place.
    const char* const words[] = {
        QT_TR_NOOP("节目"),     QT_TR_NOOP("频率 (MHz)"), QT_TR_NOOP("符号率 (kS/s)"),
        QT_TR_NOOP("极化"),     QT_TR_NOOP("视频PID"),    QT_TR_NOOP("音频PID"),
        QT_TR_NOOP("PCR PID"),  QT_TR_NOOP("加密"),       QT_TR_NOOP("隐藏"),
        QT_TR_NOOP("声道模式"), QT_TR_NOOP("№"),          QT_TR_NOOP("本振 (MHz)"),
        QT_TR_NOOP("DiSEqC"),   QT_TR_NOOP("22K")};
    return tr(words[column]);
}

Qt::ItemFlags ProgramModel::flags(const QModelIndex& index) const {
    // Drops are allowed on the invalid index too, which stands for the space between and below the
    // rows; without it a drop could only land on a row.
    Qt::ItemFlags f = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    if (!index.isValid()) {
        return f;
    }
    f |= Qt::ItemIsDragEnabled;
    const int c = index.column();
    // These columns show a checkbox and take no typed text. data() reads the same flag, so a
    // column added here also stops giving display text.
    if (c == Scramble || c == Hide || c == TrackMode || c == CarriedTone22K) {
        return f | Qt::ItemIsUserCheckable;
    }
    return f | Qt::ItemIsEditable;
}

QVariant ProgramModel::data(const QModelIndex& index, int role) const {
    const ChannelList& list = document_.list();
    const std::size_t p = programAt(index.row());
    if (!index.isValid() || p >= end_) {
        return {};
    }
    const ChannelProgram& program = list.programs[p];
    const auto column = static_cast<Column>(index.column());
    if (column == Name) {
        if (role == kNameBytesRole) {
            return static_cast<int>(kProgramNameLimit);
        }
        if (role == kCodePageRole) {
            return list.codePage.number();
        }
        return role == Qt::DisplayRole || role == Qt::EditRole ? qs(program.name) : QVariant();
    }
    if (column == Number) {
        const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
        return shown ? QVariant(QString::number(index.row() + 1)) : QVariant();
    }
    // Name and Number have returned above, so a field is sure to exist for the remaining columns.
    const auto field = *fieldOf(column);
    const unsigned value = fieldValue(program, field);
    if (flags(index) & Qt::ItemIsUserCheckable) {
        return role == Qt::CheckStateRole ? QVariant(value ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    }
    if (role == kChoicesRole) {
        switch (column) {
            case Polar:
                return QStringList{QStringLiteral("H"), QStringLiteral("V")};
            case CarriedLocalFre1:
                return lnbChoices();
            case CarriedDiseqc:
                return diseqcChoices();
            default:
                return {};
        }
    }
    if (column == CarriedDiseqc && role == Qt::ToolTipRole) {
        return diseqcTip(value);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == Polar) {
            return value ? QStringLiteral("V") : QStringLiteral("H");
        }
        return column == CarriedDiseqc ? diseqcLabel(value) : QString::number(value);
    }
    return {};
}

bool ProgramModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || programAt(index.row()) >= end_) {
        return false;
    }
    // The comparison uses the same role as the edit, so in the Number column typing a row's own
    // position ends here, before any move is asked for.
    if (value == data(index, role)) {
        return true;  // an editor closed without a change: no step to undo
    }
    const std::size_t p = programAt(index.row());
    const auto column = static_cast<Column>(index.column());
    QString why;
    if (column == Name && role == Qt::EditRole) {
        why = document_.perform(
            std::make_unique<RenameProgramCommand>(document_, p, value.toString()));
    } else if (column == Number && role == Qt::EditRole && positionMove_) {
        // The callback checks the number and puts the move off until the editor has closed. With
        // no callback set, Number has no field either and the edit is turned down below.
        why = positionMove_(index.row(), value.toString());
    } else if (const auto field = fieldOf(column)) {
        if (const auto number = cellNumber(column, value, role, why)) {
            why = document_.perform(
                std::make_unique<SetProgramFieldCommand>(document_, p, *field, *number));
        }
    } else {
        return false;
    }
    if (!why.isEmpty()) {
        Q_EMIT refused(why);
        return false;
    }
    return true;
}

Qt::DropActions ProgramModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList ProgramModel::mimeTypes() const {
    return rowMimeTypes();
}

QMimeData* ProgramModel::mimeData(const QModelIndexList& indexes) const {
    std::vector<std::size_t> programs;
    // A selection lists one index per cell, so a program comes up once for each of its selected
    // columns. Sorting first is what lets unique remove the repeats: 4, 3, 4, 3 becomes 3, 4.
    for (const QModelIndex& i : indexes) {
        programs.push_back(programAt(i.row()));
    }
    std::sort(programs.begin(), programs.end());
    programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
    return programsDrag(document_, programs).release();  // the drag takes it
}

bool ProgramModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                   const QModelIndex&) const {
    return !draggedPrograms(data, document_).empty() ||
           droppedRows(data, document_).kind != DroppedRows::Kind::None;
}

// A drop between rows or onto a row places the programs there, counted without them; rows
// from another list go in there too, satellites behind the one shown.
bool ProgramModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    // A drop between rows gives the row itself, a drop onto a cell gives row -1 with that cell as
    // parent, and a drop on empty space gives neither and goes to the end.
    int at = row >= 0 ? row : parent.isValid() ? parent.row() : rowCount();
    const std::vector<std::size_t> programs = draggedPrograms(data, document_);
    if (programs.empty()) {
        // Rows from another list are handed on as text with two places: one for programs within
        // the group, and one for satellites, right behind the shown one or at 0 when no group is
        // shown.
        Q_EMIT rowsDropped(droppedRows(data, document_).text,
                           ProgramPlace{group_, static_cast<std::size_t>(at)},
                           group_ ? *group_ + 1 : 0);
        return false;  // taken as copies: the other list keeps its rows
    }
    for (const std::size_t p : programs) {
        const int r = rowOf(p);
        if (r >= 0 && r < at) {
            --at;
        }
    }
    const QString why = document_.perform(std::make_unique<MoveProgramsCommand>(
        document_, programs, ProgramPlace{group_, static_cast<std::size_t>(at)}));
    if (!why.isEmpty()) {
        Q_EMIT refused(why);
    }
    // False even after a successful move: the command has already placed the rows, and a view told
    // that its own move was accepted would go on to remove the dragged ones.
    return false;
}

}  // namespace bintool::ui
