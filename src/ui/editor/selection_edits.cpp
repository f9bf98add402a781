// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/selection_edits.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

#include "channels/edit/bulk_edit.h"
#include "ui/channel_list_window.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/refusal_texts.h"
#include "ui/editor/row_selection.h"

namespace bintool::ui {
namespace {

// Keeps the core's refusal, which names the row, for the window to word.
class SetFieldOnRowsCommand : public ListCommand {
public:
    using Edit = std::function<EditResult(ChannelList&)>;
    SetFieldOnRowsCommand(ChannelDocument& doc, const QString& text, Edit edit,
                          ListRefusal& refusal)
        : ListCommand(doc, text), edit_(std::move(edit)), refusal_(refusal) {}
    // document.perform() returns just a text, so the refusal itself is copied out here for
    // setOnRows() to read its reason and row.
    EditResult perform(ChannelList& list) override {
        EditResult result = edit_(list);
        refusal_ = result.refusal;
        return result;
    }

private:
    Edit edit_;
    ListRefusal& refusal_;
};

// testFlag lets other modifiers pass: Enter on the number pad also carries KeypadModifier, which a
// comparison with Ctrl alone would miss.
bool ctrlEnter(const QKeyEvent& key) {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           key.modifiers().testFlag(Qt::ControlModifier);
}

}  // namespace

// Watches both tables so that one key edits the chosen rows together: Space flips check boxes,
// Ctrl+Enter puts an open cell's text into them.
SelectionEdits::SelectionEdits(ChannelListWindow& window)
    : QObject(&window),
      window_(window),
      programs_(window.programs()),
      satellites_(window.satellites()) {
    programs_->installEventFilter(this);
    satellites_->installEventFilter(this);
    for (QTableView* table : {programs_, satellites_}) {
        // Mouse events go to the viewport and keys to the table, so both are watched.
        table->viewport()->installEventFilter(this);
        connect(table, &QAbstractItemView::clicked, this,
                [this, table](const QModelIndex& index) { chooseClickedRow(*table, index); });
    }
    // A cell editor is made when a cell opens; it is watched once it has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // `now` is null when the focus leaves the application. An editor that gets the focus again
        // is not watched twice, since Qt moves a filter already installed instead of adding it
        // anew.
        if (now != nullptr && tableOf(now) != nullptr) {
            now->installEventFilter(this);
        }
    });
}

// Qt leaves the current cell and the selection as they were when a click toggles a check box;
// the next Space would then flip every row chosen before.
void SelectionEdits::chooseClickedRow(QTableView& table, const QModelIndex& index) {
    // With Ctrl or Shift held, the click is extending or changing a selection, which must not be
    // replaced by a single row.
    if (clickModifiers_ == Qt::NoModifier && index.flags().testFlag(Qt::ItemIsUserCheckable)) {
        table.selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// Pointers compared only: while the window closes, the focus moves as its tables go.
QTableView* SelectionEdits::tableOf(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    // The search begins at the parent, so a table does not count as lying inside itself;
    // eventFilter() handles the tables separately.
    for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr;
         w = w->parentWidget()) {
        if (w == programs_ || w == satellites_) {
            return static_cast<QTableView*>(w);
        }
    }
    return nullptr;
}

bool SelectionEdits::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        clickModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();  // for clicked()
        return false;
    }
    const bool key = event->type() == QEvent::KeyPress;
    // Qt offers a key as ShortcutOverride before it looks for shortcuts; if that is accepted, the
    // key comes again as a KeyPress. Ctrl+Enter in a cell is claimed on the first pass and acted
    // on in the second.
    if (!key && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    const auto& press = *static_cast<QKeyEvent*>(event);
    if (watched == programs_ || watched == satellites_) {
        auto& table = *static_cast<QTableView*>(watched);
        // When toggleChecks() declines, the result is false and the view treats Space as usual,
        // for the current cell.
        return key && press.key() == Qt::Key_Space && press.modifiers() == Qt::NoModifier &&
               toggleChecks(table);
    }
    QTableView* table = tableOf(watched);
    if (table == nullptr || !ctrlEnter(press)) {
        return false;
    }
    if (!key) {
        event->accept();  // an open cell takes the key, not "应用到映像"
        return true;
    }
    // rowsFor() must come first: setTyped() relies on it having a value. False lets the key go on
    // to the editor, which then deals with its own cell.
    return rowsFor(*table) && setTyped(*table, *static_cast<QWidget*>(watched));
}

// Gives the rows an edit should reach, or nothing when it concerns the current cell alone: fewer
// than two rows, or a current row outside the selection. Row 0 of the satellites is no satellite
// and is left out, so rows 0 and 1 chosen there leave one row and give nothing. The rows stay
// ascending, as binary_search needs.
std::optional<std::vector<int>> SelectionEdits::rowsFor(const QTableView& table) const {
    const bool satellites = &table == satellites_;
    std::vector<int> rows;
    for (const int row : selectedRowNumbers(*table.selectionModel())) {
        if (!satellites || SatelliteModel::satelliteOf(row)) {
            rows.push_back(row);
        }
    }
    if (rows.size() < 2 ||
        !std::binary_search(rows.begin(), rows.end(), table.currentIndex().row())) {
        return std::nullopt;
    }
    return rows;
}

bool SelectionEdits::toggleChecks(QTableView& table) {
    const QModelIndex current = table.currentIndex();
    const auto rows = rowsFor(table);
    if (!rows || !(current.flags() & Qt::ItemIsUserCheckable)) {
        return false;
    }
    // One box that is off turns them all on; only when all are on do they go off. On, off, on
    // becomes three on, and the next Space clears them.
    const bool anyOff = std::any_of(rows->begin(), rows->end(), [&](int row) {
        return current.siblingAtRow(row).data(Qt::CheckStateRole).value<Qt::CheckState>() !=
               Qt::Checked;
    });
    setOnRows(table, *rows, current.column(), anyOff ? 1 : 0);
    // True even after a refusal; otherwise the view would go on to flip the current box by itself.
    return true;
}

// Puts the open editor's text into the chosen rows. True means the key is used up, whether the
// text was taken or refused; false leaves it to the editor.
bool SelectionEdits::setTyped(QTableView& table, QWidget& editor) {
    const QModelIndex current = table.currentIndex();
    QString typed;
    if (const auto* line = qobject_cast<QLineEdit*>(&editor)) {
        typed = line->text();
    } else if (const auto* combo = qobject_cast<QComboBox*>(&editor)) {
        typed = combo->currentText();
    } else {
        return false;
    }
    QString why;
    const std::optional<unsigned> value =
        &table == programs_
            ? ProgramModel::cellNumber(current.column(), typed, Qt::EditRole, why)
            : SatelliteModel::cellNumber(current.column(), typed, Qt::EditRole, why);
    if (!value) {
        if (why.isEmpty()) {
            return false;  // a name or the position: the cell alone takes it
        }
        window_.status()->setText(why);
        return true;  // the text waits to be corrected
    }
    // A refusal leaves the editor open with its text, and setOnRows() has already put the reason
    // in the status line.
    if (setOnRows(table, *rowsFor(table), current.column(), *value)) {
        // Closed without a commit, because the command has already written the current row with
        // the others.
        Q_EMIT table.itemDelegate()->closeEditor(&editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

// Gives one field the same value in the given rows through a single command. The column must be
// one that fieldOf() maps to a field. Returns true when nothing is left to do, false when the
// status line tells why not.
bool SelectionEdits::setOnRows(QTableView& table, const std::vector<int>& rows, int column,
                               unsigned value) {
    ChannelDocument& document = window_.document();
    std::vector<std::size_t> items;
    ListRefusal refusal;
    std::unique_ptr<ListCommand> command;
    if (&table == programs_) {
        for (const int row : rows) {
            // Table rows become list indices now, and the edit captures them by value, so it does
            // not depend on the table afterwards.
            items.push_back(window_.programModel()->programAt(row));
        }
        const ProgramField field = *ProgramModel::fieldOf(column);
        command = std::make_unique<SetFieldOnRowsCommand>(
            document, ListCommand::tr("修改所选节目"),
            [=](ChannelList& list) { return setProgramsField(list, items, field, value); },
            refusal);
    } else {
        for (const int row : rows) {
            items.push_back(*SatelliteModel::satelliteOf(row));
        }
        const SatelliteField field = *SatelliteModel::fieldOf(column);
        command = std::make_unique<SetFieldOnRowsCommand>(
            document, ListCommand::tr("修改所选卫星"),
            [=](ChannelList& list) { return setSatellitesField(list, items, field, value); },
            refusal);
    }
    const QString why = document.perform(std::move(command));
    // Rows that already hold the value count as done, so the editor closes and no message appears.
    if (why.isEmpty() || refusal.reason == RefusalReason::NothingChanges) {
        return true;
    }
    // Number 0 means the refusal concerns no single row, so its general text is shown.
    if (refusal.number == 0) {
        window_.status()->setText(why);
        return false;
    }
    // The row as the table shows it: its name and its "№".
    const ChannelList& list = document.list();
    const std::size_t item = refusal.number - 1;
    const bool program = &table == programs_;
    const QString name =
        QString::fromStdString(program ? list.programs[item].name : list.satellites[item].name);
    // Program rows count from 0, hence the + 1; satellite rows already start at 1 behind row 0. A
    // refusal with number 5 in the satellites is item 4, shown in row 5 as № 5.
    const int number =
        program ? window_.programModel()->rowOf(item) + 1 : SatelliteModel::rowOf(item);
    // Set to “no row”, since the message already names the row by its name and №.
    refusal.number = 0;
    window_.status()->setText(
        tr("“%1”（№ %2）：%3").arg(name).arg(number).arg(refusalText(refusal)));
    return false;
}

}  // namespace bintool::ui
