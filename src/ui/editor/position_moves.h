// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting programs where they belong in one step: a position typed into the "№" column or
// asked for with Ctrl+M, the top or bottom of their satellite, a page up or down. The same
// keys move the satellite chosen in the satellite table. Each move is one undo step, and the
// moved rows stay selected and in sight.

#include <QObject>
#include <cstddef>
#include <vector>

class QMenu;
class QTableView;

namespace bintool::ui {

class ChannelListWindow;

class PositionMoves : public QObject {
    Q_OBJECT

public:
    enum class Jump { Top, Bottom, PageUp, PageDown };

    // Adds its entries to the window's Edit menu.
    PositionMoves(ChannelListWindow& window, QMenu& edit);

    void jump(Jump to);
    // Opens the "№" cell of the selection's first row for the position to be typed.
    void askPosition();

private:
    bool satellitesActive() const;
    std::vector<int> selectedProgramRows() const;
    int pageRows(const QTableView& table) const;
    QString typedPosition(const QString& typed, std::size_t count, std::size_t& position) const;
    QString moveTypedPrograms(int row, const QString& typed);
    QString moveTypedSatellite(int row, const QString& typed);
    void movePrograms(const std::vector<std::size_t>& programs, std::size_t position);
    void moveSatellite(std::size_t from, std::size_t to);
    void putNumberFirst(QTableView& table, int column);

    ChannelListWindow& window_;
};

}  // namespace bintool::ui
