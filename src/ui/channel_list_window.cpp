// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/channel_list_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "channels/edit/list_limits.h"
#include "ui/count_texts.h"
#include "ui/editor/channel_delegate.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/editor_keys.h"
#include "ui/editor/position_moves.h"
#include "ui/editor/refusal_texts.h"
#include "ui/editor/search_bar.h"
#include "ui/editor/selection_edits.h"
#include "ui/editor/warning_texts.h"
#include "ui/ui_services.h"
#include "ui/window_placement.h"
#include "ui/work_guard.h"

namespace bintool::ui {
namespace {

// Builds the window that edits an image's satellites and programs, wires its signals, and moves
// the list between the image and an editable document. showDatabase loads the document from the
// image; edits then stay in the document until ApplyToImage writes it back. Both tables view that
// one document, the lower one showing the group chosen in the upper. Leaving with unapplied edits
// goes through settleEdits, whose answer decides whether the window may close. State such as
// letThrough_, sortedBy_ and choices_ belongs to one loaded list and is reset by each load.
const QString kPlacementKey = QStringLiteral("windows/channelList");

// The table owns its delegate. The constructor casts itemDelegate() back to ChannelDelegate
// without a check, so a change of delegate type here must be made there too.
QTableView* makeTable(QWidget* parent, QAbstractItemModel* model) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setItemDelegate(new ChannelDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    // With a fixed section height the view need not measure the contents of rows; word wrap is off
    // above, so one line of text plus six pixels is enough.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Limits how many rows are measured for a column's width, so a long list stays quick to lay
    // out; a wider cell outside the measured rows may be cut short.
    table->horizontalHeader()->setResizeContentsPrecision(100);
    // Rows are chosen whole, so a column is never chosen for itself; asking on every paint
    // scans the whole selection once per column.
    table->horizontalHeader()->setHighlightSections(false);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::MoveAction);
    return table;
}

}  // namespace

// Members are initialised in the order the header declares them: the models need document_,
// filter_ comes from search_, and makeTable needs the models. Reordering those fields would use
// pointers before they are set.
ChannelListWindow::ChannelListWindow(UiServices& services, ImageDocument& image, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      image_(image),
      document_(new ChannelDocument(this)),
      satelliteModel_(new SatelliteModel(*document_, this)),
      programModel_(new ProgramModel(*document_, this)),
      search_(new SearchBar(this)),
      filter_(search_->field()),
      satellites_(makeTable(this, satelliteModel_)),
      programs_(makeTable(this, programModel_)),
      status_(new QLabel(this)),
      paneNote_(new QLabel(this)),
      counts_(new QLabel(this)),
      warnings_(new QListWidget(this)),
      export_(new QPushButton(tr("导出…"), this)),
      apply_(new QPushButton(tr("应用到映像"), this)) {
    setObjectName(QStringLiteral("channelList"));
    // makeTable turned dragging on for both tables. Satellites cannot be dragged out, but the
    // table still takes drops, which arrive through SatelliteModel::rowsDropped.
    satellites_->setDragEnabled(false);
    status_->setObjectName(QStringLiteral("status"));
    status_->setStyleSheet(QStringLiteral("color: #b00000"));
    status_->setWordWrap(true);  // a long note wraps instead of widening the window
    warnings_->setMaximumHeight(90);
    paneNote_->setObjectName(QStringLiteral("paneNote"));
    paneNote_->setWordWrap(true);
    paneNote_->hide();
    auto* programPane = new QWidget(this);
    auto* paneLayout = new QVBoxLayout(programPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(paneNote_);
    paneLayout->addWidget(programs_, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(satellites_);
    splitter->addWidget(programPane);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({160, 420});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(counts_, 1);
    bottom->addWidget(export_);
    bottom->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(splitter, 1);
    layout->addWidget(warnings_);
    layout->addWidget(status_);
    layout->addLayout(bottom);
    // Comes after the layout and both tables exist, since buildMenu sets its bar on layout() and
    // adds the clipboard actions to the tables.
    buildMenu();
    // New text starts the filter afresh: programs added by edits lose their exemption in
    // letThrough_ before the rows are judged again.
    connect(filter_, &QLineEdit::textChanged, this, [this] {
        letThrough_.clear();
        applyFilter();
        // A program found stays chosen and in sight as rows come back around it.
        satellites_->scrollTo(satellites_->currentIndex());
        if (const QModelIndex found = programs_->currentIndex();
            found.isValid() && !programs_->isRowHidden(found.row())) {
            programs_->scrollTo(found);
        }
    });
    connect(search_, &SearchBar::hop, this, &ChannelListWindow::GoToHit);
    connect(search_, &SearchBar::allHitsWanted, this, &ChannelListWindow::ShowAllHits);
    connect(programs_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChannelListWindow::showHitPosition);
    connect(export_, &QPushButton::clicked, this, &ChannelListWindow::ExportList);
    connect(apply_, &QPushButton::clicked, this, &ChannelListWindow::ApplyToImage);
    connect(document_, &ChannelDocument::listChanged, this, &ChannelListWindow::refresh);
    connect(document_, &ChannelDocument::edited, this, &ChannelListWindow::followEdit);
    // Undoing back to the stack's clean state takes the modified mark away again, so the mark
    // follows the stack rather than the number of edits made.
    connect(&document_->undoStack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(satellites_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChannelListWindow::showGroupOfSelection);
    connect(satelliteModel_, &SatelliteModel::refused, this, &ChannelListWindow::refuse);
    keepPlaceAcrossResets();
    connect(programs_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ChannelListWindow::sortByColumn);
    // A refusal holds until the user does something else.
    connect(programs_->selectionModel(), &QItemSelectionModel::selectionChanged, status_,
            &QLabel::clear);
    connect(satellites_->selectionModel(), &QItemSelectionModel::selectionChanged, status_,
            &QLabel::clear);
    for (QTableView* table : {satellites_, programs_}) {
        connect(static_cast<ChannelDelegate*>(table->itemDelegate()),
                &ChannelDelegate::nameLimitReached, this, [this](int bytes, int codePage) {
                    refuse(tr("名称最多 %1 字节（代码页 %2）").arg(bytes).arg(codePage));
                });
        connect(static_cast<ChannelDelegate*>(table->itemDelegate()),
                &ChannelDelegate::refusedTextDropped, status_, &QLabel::clear);
    }
    connect(programModel_, &ProgramModel::refused, this, &ChannelListWindow::refuse);
    // Each model reports both a program place and a satellite index, so one handler serves both;
    // TakeRowsAt uses the one that fits the kind of rows dropped.
    const auto takeDropped = [this](const QString& rows, ProgramPlace at, std::size_t satellite) {
        TakeRowsAt(rows, at, satellite, RowsFrom::Drag);
    };
    connect(programModel_, &ProgramModel::rowsDropped, this, takeDropped);
    connect(satelliteModel_, &SatelliteModel::rowsDropped, this, takeDropped);
    new SelectionEdits(*this);  // owned by the window
    new EditorKeys(*this);
}

// Closing as a widget commits an open cell editor; by then this window's slots are gone.
// A window still open when the program ends keeps its place too.
ChannelListWindow::~ChannelListWindow() {
    // A window already hidden stored its place in hideEvent. That override is no longer reached
    // once this body has ended, so a visible window must store its place here.
    if (isVisible()) {
        rememberPlacement(*this, kPlacementKey);
    }
    // The base destructor deletes the child objects after this class's members are gone. A signal
    // sent then must not reach a slot of this window, so the connections are cut while the window
    // is still whole.
    for (QObject* sender : std::initializer_list<QObject*>{
             document_, &document_->undoStack(), satelliteModel_, programModel_,
             satellites_->selectionModel(), programs_->selectionModel()}) {
        disconnect(sender, nullptr, this, nullptr);
    }
}

void ChannelListWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* edit = bar->addMenu(tr("编辑(&E)"));
    QUndoStack& stack = document_->undoStack();
    // The stack enables and disables these two actions itself and adds the text of the next
    // command to the label, so nothing else here has to keep them current.
    QAction* undo = stack.createUndoAction(this, tr("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack.createRedoAction(this, tr("重做"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // Adds one entry and returns its action, so that the caller can reuse it. An empty key leaves
    // the entry without a shortcut; the window context lets a key work whichever child has the
    // focus.
    const auto add = [&](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    // A braced list is evaluated from left to right, so the entries enter the menu in the order
    // written. The same action objects then serve as the context menu of both tables.
    const QList<QAction*> clipboard{
        add(edit, tr("剪切"), QKeySequence::Cut, [this] { CutRows(); }),
        add(edit, tr("复制"), QKeySequence::Copy, [this] { CopyRows(); }),
        add(edit, tr("粘贴"), QKeySequence::Paste, [this] { PasteRows(); }),
        add(edit, tr("插入"), QKeySequence(Qt::Key_Insert), [this] { InsertRow(); }),
        add(edit, tr("删除"), QKeySequence::Delete, [this] { DeleteRows(); })};
    // A right click on a row offers the same entries, acting on the table clicked.
    for (QTableView* table : {satellites_, programs_}) {
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
        table->addActions(clipboard);
    }
    add(edit, tr("创建副本"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DuplicateRows(); });
    add(edit, tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { ShiftRows(-1); });
    add(edit, tr("下移"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { ShiftRows(1); });
    new PositionMoves(*this, *edit);  // owned by the window
    QMenu* sort = edit->addMenu(tr("节目排序"));
    add(sort, tr("按名称"), {}, [this] { SortPrograms(static_cast<int>(ProgramOrder::Name)); });
    add(sort, tr("按频率"), {},
        [this] { SortPrograms(static_cast<int>(ProgramOrder::Frequency)); });
    add(sort, tr("按极化"), {},
        [this] { SortPrograms(static_cast<int>(ProgramOrder::Polarisation)); });
    add(edit, tr("按参考列表排序…"), {}, [this] { OrderLikeReference(); });
    add(edit, tr("打开来源列表…"), {}, [this] { OpenSourceList(); });
    edit->addSeparator();
    add(edit, tr("查找重复节目"), {}, [this] { FindDuplicates(false); });
    add(edit, tr("查找同名节目"), {}, [this] { FindDuplicates(true); });
    edit->addSeparator();
    edit->addActions(search_->searchActions());
    edit->addSeparator();
    add(edit, tr("应用到映像"), QKeySequence(Qt::CTRL | Qt::Key_Return),
        [this] { ApplyToImage(); });
}

void ChannelListWindow::showEvent(QShowEvent* event) {
    // Show events come more than once. The stored place is applied to the first only, so a window
    // shown again stays where the user left it.
    if (!placed_) {
        placed_ = true;
        placeWindow(*this, kPlacementKey, QSize(1000, 640));
    }
    QWidget::showEvent(event);
}

void ChannelListWindow::hideEvent(QHideEvent* event) {
    // An accepted close hides the window, so closing stores the place through here as well.
    rememberPlacement(*this, kPlacementKey);
    QWidget::hideEvent(event);
}

void ChannelListWindow::showDatabase(const CodePage& codePage, const QString& imageName,
                                     const QString& note) {
    // discardEdits passes these very members back in, so the parameters may refer to them.
    // Clearing a member before its assignment would lose the value.
    codePage_ = codePage;
    imageName_ = imageName;
    note_ = note;
    // Qt replaces [*] with the modified mark; without it in the title, setWindowModified would
    // have nothing to show there.
    setWindowTitle(tr("频道列表 – %1[*]").arg(imageName));
    document_->load(image_, codePage_);
    setWindowModified(false);
    warnings_->clear();
    for (const ListWarning& warning : document_->list().warnings) {
        warnings_->addItem(warningText(warning));
    }
    warnings_->setVisible(warnings_->count() > 0);
    const bool grouped = document_->list().layout == DatabaseLayout::Grouped;
    satellites_->setVisible(grouped);
    // The first satellite, or the programs no satellite counts when there are such.
    const ChannelList& list = document_->list();
    const ProgramRange uncounted = groupRange(list, std::nullopt);
    // Row 0 stands for the programs no satellite counts, and satellites start at row 1. A grouped
    // list with three satellites and an uncounted range of 0 to 0 gives 1; a range of 0 to 4 gives
    // 0, as does a list that is not grouped or has no satellites.
    const int first = grouped && uncounted.begin == uncounted.end && !list.satellites.empty();
    satellites_->setCurrentIndex(satelliteModel_->index(first, 0));
    // Called outright, because setCurrentIndex sends currentRowChanged only when the row differs
    // from the current one.
    programModel_->showGroup(grouped ? SatelliteModel::satelliteOf(first) : std::nullopt);
    // Loading and choosing a row can run this window's slots, so what is remembered about the old
    // list is reset after them. applyFilter comes last and sees no exemptions.
    choices_.clear();  // of the list read before
    rowsChanged_ = false;
    letThrough_.clear();
    sortedBy_.reset();
    programs_->horizontalHeader()->setSortIndicatorShown(false);
    applyFilter();
}

bool ChannelListWindow::ApplyToImage() {
    ListRefusal refused;
    const Outcome written = document_->apply(image_, refused);
    if (!written) {
        // A failed write gives its reason in one of two ways: in `refused`, worded by refusalText,
        // or, when that is empty, as the outcome's own message, which is dereferenced and so must
        // be set. The early return leaves the warnings and the note as they were.
        services_.showMessage(
            this, messageBoxFor(refused.empty() ? *written.message()
                                                : Message{MessageKind::Warning,
                                                          refusalText(refused).toStdString()}));
        return false;
    }
    // The warnings and the note tell of the list as it was read, so they go once the image holds
    // the edited one. With note_ empty, a later discardEdits reloads without the old note.
    warnings_->clear();
    warnings_->hide();
    status_->clear();
    note_.clear();
    refresh();
    const ListSize size = measureList(document_->list());
    const auto programs = static_cast<int>(document_->list().programs.size());
    Q_EMIT applied(static_cast<int>(size.satelliteRows), programs);
    // Written last, because slots run by refresh or by the applied signal may clear the status
    // line, as a changed selection does.
    status_->setText(tr("已写入内存中的映像：%1 · %2。用主窗口的“生成Bin文件”写出文件。")
                         .arg(satelliteProgramCounts(qsizetype(size.satelliteRows), programs),
                              roomSummary(databaseRoom(document_->list()))));
    return true;
}

// True means that no edits are left to lose: there were none, they were written, or they were
// discarded. A refused write returns false just as a cancel does, so the caller stops and the
// edits remain.
bool ChannelListWindow::settleEdits() {
    if (!document_->isModified()) {
        return true;
    }
    switch (services_.ask(this, WorkGuard::unappliedEditsQuestion())) {
        case QMessageBox::Apply:
            return ApplyToImage();
        case QMessageBox::Discard:
            discardEdits();
            return true;
        default:
            return false;
    }
}

void ChannelListWindow::discardEdits() {
    // A full reload, so remembered choices, filter exemptions and the sort mark go together with
    // the edits.
    showDatabase(codePage_, imageName_, note_);  // the list as the image holds it
}

void ChannelListWindow::closeEvent(QCloseEvent* event) {
    if (settleEdits()) {
        event->accept();
    } else {
        // An ignored close event keeps the window open, so the user can go on with the edits.
        event->ignore();
    }
}

}  // namespace bintool::ui
