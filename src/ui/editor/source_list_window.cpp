// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/source_list_window.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "channels/edit/program_clipboard.h"
#include "channels/edit/programs_held.h"
#include "ui/editor/channel_document.h"

namespace bintool::ui {

SourceListModel::SourceListModel(const ChannelList& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source), held_(source.programs.size(), false) {}

void SourceListModel::markHeldBy(const ChannelList& list) {
    held_ = programsHeld(list, source_);
    if (rowCount() > 0) {
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    }
}

int SourceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(source_.programs.size());
}

int SourceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SourceListModel::data(const QModelIndex& index, int role) const {
    const auto row = static_cast<std::size_t>(index.row());
    if (!index.isValid() || row >= source_.programs.size()) {
        return {};
    }
    const ChannelProgram& p = source_.programs[row];
    if (role == Qt::ForegroundRole && held_[row]) {
        return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Satellite:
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

QVariant SourceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    const char* const words[] = {QT_TR_NOOP("卫星"),       QT_TR_NOOP("节目"),
                                 QT_TR_NOOP("频率 (MHz)"), QT_TR_NOOP("符号率 (kS/s)"),
                                 QT_TR_NOOP("极化"),       QT_TR_NOOP("列表中")};
    return tr(words[section]);
}

SourceListWindow::SourceListWindow(const ChannelDocument& edited, ChannelList source,
                                   const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window),
      source_(std::move(source)),
      model_(new SourceListModel(source_, this)),
      filter_(new QLineEdit(this)),
      table_(new QTableView(this)),
      take_(new QPushButton(tr("加入列表"), this)) {
    setObjectName(QStringLiteral("sourceList"));
    setWindowTitle(tr("来源列表 – %1").arg(name));
    filter_->setPlaceholderText(tr("筛选名称"));
    filter_->setClearButtonEnabled(true);
    table_->setModel(model_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* copy = new QPushButton(tr("复制"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(take_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    auto* copyAction = new QAction(this);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setShortcutContext(Qt::WindowShortcut);
    addAction(copyAction);
    connect(copyAction, &QAction::triggered, this, &SourceListWindow::CopyRows);
    connect(copy, &QPushButton::clicked, this, &SourceListWindow::CopyRows);
    connect(take_, &QPushButton::clicked, this, [this] {
        if (const QString rows = selectedRowsText(); !rows.isEmpty()) {
            Q_EMIT takeRows(rows);
        }
    });
    connect(filter_, &QLineEdit::textChanged, this, &SourceListWindow::applyFilter);
    model_->markHeldBy(edited.list());
    connect(&edited, &ChannelDocument::listChanged, this,
            [this, &edited] { model_->markHeldBy(edited.list()); });
    resize(560, 520);
}

void SourceListWindow::CopyRows() {
    if (const QString rows = selectedRowsText(); !rows.isEmpty()) {
        QApplication::clipboard()->setText(rows);
    }
}

std::vector<std::size_t> SourceListWindow::selectedPrograms() const {
    std::vector<std::size_t> programs;
    for (const QModelIndex& i : table_->selectionModel()->selectedRows()) {
        if (!table_->isRowHidden(i.row())) {
            programs.push_back(static_cast<std::size_t>(i.row()));
        }
    }
    std::sort(programs.begin(), programs.end());
    return programs;
}

QString SourceListWindow::selectedRowsText() const {
    const auto programs = selectedPrograms();
    return programs.empty() ? QString()
                            : QString::fromStdString(programRowsText(source_, programs));
}

void SourceListWindow::applyFilter() {
    const QString wanted = filter_->text().trimmed();
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QString name = model_->index(row, SourceListModel::Name).data().toString();
        table_->setRowHidden(row, !wanted.isEmpty() && !name.contains(wanted, Qt::CaseInsensitive));
    }
}

}  // namespace bintool::ui
