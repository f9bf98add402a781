// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/channel_models.h"

#include <QMimeData>
#include <limits>

#include "channels/edit/channel_edit.h"
#include "channels/longitude_text.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/column_tips.h"
#include "ui/editor/dragged_rows.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/model_cells.h"

namespace bintool::ui {
// Shows the satellites of a grouped channel list as an editable table, with an extra row 0 for the
// programs that stand before the first satellite. The model keeps no copy of the list: data()
// reads the document, and setData() and program drops hand it commands. The document's listChanged
// then comes back through follow(), which refreshes the views. An edit that fails leaves as the
// refused signal with its reason; satellites and programs from another list leave as rowsDropped
// for a listener to insert.
SatelliteModel::SatelliteModel(ChannelDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    connect(&document_, &ChannelDocument::listChanged, this, &SatelliteModel::follow);
}

// Values changed in place keep the views' editors, selection and current cell.
void SatelliteModel::follow(bool shape) {
    if (shape) {
        // A reset makes the views ask for the row count again, at the price of their selection and
        // open editors, so it is kept for changes of shape.
        beginResetModel();
        endResetModel();
    } else if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

// The counts are indexed by table row, so entry 0 belongs to the row before the first satellite.
// An unchanged vector emits nothing, and a changed one repaints the Hits column alone.
void SatelliteModel::showHits(std::vector<std::size_t> perRow) {
    if (perRow != hits_) {
        hits_ = std::move(perRow);
        if (rowCount() > 0) {
            Q_EMIT dataChanged(index(0, Hits), index(rowCount() - 1, Hits), {Qt::DisplayRole});
        }
    }
}

// Row 0 and the row -1 of an invalid index have no satellite; row 3 is satellite 2. rowOf() is the
// inverse, with no satellite giving row 0.
std::optional<std::size_t> SatelliteModel::satelliteOf(int row) {
    return row <= 0 ? std::nullopt : std::optional<std::size_t>(static_cast<std::size_t>(row - 1));
}

int SatelliteModel::rowOf(std::optional<std::size_t> satellite) {
    return satellite ? static_cast<int>(*satellite) + 1 : 0;
}

// A list that is not grouped shows no rows at all, not even row 0. A grouped one has a row more
// than it has satellites, so it is never empty. A valid parent gives 0 because table cells have no
// children.
int SatelliteModel::rowCount(const QModelIndex& parent) const {
    const ChannelList& list = document_.list();
    if (parent.isValid() || list.layout != DatabaseLayout::Grouped) {
        return 0;
    }
    return static_cast<int>(list.satellites.size()) + 1;
}

int SatelliteModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SatelliteModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::ToolTipRole) {
        return satelliteColumnTip(section);
    }
    return role == Qt::DisplayRole ? QVariant(columnName(section)) : QVariant();
}

// The columns between Name and Programs stand in the order of SatelliteField, one place later:
// column 3 is field 2. data() makes the same step, so a column or field added in between has to go
// into both enums at the same place.
std::optional<SatelliteField> SatelliteModel::fieldOf(int column) {
    if (column <= Name || column >= Programs) {
        return std::nullopt;
    }
    return static_cast<SatelliteField>(column - 1);
}

// Reads a cell's new value as the number to store. A column without a field, or a role other than
// edit and check, returns nothing and leaves `why` as it was; SelectionEdits takes nothing with an
// empty `why` to mean that the cell is not a number.
std::optional<unsigned> SatelliteModel::cellNumber(int column, const QVariant& value, int role,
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
    if (column == Longitude) {
        const auto number = parseLongitude(value.toString().toStdString());
        if (!number) {
            why = tr("卫星位置：例如 19.2E、30.0W 或 3300");
        }
        return number;
    }
    // A text that diseqcNumber does not know falls through to typedNumber, so a plain number can
    // still be typed.
    if (column == Diseqc) {
        if (const auto port = diseqcNumber(value.toString())) {
            return port;
        }
    }
    return typedNumber(value, *field, why);
}

QString SatelliteModel::columnName(int column) {
    if (column == Hits) {
        return tr("匹配");
    }
    // Indexed by column, so the order must be that of the Column enum. Hits has no entry here and
    // is answered before the lookup. QT_TR_NOOP only marks the words for translation; tr() looks
    // them up on each call.
    const char* const words[] = {QT_TR_NOOP("卫星"),        QT_TR_NOOP("位置"),
                                 QT_TR_NOOP("本振1 (MHz)"), QT_TR_NOOP("本振2 (MHz)"),
                                 QT_TR_NOOP("12V"),         QT_TR_NOOP("22K"),
                                 QT_TR_NOOP("DiSEqC"),      QT_TR_NOOP("DiSEqC1.2"),
                                 QT_TR_NOOP("节目"),        QT_TR_NOOP("№")};
    return tr(words[column]);
}

Qt::ItemFlags SatelliteModel::flags(const QModelIndex& index) const {
    // Drops are allowed even for an invalid index, which stands for the empty space around the
    // rows.
    Qt::ItemFlags f = QAbstractTableModel::flags(index) | Qt::ItemIsDropEnabled;
    if (!index.isValid() || index.row() == 0 || index.column() == Programs ||
        index.column() == Hits) {
        return f;
    }
    const int c = index.column();
    if (c == Lnb12V || c == Tone22K || c == Diseqc12) {
        return f | Qt::ItemIsUserCheckable;
    }
    // This includes Number: a position typed there goes to positionMove_ in setData().
    return f | Qt::ItemIsEditable;
}

QVariant SatelliteModel::data(const QModelIndex& index, int role) const {
    const ChannelList& list = document_.list();
    const auto column = static_cast<Column>(index.column());
    // Number and Hits are answered before the test for row 0, since row 0 shows its hits like the
    // others but has no number.
    if (column == Number) {
        const bool shown = index.row() > 0 && (role == Qt::DisplayRole || role == Qt::EditRole);
        return shown ? QVariant(QString::number(index.row())) : QVariant();
    }
    if (column == Hits) {
        // hits_ may be shorter than the table, or empty with no search; rows past its end show
        // nothing, as does a count of 0.
        const auto row = static_cast<std::size_t>(index.row());
        const bool hit = row < hits_.size() && hits_[row] > 0;
        return role == Qt::DisplayRole && hit ? QVariant(static_cast<qulonglong>(hits_[row]))
                                              : QVariant();
    }
    if (index.row() == 0) {
        if (role == Qt::DisplayRole && column == Name) {
            return tr("（第一个卫星之前）");
        }
        if (role == Qt::DisplayRole && column == Programs) {
            // Row 0 has no satellite record with a stored count, so its programs are counted from
            // the group's range.
            const ProgramRange r = groupRange(list, std::nullopt);
            return static_cast<qulonglong>(r.end - r.begin);
        }
        return {};
    }
    const std::size_t s = *satelliteOf(index.row());
    // An index may have been made for a longer list.
    if (s >= list.satellites.size()) {
        return {};
    }
    const ChannelSatellite& satellite = list.satellites[s];
    const bool flag = column == Lnb12V || column == Tone22K || column == Diseqc12;
    if (column == Programs) {
        return role == Qt::DisplayRole ? QVariant(satellite.programCount) : QVariant();
    }
    if (column == Name) {
        if (role == kNameBytesRole) {
            return static_cast<int>(kSatelliteNameSize);
        }
        if (role == kCodePageRole) {
            return list.codePage.number();
        }
        return role == Qt::DisplayRole || role == Qt::EditRole ? qs(satellite.name) : QVariant();
    }
    // Name, Programs, Number and Hits have returned by now, so the column is one that has a field.
    const auto field = static_cast<SatelliteField>(column - 1);
    const unsigned value = fieldValue(satellite, field);
    // Flag columns answer the check role alone, so no 0 or 1 appears beside the box.
    if (flag) {
        return role == Qt::CheckStateRole ? QVariant(value ? Qt::Checked : Qt::Unchecked)
                                          : QVariant();
    }
    if (role == kChoicesRole) {
        if (column == LocalFre1 || column == LocalFre2) {
            return lnbChoices();
        }
        return column == Diseqc ? QVariant(diseqcChoices()) : QVariant();
    }
    if (column == Diseqc && role == Qt::ToolTipRole) {
        return diseqcTip(value);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == Diseqc) {
            return diseqcLabel(value);
        }
        return column == Longitude ? qs(longitudeText(value)) : QString::number(value);
    }
    return {};
}

bool SatelliteModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const auto s = satelliteOf(index.row());
    if (!s || !index.isValid()) {
        return false;
    }
    const auto column = static_cast<Column>(index.column());
    QString why;
    if (column == Name && role == Qt::EditRole) {
        // perform() returns the reason for a refusal, empty when the edit was taken; the three
        // branches share `why` so that one place below reports it.
        why = document_.perform(
            std::make_unique<RenameSatelliteCommand>(document_, *s, value.toString()));
    } else if (column == Number && role == Qt::EditRole && positionMove_) {
        why = positionMove_(index.row(), value.toString());
    } else if (const auto field = fieldOf(column)) {
        if (const auto number = cellNumber(column, value, role, why)) {
            why = document_.perform(
                std::make_unique<SetSatelliteFieldCommand>(document_, *s, *field, *number));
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

Qt::DropActions SatelliteModel::supportedDropActions() const {
    return Qt::MoveAction | Qt::CopyAction;
}

QStringList SatelliteModel::mimeTypes() const {
    return rowMimeTypes();
}

// Programs go onto a satellite; satellites from another list anywhere.
bool SatelliteModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                     const QModelIndex& parent) const {
    if (!draggedPrograms(data, document_).empty()) {
        return parent.isValid();
    }
    switch (droppedRows(data, document_).kind) {
        case DroppedRows::Kind::Programs:
            return parent.isValid();
        case DroppedRows::Kind::Satellites:
            return true;
        case DroppedRows::Kind::None:
            break;
    }
    return false;
}

// Programs dropped on a satellite join the end of its group; satellites go in front of the
// one they are dropped on, or at the end when dropped below the last.
bool SatelliteModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                  const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) {
        return false;
    }
    // The largest size_t stands for the end of the group. Row 0 or no parent leaves the satellite
    // unset, which means the group before the first one.
    const ProgramPlace end{parent.isValid() ? satelliteOf(parent.row()) : std::nullopt,
                           std::numeric_limits<std::size_t>::max()};
    if (const auto programs = draggedPrograms(data, document_); !programs.empty()) {
        const QString why =
            document_.perform(std::make_unique<MoveProgramsCommand>(document_, programs, end));
        if (!why.isEmpty()) {
            Q_EMIT refused(why);
        }
        return false;  // the command moved them; the view must not remove anything
    }
    const std::size_t satellites = document_.list().satellites.size();
    // A drop on a row comes with that row as parent, a drop between rows with `row` alone, and -1
    // means below the last. With 5 satellites, dropping on row 3 inserts at index 2, rows 0 and 1
    // both give 0, and -1 gives 5.
    const int before = parent.isValid() ? parent.row() : row;  // row 0: in front of all
    const std::size_t at = before < 0    ? satellites
                           : before == 0 ? 0
                                         : static_cast<std::size_t>(before - 1);
    Q_EMIT rowsDropped(droppedRows(data, document_).text, end, std::min(at, satellites));
    return false;  // taken as copies: the other list keeps its rows
}

}  // namespace bintool::ui
