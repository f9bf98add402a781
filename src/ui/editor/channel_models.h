// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Table models over the document's list: the satellites, and the programs of one satellite's
// group. They read the list and turn edits into commands; nothing is copied.

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <vector>

#include "channels/channel_fields.h"
#include "channels/edit/edit_operations.h"

namespace bintool::ui {

class ChannelDocument;

// Moves the row to the position typed into its "№" cell; the refusal, empty when it moved.
using PositionMove = std::function<QString(int row, const QString& typed)>;

// Roles the editor's delegate reads: the values a cell may take (a choice), and the bytes a
// name may take in its code page.
inline constexpr int kChoicesRole = Qt::UserRole + 1;
inline constexpr int kNameBytesRole = Qt::UserRole + 2;
// The number of the code page the names are stored in.
inline constexpr int kCodePageRole = Qt::UserRole + 3;

class SatelliteModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Name,
        Longitude,
        LocalFre1,
        LocalFre2,
        Lnb12V,
        Tone22K,
        Diseqc,
        Diseqc12,
        Programs,
        Number,  // the satellite's position in the list; shown first
        Hits,    // a search's hits among the programs; shown while a search is on
        ColumnCount
    };

    SatelliteModel(ChannelDocument& document, QObject* parent);
    void setPositionMove(PositionMove move) { positionMove_ = std::move(move); }
    // The field a column edits, if any.
    static std::optional<SatelliteField> fieldOf(int column);
    // The number a value given to a field's cell stands for; none, with why, when the text is
    // none of the column's values.
    static std::optional<unsigned> cellNumber(int column, const QVariant& value, int role,
                                              QString& why);
    // A search's hits per row (row 0: the programs no satellite counts); none: no search.
    void showHits(std::vector<std::size_t> perRow);

    // Row 0 stands for the programs no satellite counts; row r > 0 for satellite r − 1.
    static std::optional<std::size_t> satelliteOf(int row);
    static int rowOf(std::optional<std::size_t> satellite);
    // A column's header, as refusals name the field too.
    static QString columnName(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

Q_SIGNALS:
    void refused(const QString& why);
    // Sheet rows another list dropped here: programs go in at `programAt`, satellites before
    // satellite `satelliteAt`.
    void rowsDropped(const QString& rows, bintool::ProgramPlace programAt, std::size_t satelliteAt);

private:
    void follow(bool shape);

    ChannelDocument& document_;
    PositionMove positionMove_;
    std::vector<std::size_t> hits_;
};

class ProgramModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The carried columns show only in the Flat layout.
    enum Column {
        Name,
        Fre,
        SymbolRate,
        Polar,
        VideoPid,
        AudioPid,
        PcrPid,
        Scramble,
        Hide,
        TrackMode,
        Number,  // the program's position in its satellite; shown first
        CarriedLocalFre1,
        CarriedDiseqc,
        CarriedTone22K,
        ColumnCount
    };

    ProgramModel(ChannelDocument& document, QObject* parent);

    void showGroup(std::optional<std::size_t> satellite);
    std::optional<std::size_t> group() const { return group_; }
    // The program of a row, an index into the list; and back (-1 when not in the group).
    std::size_t programAt(int row) const;
    int rowOf(std::size_t program) const;
    static QString columnName(int column);
    void setPositionMove(PositionMove move) { positionMove_ = std::move(move); }
    static std::optional<ProgramField> fieldOf(int column);
    static int columnOf(ProgramField field);
    static std::optional<unsigned> cellNumber(int column, const QVariant& value, int role,
                                              QString& why);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

Q_SIGNALS:
    void refused(const QString& why);
    // Sheet rows another list dropped here: programs go in at `programAt`, satellites before
    // satellite `satelliteAt`.
    void rowsDropped(const QString& rows, bintool::ProgramPlace programAt, std::size_t satelliteAt);

private:
    void follow(bool shape);
    void reset();
    bool flat() const;

    ChannelDocument& document_;
    PositionMove positionMove_;
    std::optional<std::size_t> group_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace bintool::ui
