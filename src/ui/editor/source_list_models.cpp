// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/source_list_models.h"

#include <QApplication>
#include <QBrush>
#include <QFont>
#include <QMimeData>
#include <QPalette>
#include <algorithm>

#include "channels/longitude_text.h"
#include "ui/editor/dragged_rows.h"

namespace bintool::ui {
namespace {

// Feeds two read-only tables from one shared channel list: its satellites with counts, and its
// programs with their satellite's name. The base model keeps the list alive and lets rows be
// dragged out; the two models add marks, and a filter chooses the programs shown. Marks, counts
// and hits are vectors parallel to the list, so a row number is both the list index and the vector
// index. Setting marks or hits replaces the vectors and repaints, and the views then read the new
// values through data().
QVariant heldText() {
    return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
}

// The rows of `indexes`, each once, ascending.
std::vector<std::size_t> rowsOf(const QModelIndexList& indexes) {
    std::vector<std::size_t> rows;
    for (const QModelIndex& i : indexes) {
        rows.push_back(static_cast<std::size_t>(i.row()));
    }
    // unique() drops only equal neighbours, so the sort must come first. A selected row arrives as
    // one index per column: rows 3, 3, 1, 1 become 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

}  // namespace

// The list must not be null, since source_ is bound to what owner_ points to. Members are set up
// in declaration order, so owner_ has to stay declared before source_.
SourceTableModel::SourceTableModel(std::shared_ptr<const ChannelList> source, int columns,
                                   QObject* parent)
    : QAbstractTableModel(parent), owner_(std::move(source)), source_(*owner_), columns_(columns) {}

int SourceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

Qt::ItemFlags SourceTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    return index.isValid() ? f | Qt::ItemIsDragEnabled : f;
}

QStringList SourceTableModel::mimeTypes() const {
    return rowMimeTypes();
}

// An empty table has no last row to name, hence the test. The signal lists no roles, which tells
// views that colours and fonts may have changed as well as text.
void SourceTableModel::repaint() {
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columns_ - 1));
    }
}

SourceSatelliteModel::SourceSatelliteModel(std::shared_ptr<const ChannelList> source,
                                           QObject* parent)
    : SourceTableModel(std::move(source), ColumnCount, parent),
      held_(source_.satellites.size(), false),
      counts_(source_.satellites.size(), 0),
      missing_(source_.satellites.size(), 0) {
    // The list is const, so the totals are counted once here. A program without a satellite is
    // counted nowhere; one with a satellite must name an index inside source_.satellites.
    for (const ChannelProgram& p : source_.programs) {
        if (p.satellite) {
            ++counts_[*p.satellite];
        }
    }
}

// Takes one flag per satellite and one per program, both in list order. Programs without a
// satellite add to no count.
void SourceSatelliteModel::markHeld(std::vector<bool> satellitesHeld,
                                    const std::vector<bool>& programsHeld) {
    held_ = std::move(satellitesHeld);
    // Counting restarts from zero, or each change of the edited list would add to the old figures.
    // Three programs on satellite 0 with held flags true, false, false leave missing_[0] at 2.
    std::fill(missing_.begin(), missing_.end(), 0);
    for (std::size_t p = 0; p < source_.programs.size(); ++p) {
        if (const auto s = source_.programs[p].satellite; s && !programsHeld[p]) {
            ++missing_[*s];
        }
    }
    repaint();
}

void SourceSatelliteModel::showHits(std::vector<std::size_t> perSatellite) {
    hits_ = std::move(perSatellite);
    repaint();
}

int SourceSatelliteModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(source_.satellites.size());
}

QVariant SourceSatelliteModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, which turns into a huge number here; the test below sends it
    // away before it is used.
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || row >= source_.satellites.size()) {
        return {};
    }
    const ChannelSatellite& s = source_.satellites[row];
    // Both conditions are needed: a held satellite with 2 programs missing keeps the normal
    // colour, and so does an empty satellite that the edited list lacks.
    if (role == Qt::ForegroundRole && missing_[row] == 0 && held_[row]) {
        return heldText();  // nothing in it to take
    }
    if (role == Qt::FontRole && index.column() == Name && !held_[row]) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ToolTipRole && index.column() == Name && !held_[row]) {
        return tr("列表中没有这个卫星");
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Name:
            return QString::fromStdString(s.name);
        case Longitude:
            return QString::fromStdString(longitudeText(s.fields.longitude));
        case Programs:
            return static_cast<qulonglong>(counts_[row]);
        case Missing:
            return static_cast<qulonglong>(missing_[row]);
        case Hits:
            // An empty vector means no search is running and leaves the cell blank; during a
            // search a satellite without hits shows 0.
            return hits_.empty() ? QVariant() : QVariant(static_cast<qulonglong>(hits_[row]));
        default:
            return {};
    }
}

QVariant SourceSatelliteModel::headerData(int section, Qt::Orientation orientation,
                                          int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    // The section picks its word by position, so the order must follow the Column enum. QT_TR_NOOP
    // only marks the words for the translation files; tr() below looks them up.
    const char* const words[] = {QT_TR_NOOP("卫星"), QT_TR_NOOP("位置"), QT_TR_NOOP("节目"),
                                 QT_TR_NOOP("列表中缺少"), QT_TR_NOOP("匹配")};
    return tr(words[section]);
}

QMimeData* SourceSatelliteModel::mimeData(const QModelIndexList& indexes) const {
    return satelliteRowsDrag(source_, rowsOf(indexes)).release();  // the drag takes it
}

SourceProgramModel::SourceProgramModel(std::shared_ptr<const ChannelList> source, QObject* parent)
    : SourceTableModel(std::move(source), ColumnCount, parent),
      held_(source_.programs.size(), false) {}

void SourceProgramModel::markHeld(std::vector<bool> held) {
    held_ = std::move(held);
    repaint();
}

int SourceProgramModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(source_.programs.size());
}

QVariant SourceProgramModel::data(const QModelIndex& index, int role) const {
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || row >= source_.programs.size()) {
        return {};
    }
    const ChannelProgram& p = source_.programs[row];
    // The colour applies to the whole row, whatever the column, so it is settled before the column
    // is looked at.
    if (role == Qt::ForegroundRole && held_[row]) {
        return heldText();
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Satellite:
            // A program need not have a satellite; its cell is then empty text.
            return p.satellite ? QString::fromStdString(source_.satellites[*p.satellite].name)
                               : QString();
        case Name:
            return QString::fromStdString(p.name);
        case Fre:
            return p.fields.fre;
        case SymbolRate:
            return p.fields.symbolRate;
        case Polar:
            return p.fields.polarisation != 0 ? QStringLiteral("V") : QStringLiteral("H");
        case Held:
            return held_[row] ? tr("已在列表中") : QString();
        default:
            return {};
    }
}

QVariant SourceProgramModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    // As with the satellites, a new Column value needs its word at the same position here.
    const char* const words[] = {QT_TR_NOOP("卫星"),       QT_TR_NOOP("节目"),
                                 QT_TR_NOOP("频率 (MHz)"), QT_TR_NOOP("符号率 (kS/s)"),
                                 QT_TR_NOOP("极化"),       QT_TR_NOOP("列表中")};
    return tr(words[section]);
}

// The programs are viewed through a filter, which maps its indexes to this model's before passing
// them on. The rows are therefore list indices, and rowsOf puts them in list order.
QMimeData* SourceProgramModel::mimeData(const QModelIndexList& indexes) const {
    return programRowsDrag(source_, rowsOf(indexes)).release();  // the drag takes it
}

// Takes one entry per program of the list, not per visible row, or an empty vector to show all.
// Rows are tested again only because of invalidateFilter().
void SourceProgramFilter::show(std::vector<char> shown) {
    shown_ = std::move(shown);
    invalidateFilter();
}

bool SourceProgramFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    // The row is the source model's. Until show() is first called the vector is empty and every
    // row passes; after that, at() throws if the vector is shorter than the program list.
    return shown_.empty() || shown_.at(static_cast<std::size_t>(row)) != 0;
}

}  // namespace bintool::ui
