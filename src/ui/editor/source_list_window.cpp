// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/source_list_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "channels/edit/program_clipboard.h"
#include "channels/edit/program_search.h"
#include "channels/edit/programs_held.h"
#include "channels/edit/reference_order.h"
#include "channels/edit/satellite_clipboard.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/row_selection.h"
#include "ui/editor/source_list_models.h"

namespace bintool::ui {
namespace {

// Shows a second channel list in its own window and hands chosen rows out as sheet text. The
// constructor builds both models, the filter and the views over one shared list, then marks what
// the edited list holds, now and after each listChanged. Search text and satellite selection both
// lead to showPrograms, which recomputes the hits and the filter. The take buttons emit the text
// through takeRows and copying puts it on the clipboard; neither list is altered here.
QTableView* makeTable(QWidget* parent, QAbstractItemModel* model) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Row height comes from the font, not from the cells: a font 15 pixels high gives rows of 21.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows leave as copies: the source is never changed.
    table->setDragEnabled(true);
    table->setDragDropMode(QAbstractItemView::DragOnly);
    table->setDefaultDropAction(Qt::CopyAction);
    return table;
}

}  // namespace

// The list is moved into a shared const object, and each model gets its own share of it.
// Initialisation follows the declaration order in the header: list_ before source_ and the models,
// and satelliteModel_ before the view made from it. programs_ starts null because its view is made
// in the body, once the filter has its source model.
SourceListWindow::SourceListWindow(const ChannelDocument& edited, ChannelList source,
                                   const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window),
      list_(std::make_shared<const ChannelList>(std::move(source))),
      source_(*list_),
      satelliteModel_(new SourceSatelliteModel(list_, this)),
      programModel_(new SourceProgramModel(list_, this)),
      shown_(new SourceProgramFilter(this)),
      search_(new QLineEdit(this)),
      satellites_(makeTable(this, satelliteModel_)),
      programs_(nullptr),
      take_(new QPushButton(tr("加入列表"), this)),
      takeSatellites_(new QPushButton(tr("作为新卫星加入"), this)) {
    setObjectName(QStringLiteral("sourceList"));
    setWindowTitle(tr("来源列表 – %1").arg(name));
    shown_->setSourceModel(programModel_);
    programs_ = makeTable(this, shown_);
    search_->setPlaceholderText(tr("查找：名称、频率（3760 H）、符号率、PID:512、加密、隐藏"));
    search_->setClearButtonEnabled(true);
    take_->setToolTip(tr("所选节目加入列表中显示的卫星，排在所选节目之后"));
    takeSatellites_->setToolTip(tr("所选卫星连同节目加入列表，排在所选卫星之后"));
    auto* hint = new QLabel(tr("也可以把卫星或节目拖到列表的卫星表或节目表中。"), this);
    hint->setWordWrap(true);
    auto* copy = new QPushButton(tr("复制"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(takeSatellites_);
    buttons->addWidget(take_);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(satellites_);
    splitter->addWidget(programs_);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({150, 370});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(splitter, 1);
    layout->addWidget(hint);
    layout->addLayout(buttons);
    // A list without satellites needs neither their table nor their button; its programs can still
    // be searched and taken.
    if (source_.satellites.empty()) {
        satellites_->hide();
        takeSatellites_->hide();
    }
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &SourceListWindow::CopyRows);
    connect(copy, &QPushButton::clicked, this, &SourceListWindow::CopyRows);
    connect(take_, &QPushButton::clicked, this, [this] {
        // With nothing selected the text is empty and no signal goes out, so a receiver gets no
        // empty rows from here.
        if (const QString rows = programRowsText(); !rows.isEmpty()) {
            Q_EMIT takeRows(rows);
        }
    });
    connect(takeSatellites_, &QPushButton::clicked, this, [this] {
        if (const QString rows = satelliteRowsText(); !rows.isEmpty()) {
            Q_EMIT takeRows(rows);
        }
    });
    connect(search_, &QLineEdit::textChanged, this, &SourceListWindow::showPrograms);
    connect(satellites_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SourceListWindow::showPrograms);
    // The marks are set once by hand, as listChanged reports only later changes. Passing this as
    // the context ends the connection when the window is destroyed, so the lambda can't run on a
    // dead window.
    markHeldBy(edited.list());
    connect(&edited, &ChannelDocument::listChanged, this,
            [this, &edited] { markHeldBy(edited.list()); });
    // No search or selection signal has come yet, so this first call sets the filter and decides
    // whether the hits column is hidden.
    showPrograms();
    resize(600, 560);
}

// A source satellite counts as held when pairSatellitesLike finds it a partner in the edited list.
// The order of the last two calls matters: the satellite model only reads the program flags, then
// the program model takes them over. The other way round, the first would read a vector already
// moved from.
void SourceListWindow::markHeldBy(const ChannelList& list) {
    std::vector<bool> programs = programsHeld(list, source_);
    std::vector<bool> satellites;
    for (const auto& partner : pairSatellitesLike(source_.satellites, list.satellites)) {
        satellites.push_back(partner.has_value());
    }
    satelliteModel_->markHeld(std::move(satellites), programs);
    programModel_->markHeld(std::move(programs));
}

// The programs of the satellites chosen (all without a choice) that the search finds.
void SourceListWindow::showPrograms() {
    const SearchHits hits = searchPrograms(source_, search_->text().toStdString());
    // An inactive search is passed on as an empty vector, which the model takes as no search and
    // shows as blank cells.
    satelliteModel_->showHits(hits.active ? hits.perSatellite : std::vector<std::size_t>{});
    satellites_->setColumnHidden(SourceSatelliteModel::Hits, !hits.active);
    const auto chosen = selectedSatellites();
    std::vector<char> shown(source_.programs.size(), 0);
    for (std::size_t p = 0; p < shown.size(); ++p) {
        const auto s = source_.programs[p].satellite;
        // With satellites 0 and 2 chosen, a program of satellite 2 passes, while one of satellite
        // 1 or of none does not. With nothing chosen, programs without a satellite pass too. The
        // binary search needs the chosen rows in ascending order.
        const bool inChosen =
            chosen.empty() || (s && std::binary_search(chosen.begin(), chosen.end(), *s));
        shown[p] = inChosen && (!hits.active || hits.isHit(p)) ? 1 : 0;
    }
    // Rows the filter drops also leave the view's selection, so a hidden program can't be taken by
    // mistake.
    shown_->show(std::move(shown));
}

void SourceListWindow::CopyRows() {
    // When the satellite table has the focus but no selected row, the programs are copied instead.
    const QString rows = satellites_->hasFocus() && !selectedSatellites().empty()
                             ? satelliteRowsText()
                             : programRowsText();
    // Without a selection the clipboard keeps what it had.
    if (!rows.isEmpty()) {
        QApplication::clipboard()->setText(rows);
    }
}

std::vector<std::size_t> SourceListWindow::selectedSatellites() const {
    // The satellite table shows its model directly, so its row numbers are already list indices.
    const std::vector<int> rows = selectedRowNumbers(*satellites_->selectionModel());
    return {rows.begin(), rows.end()};
}

std::vector<std::size_t> SourceListWindow::selectedPrograms() const {
    std::vector<std::size_t> programs;
    for (const int row : selectedRowNumbers(*programs_->selectionModel())) {
        // A view row counts only the programs shown, so it must be mapped back: row 0 may be
        // program 7 of the list.
        programs.push_back(
            static_cast<std::size_t>(shown_->mapToSource(shown_->index(row, 0)).row()));
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

QString SourceListWindow::satelliteRowsText() const {
    const auto satellites = selectedSatellites();
    // The namespace is spelled out because this method has the same name as the free function and
    // would hide it.
    return satellites.empty()
               ? QString()
               : QString::fromStdString(bintool::satelliteRowsText(source_, satellites));
}

QString SourceListWindow::programRowsText() const {
    const auto programs = selectedPrograms();
    return programs.empty() ? QString()
                            : QString::fromStdString(bintool::programRowsText(source_, programs));
}

}  // namespace bintool::ui
