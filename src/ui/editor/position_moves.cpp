// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/position_moves.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <algorithm>

#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/refusal_texts.h"
#include "ui/editor/row_selection.h"

namespace bintool::ui {
namespace {

// Moves programs or satellites to a given position, from menu keys or from a number typed into a
// table cell. Typed text arrives through callbacks set on the two models, is checked there and
// then, and is moved later from the event queue; the keys compute a target and move at once. Both
// paths end in movePrograms or moveSatellite, which run a command on the document and then select
// the moved rows again. Keyboard focus decides which table the keys act on, and table rows are
// turned into list indexes before a command sees them.
SatelliteModel& satelliteModel(const ChannelListWindow& window) {
    return *qobject_cast<SatelliteModel*>(window.satellites()->model());
}

// A move to where the rows stand already is no news.
bool newsworthy(const QString& refusal) {
    // The refusal arrives as text, so it is recognised by comparing it with the same sentence
    // built afresh; both sides must come from refusalText.
    return !refusal.isEmpty() &&
           refusal != refusalText(ListRefusal::because(RefusalReason::NothingChanges));
}

}  // namespace

PositionMoves::PositionMoves(ChannelListWindow& window, QMenu& edit)
    : QObject(&window), window_(window) {
    const auto add = [&](const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = edit.addAction(text, this, slot);
        action->setShortcut(key);
        // With window scope the keys work wherever the focus is in the window, so the choice
        // between the two tables is made when a key fires, in satellitesActive.
        action->setShortcutContext(Qt::WindowShortcut);
    };
    add(tr("移到…"), QKeySequence(Qt::CTRL | Qt::Key_M), [this] { askPosition(); });
    add(tr("移到顶部"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { jump(Jump::Top); });
    add(tr("移到底部"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { jump(Jump::Bottom); });
    add(tr("上移一页"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { jump(Jump::PageUp); });
    add(tr("下移一页"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { jump(Jump::PageDown); });
    // The string a callback returns is a refusal for the typed cell; an empty one means the text
    // was accepted, not that the move has happened yet.
    window_.programModel()->setPositionMove(
        [this](int row, const QString& typed) { return moveTypedPrograms(row, typed); });
    satelliteModel(window_).setPositionMove(
        [this](int row, const QString& typed) { return moveTypedSatellite(row, typed); });
    putNumberFirst(*window_.programs(), ProgramModel::Number);
    window_.programs()->verticalHeader()->hide();  // the "№" column says it
    putNumberFirst(*window_.satellites(), SatelliteModel::Number);
}

// The column stands among the values in the models, so that their columns keep their
// numbers; the header shows it first.
void PositionMoves::putNumberFirst(QTableView& table, int column) {
    const auto place = [&table, column] {
        QHeaderView* header = table.horizontalHeader();
        // A layout with fewer columns may lack this one, hence the count check. A section already
        // in front is left alone, so placing it again after each model reset does no harm.
        if (column < header->count() && header->visualIndex(column) != 0) {
            header->moveSection(header->visualIndex(column), 0);
        }
    };
    place();
    connect(table.model(), &QAbstractItemModel::modelReset, this, place);
}

// Without focus on a visible satellite table the keys fall to the programs, even when a satellite
// is chosen there.
bool PositionMoves::satellitesActive() const {
    return window_.satellites()->isVisible() && window_.satellites()->hasFocus();
}

std::vector<int> PositionMoves::selectedProgramRows() const {
    return selectedRowNumbers(*window_.programs()->selectionModel());
}

int PositionMoves::pageRows(const QTableView& table) const {
    // A viewport 400 pixels high with rows of 30 gives 13 rows. One shorter than a row would give
    // 0 and a page key that moves nothing, so 1 is the least.
    return std::max(1, table.viewport()->height() / table.verticalHeader()->defaultSectionSize());
}

void PositionMoves::askPosition() {
    QTableView* table = satellitesActive() ? window_.satellites() : window_.programs();
    const bool programs = table == window_.programs();
    const std::vector<int> rows = selectedProgramRows();
    int row = table->currentIndex().row();
    // The current cell can lie outside the selection, for example after a Ctrl+click that
    // deselects it; the first selected row then stands for the block. The binary search needs the
    // rows in ascending order.
    if (programs && !rows.empty() && !std::binary_search(rows.begin(), rows.end(), row)) {
        row = rows.front();
    }
    if (row < 0 || (programs && rows.empty())) {
        return;
    }
    const QModelIndex cell = table->model()->index(
        row, programs ? int(ProgramModel::Number) : int(SatelliteModel::Number));
    // NoUpdate keeps the selection of several rows alive while the cell is edited;
    // moveTypedPrograms reads it again to know which programs go along.
    table->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    table->scrollTo(cell);
    table->edit(cell);
}

void PositionMoves::jump(Jump to) {
    const ChannelList& list = window_.document().list();
    if (satellitesActive()) {
        const auto s = SatelliteModel::satelliteOf(window_.satellites()->currentIndex().row());
        if (!s) {
            return;
        }
        const auto page = static_cast<std::size_t>(pageRows(*window_.satellites()));
        const std::size_t last = list.satellites.size() - 1;
        // Positions are unsigned, so the page is compared before it is subtracted: from satellite
        // 3 a page of 10 up gives 0, not a huge number. Down from 5 with the last at 8 gives 8.
        const std::size_t target = to == Jump::Top      ? 0
                                   : to == Jump::Bottom ? last
                                   : to == Jump::PageUp ? (*s > page ? *s - page : 0)
                                                        : std::min(last, *s + page);
        moveSatellite(*s, target);
        return;
    }
    const std::vector<int> rows = selectedProgramRows();
    if (rows.empty()) {
        return;
    }
    const auto first = static_cast<std::size_t>(rows.front());
    const auto page = static_cast<std::size_t>(pageRows(*window_.programs()));
    // Counted among the programs that stay, as the core counts a place.
    const std::size_t target = to == Jump::Top      ? 0
                               : to == Jump::Bottom ? list.programs.size()
                               : to == Jump::PageUp ? (first > page ? first - page : 0)
                                                    : first + page;
    std::vector<std::size_t> programs;
    for (const int row : rows) {
        // Commands take indexes into the whole list, while rows count from the start of the shown
        // group: row 2 of a group that begins at program 40 is program 42.
        programs.push_back(window_.programModel()->programAt(row));
    }
    movePrograms(programs, target);
}

QString PositionMoves::typedPosition(const QString& typed, std::size_t count,
                                     std::size_t& position) const {
    bool ok = false;
    const unsigned number = typed.trimmed().toUInt(&ok);
    // Empty text, a sign of minus or letters fail the conversion; 0 and numbers above the row
    // count fail the range. The position is written only on success, as the typed number less one,
    // so "7" becomes 6.
    if (!ok || number == 0 || number > count) {
        return tr("№：1 至 %1").arg(count);
    }
    position = number - 1;
    return {};
}

// The move waits for the cell editor to close: it changes the rows the editor stands on.
QString PositionMoves::moveTypedPrograms(int row, const QString& typed) {
    std::size_t position = 0;
    const auto count = static_cast<std::size_t>(window_.programModel()->rowCount());
    if (QString why = typedPosition(typed, count, position); !why.isEmpty()) {
        return why;
    }
    std::vector<int> rows = selectedProgramRows();
    // Typing into a row outside the selection moves that row alone; typing into a selected row
    // moves the whole selection.
    if (!std::binary_search(rows.begin(), rows.end(), row)) {
        rows = {row};
    }
    std::vector<std::size_t> programs;
    for (const int r : rows) {
        programs.push_back(window_.programModel()->programAt(r));
    }
    // The program indexes are copied into the call, as the local vector is gone when it runs. A
    // refusal at that point can no longer reach the cell, so movePrograms shows it in the status
    // label.
    QMetaObject::invokeMethod(
        this, [this, programs, position] { movePrograms(programs, position); },
        Qt::QueuedConnection);
    return {};
}

QString PositionMoves::moveTypedSatellite(int row, const QString& typed) {
    std::size_t position = 0;
    const auto s = SatelliteModel::satelliteOf(row);
    if (!s) {
        return {};
    }
    if (QString why = typedPosition(typed, window_.document().list().satellites.size(), position);
        !why.isEmpty()) {
        return why;
    }
    QMetaObject::invokeMethod(
        this, [this, from = *s, position] { moveSatellite(from, position); }, Qt::QueuedConnection);
    return {};
}

void PositionMoves::movePrograms(const std::vector<std::size_t>& programs, std::size_t position) {
    ChannelDocument& document = window_.document();
    const QString why = document.perform(std::make_unique<MoveProgramsCommand>(
        document, programs, ProgramPlace{window_.programModel()->group(), position}));
    if (!why.isEmpty()) {
        // A move that changes nothing clears the label instead of leaving an older refusal
        // standing there.
        window_.status()->setText(newsworthy(why) ? why : QString());
        return;
    }
    // They stand together now, from the place asked for or as near the end as they fit.
    ProgramModel& model = *window_.programModel();
    const int count = static_cast<int>(programs.size());
    // With 20 rows shown, 3 programs sent to position 19 cannot start there; they start at 20 - 3
    // = 17 and fill rows 17 to 19.
    const int first = std::min(static_cast<int>(position), model.rowCount() - count);
    QItemSelection moved(model.index(first, 0),
                         model.index(first + count - 1, model.columnCount() - 1));
    QTableView* table = window_.programs();
    table->selectionModel()->select(moved, QItemSelectionModel::ClearAndSelect);
    // The current cell is set without touching the selection, which would otherwise shrink from
    // the moved block to one cell.
    table->selectionModel()->setCurrentIndex(model.index(first, ProgramModel::Name),
                                             QItemSelectionModel::NoUpdate);
    // Scrolling to the last row and then to the first shows the whole block if it fits, and its
    // beginning if it does not.
    table->scrollTo(model.index(first + count - 1, 0));
    table->scrollTo(model.index(first, 0));
}

void PositionMoves::moveSatellite(std::size_t from, std::size_t to) {
    ChannelDocument& document = window_.document();
    const QString why =
        document.perform(std::make_unique<MoveSatelliteCommand>(document, from, to));
    // A move to the satellite's own place goes on past this check, so its row is still made
    // current and scrolled to.
    if (newsworthy(why)) {
        window_.status()->setText(why);
        return;
    }
    QTableView* table = window_.satellites();
    const QModelIndex moved = table->model()->index(SatelliteModel::rowOf(to), 0);
    table->setCurrentIndex(moved);
    table->scrollTo(moved);
}

}  // namespace bintool::ui
