// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/channel_list_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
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

#include "channels/export_channels.h"
#include "channels/list_limits.h"
#include "text/atomic_file.h"
#include "ui/count_texts.h"
#include "ui/editor/channel_delegate.h"
#include "ui/editor/channel_document.h"
#include "ui/editor/channel_models.h"
#include "ui/editor/edit_commands.h"
#include "ui/editor/refusal_texts.h"
#include "ui/file_dialogs.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

std::optional<WorkbookFormat> exportFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx") {
        return WorkbookFormat::Xlsx;
    }
    if (suffix == u"ods") {
        return WorkbookFormat::Ods;
    }
    if (suffix == u"csv") {
        return WorkbookFormat::Csv;
    }
    return std::nullopt;
}

QTableView* makeTable(QWidget* parent, QAbstractItemModel* model) {
    auto* table = new QTableView(parent);
    table->setModel(model);
    table->setItemDelegate(new ChannelDelegate(table));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setAlternatingRowColors(true);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setResizeContentsPrecision(100);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    table->setDefaultDropAction(Qt::MoveAction);
    return table;
}

}  // namespace

ChannelListWindow::ChannelListWindow(UiServices& services, ImageDocument& image, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      image_(image),
      document_(new ChannelDocument(this)),
      satelliteModel_(new SatelliteModel(*document_, this)),
      programModel_(new ProgramModel(*document_, this)),
      filter_(new QLineEdit(this)),
      satellites_(makeTable(this, satelliteModel_)),
      programs_(makeTable(this, programModel_)),
      status_(new QLabel(this)),
      counts_(new QLabel(this)),
      warnings_(new QListWidget(this)),
      export_(new QPushButton(tr("导出…"), this)),
      apply_(new QPushButton(tr("应用到映像"), this)) {
    setObjectName(QStringLiteral("channelList"));
    filter_->setPlaceholderText(tr("筛选名称"));
    filter_->setClearButtonEnabled(true);
    satellites_->setDragEnabled(false);
    status_->setObjectName(QStringLiteral("status"));
    status_->setStyleSheet(QStringLiteral("color: #b00000"));
    warnings_->setMaximumHeight(90);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(satellites_);
    splitter->addWidget(programs_);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({160, 420});
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(counts_, 1);
    bottom->addWidget(export_);
    bottom->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(splitter, 1);
    layout->addWidget(warnings_);
    layout->addWidget(status_);
    layout->addLayout(bottom);
    buildMenu();
    resize(1000, 640);
    connect(filter_, &QLineEdit::textChanged, this, &ChannelListWindow::applyFilter);
    connect(export_, &QPushButton::clicked, this, &ChannelListWindow::ExportList);
    connect(apply_, &QPushButton::clicked, this, &ChannelListWindow::ApplyToImage);
    connect(document_, &ChannelDocument::listChanged, this, &ChannelListWindow::refresh);
    connect(&document_->undoStack(), &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
    connect(satellites_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ChannelListWindow::showGroupOfSelection);
    connect(satelliteModel_, &SatelliteModel::refused, this, &ChannelListWindow::refuse);
    keepPlaceAcrossResets();
    // A click on the name, frequency or polarisation header sorts the satellite's programs.
    connect(programs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        switch (column) {
            case ProgramModel::Name:
                SortPrograms(static_cast<int>(ProgramOrder::Name));
                break;
            case ProgramModel::Fre:
                SortPrograms(static_cast<int>(ProgramOrder::Frequency));
                break;
            case ProgramModel::Polar:
                SortPrograms(static_cast<int>(ProgramOrder::Polarisation));
                break;
            default:
                break;
        }
    });
    connect(programModel_, &ProgramModel::refused, this, &ChannelListWindow::refuse);
}

// Closing as a widget commits an open cell editor; by then this window's slots are gone.
ChannelListWindow::~ChannelListWindow() {
    for (QObject* sender :
         std::initializer_list<QObject*>{document_, &document_->undoStack(), satelliteModel_,
                                         programModel_, satellites_->selectionModel()}) {
        disconnect(sender, nullptr, this, nullptr);
    }
}

// A model reset forgets the current cell and the selection: the edited cell keeps its place,
// and the satellite table keeps the group the programs show.
void ChannelListWindow::keepPlaceAcrossResets() {
    connect(programModel_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex current = programs_->currentIndex();
        programPlace_ = {current.row(), current.column()};
        selectedRows_.clear();
        for (const QModelIndex& i : programs_->selectionModel()->selectedRows()) {
            selectedRows_.push_back(i.row());
        }
    });
    connect(programModel_, &QAbstractItemModel::modelReset, this, [this] {
        QItemSelection selection;
        const int last = programModel_->columnCount() - 1;
        for (const int row : selectedRows_) {
            if (row < programModel_->rowCount()) {
                selection.select(programModel_->index(row, 0), programModel_->index(row, last));
            }
        }
        programs_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        const QModelIndex current = programModel_->index(programPlace_.first, programPlace_.second);
        if (current.isValid()) {
            programs_->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        }
    });
    connect(satelliteModel_, &QAbstractItemModel::modelReset, this, [this] {
        satellites_->setCurrentIndex(
            satelliteModel_->index(SatelliteModel::rowOf(programModel_->group()), 0));
    });
}

void ChannelListWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* edit = bar->addMenu(tr("编辑(&E)"));
    QUndoStack& stack = document_->undoStack();
    QAction* undo = stack.createUndoAction(this, tr("撤销"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = stack.createRedoAction(this, tr("重做"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    const auto add = [&](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        return action;
    };
    add(edit, tr("复制"), QKeySequence::Copy, [this] { CopyRows(); });
    add(edit, tr("粘贴"), QKeySequence::Paste, [this] { PasteRows(); });
    add(edit, tr("插入"), QKeySequence(Qt::Key_Insert), [this] { InsertRow(); });
    add(edit, tr("删除"), QKeySequence::Delete, [this] { DeleteRows(); });
    add(edit, tr("创建副本"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { DuplicateRows(); });
    add(edit, tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { ShiftRows(-1); });
    add(edit, tr("下移"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { ShiftRows(1); });
    QMenu* sort = edit->addMenu(tr("节目排序"));
    add(sort, tr("按名称"), {}, [this] { SortPrograms(static_cast<int>(ProgramOrder::Name)); });
    add(sort, tr("按频率"), {},
        [this] { SortPrograms(static_cast<int>(ProgramOrder::Frequency)); });
    add(sort, tr("按极化"), {},
        [this] { SortPrograms(static_cast<int>(ProgramOrder::Polarisation)); });
    edit->addSeparator();
    add(edit, tr("查找重复节目"), {}, [this] { FindDuplicates(false); });
    add(edit, tr("查找同名节目"), {}, [this] { FindDuplicates(true); });
    edit->addSeparator();
    add(edit, tr("应用到映像"), QKeySequence(Qt::CTRL | Qt::Key_Return),
        [this] { ApplyToImage(); });
}

void ChannelListWindow::showDatabase(const CodePage& codePage, const QString& imageName,
                                     const QString& note) {
    codePage_ = codePage;
    imageName_ = imageName;
    note_ = note;
    setWindowTitle(tr("频道列表 – %1[*]").arg(imageName));
    document_->load(image_, codePage_);
    setWindowModified(false);
    warnings_->clear();
    for (const std::string& warning : document_->list().warnings) {
        warnings_->addItem(QString::fromStdString(warning));
    }
    warnings_->setVisible(warnings_->count() > 0);
    const bool grouped = document_->list().layout == DatabaseLayout::Grouped;
    satellites_->setVisible(grouped);
    // The first satellite, or the programs no satellite counts when there are such.
    const ChannelList& list = document_->list();
    const ProgramRange uncounted = groupRange(list, std::nullopt);
    const int first = grouped && uncounted.begin == uncounted.end && !list.satellites.empty();
    satellites_->setCurrentIndex(satelliteModel_->index(first, 0));
    programModel_->showGroup(grouped ? SatelliteModel::satelliteOf(first) : std::nullopt);
}

// Counts and filter after every change of the list.
void ChannelListWindow::refresh() {
    const ChannelList& list = document_->list();
    const DatabaseRoom room = databaseRoom(list);
    const QString counts = satelliteProgramCounts(list.satellites.size(), list.programs.size()) +
                           QStringLiteral(" · ") + roomSummary(room);
    counts_->setText(note_.isEmpty() || isWindowModified() ? counts : note_ + u' ' + counts);
    counts_->setToolTip(roomLines(room));
    applyFilter();
}

// A satellite stays when its name matches or one of its programs does; a matching satellite
// shows all its programs.
void ChannelListWindow::applyFilter() {
    const QString wanted = filter_->text().trimmed();
    const ChannelList& list = document_->list();
    const auto matches = [&wanted](const std::string& name) {
        return wanted.isEmpty() ||
               QString::fromStdString(name).contains(wanted, Qt::CaseInsensitive);
    };
    for (int row = 0; row < satelliteModel_->rowCount(); ++row) {
        const auto s = SatelliteModel::satelliteOf(row);
        const ProgramRange r = groupRange(list, s);
        bool shown = s ? matches(list.satellites[*s].name) : wanted.isEmpty();
        for (std::size_t p = r.begin; !shown && p < r.end; ++p) {
            shown = matches(list.programs[p].name);
        }
        if (!s && r.begin == r.end) {
            shown = false;  // no uncounted programs: nothing to show in that row
        }
        satellites_->setRowHidden(row, !shown);
    }
    const auto group = programModel_->group();
    const bool groupMatches = group && matches(list.satellites[*group].name);
    for (int row = 0; row < programModel_->rowCount(); ++row) {
        const std::size_t p = programModel_->programAt(row);
        programs_->setRowHidden(row, !groupMatches && !matches(list.programs[p].name));
    }
}

void ChannelListWindow::showGroupOfSelection() {
    const QModelIndex current = satellites_->currentIndex();
    if (!current.isValid()) {
        return;  // a reset; the group stays
    }
    const auto group = SatelliteModel::satelliteOf(current.row());
    if (group != programModel_->group()) {
        programModel_->showGroup(group);
        applyFilter();
    }
}

bool ChannelListWindow::satellitesActive() const {
    return satellites_->isVisible() && satellites_->hasFocus();
}

std::vector<std::size_t> ChannelListWindow::selectedPrograms() const {
    std::vector<std::size_t> out;
    for (const QModelIndex& i : programs_->selectionModel()->selectedRows()) {
        out.push_back(programModel_->programAt(i.row()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::size_t> ChannelListWindow::selectedSatellites() const {
    std::vector<std::size_t> out;
    for (const QModelIndex& i : satellites_->selectionModel()->selectedRows()) {
        if (const auto s = SatelliteModel::satelliteOf(i.row())) {
            out.push_back(*s);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void ChannelListWindow::selectPrograms(const std::vector<std::size_t>& programs) {
    QItemSelection selection;
    for (const std::size_t p : programs) {
        const int row = programModel_->rowOf(p);
        if (row >= 0) {
            selection.select(programModel_->index(row, 0),
                             programModel_->index(row, programModel_->columnCount() - 1));
        }
    }
    programs_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!programs.empty() && programModel_->rowOf(programs.front()) >= 0) {
        programs_->selectionModel()->setCurrentIndex(
            programModel_->index(programModel_->rowOf(programs.front()), 0),
            QItemSelectionModel::NoUpdate);
    }
}

void ChannelListWindow::run(std::unique_ptr<ListCommand> command) {
    const QString why = document_->perform(std::move(command));
    if (!why.isEmpty()) {
        refuse(why);
    } else {
        status_->clear();
    }
}

void ChannelListWindow::refuse(const QString& why) {
    status_->setText(why);
}

bool ChannelListWindow::ApplyToImage() {
    ListRefusal refused;
    const Outcome written = document_->apply(image_, refused);
    if (!written) {
        services_.showMessage(
            this, messageBoxFor(refused.empty() ? *written.message()
                                                : Message{MessageKind::Warning,
                                                          refusalText(refused).toStdString()}));
        return false;
    }
    warnings_->clear();
    warnings_->hide();
    status_->clear();
    note_.clear();
    refresh();
    const ListSize size = measureList(document_->list());
    Q_EMIT applied(static_cast<int>(size.satelliteRows),
                   static_cast<int>(document_->list().programs.size()));
    return true;
}

bool ChannelListWindow::settleEdits() {
    if (!document_->isModified()) {
        return true;
    }
    const auto answer =
        services_.ask(this, tr("频道列表有未应用到映像的修改。是否应用？"),
                      QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel);
    if (answer == QMessageBox::Apply) {
        return ApplyToImage();
    }
    if (answer == QMessageBox::Discard) {
        showDatabase(codePage_, imageName_, note_);  // the list as the image holds it
        return true;
    }
    return false;
}

void ChannelListWindow::closeEvent(QCloseEvent* event) {
    if (settleEdits()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void ChannelListWindow::ExportList() {
    const auto path = services_.chooseFile(this, kChannelExportDialog);
    if (!path) {
        return;
    }
    const auto format = exportFormatOf(*path);
    if (!format) {
        services_.showMessage(
            this,
            applicationMessageBox(tr("无法判断“%1”的格式：请把文件命名为 .xlsx、.ods 或 .csv。")
                                      .arg(displayedPath(*path))));
        return;
    }
    const ChannelExport exported = exportChannels(document_->list());
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeWorkbook(*format, exported.sheet, bytes, error)) {
        services_.showMessage(this, applicationMessageBox(tr("无法把频道列表导出到“%1”：%2")
                                                              .arg(displayedPath(*path),
                                                                   QString::fromStdString(error))));
        return;
    }
    const Outcome written = writeFileAtomically(QFile::encodeName(*path).toStdString(), bytes);
    if (!written) {
        services_.showMessage(this, messageBoxFor(*written.message()));
        return;
    }
    if (!exported.notRoundTripping.empty()) {
        QString text = tr("频道列表已导出；再次导入它不会得到与此完全相同的记录：");
        for (const std::string& line : exported.notRoundTripping) {
            text += u'\n' + QString::fromStdString(line);
        }
        services_.showMessage(this, applicationMessageBox(text));
    }
}

}  // namespace bintool::ui
