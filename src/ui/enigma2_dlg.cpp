// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/enigma2_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/count_texts.h"
#include "ui/enigma2_texts.h"

namespace bintool::ui {
namespace {

// Lets the user narrow an Enigma2 source by bouquet, satellite position, service type and free
// services, and keeps the rows that choice gives. A change to one of these controls runs
// recount(), which reads them through selection(), passes the result to selectEnigma2Rows() and
// refreshes the counts, the notes and rows_. The OK button follows rows_: it is enabled only while
// that holds a value.
QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Keeps a reference to `files`, not a copy, and reads it again on each recount, so the source must
// outlive the dialog.
Enigma2Dlg::Enigma2Dlg(const Enigma2Files& files, QWidget* parent)
    : QDialog(parent),
      files_(files),
      choices_(enigma2Choices(files)),
      bouquet_(new QComboBox(this)),
      positions_(new QListWidget(this)),
      serviceType_(new QComboBox(this)),
      freeOnly_(new QCheckBox(tr("只导入免费节目"), this)),
      counts_(new QLabel(this)),
      notes_(new QListWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("enigma2"));
    setWindowTitle(tr("导入 Enigma2 频道"));
    bouquet_->setObjectName(QStringLiteral("bouquet"));
    // Must stay the first entry: selection() reads index 0 as "no bouquet filter", and it carries
    // no item data.
    bouquet_->addItem(tr("全部服务"));
    for (const auto& b : choices_.bouquets) {
        // The file name travels as item data, so two bouquets with the same shown name stay
        // distinct.
        bouquet_->addItem(fromUtf8(b.name), fromUtf8(b.fileName));
    }
    positions_->setObjectName(QStringLiteral("positions"));
    positions_->setToolTip(tr("不选任何位置即导入全部位置"));
    for (const auto& p : choices_.positions) {
        auto* item = new QListWidgetItem(fromUtf8(p.label), positions_);  // the list takes it
        item->setData(Qt::UserRole, p.tenthsEast);
        // Without ItemIsSelectable a row can be ticked but not highlighted; the check state alone
        // counts.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    serviceType_->setObjectName(QStringLiteral("serviceType"));
    // The order must match the values of Enigma2ServiceType, because selection() casts the index
    // to it.
    serviceType_->addItems({tr("全部"), tr("电视"), tr("广播")});
    freeOnly_->setObjectName(QStringLiteral("freeOnly"));
    counts_->setObjectName(QStringLiteral("counts"));
    counts_->setWordWrap(true);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setToolTip(tr("未导入的服务及原因"));
    notes_->setMaximumHeight(120);
    notes_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("节目组:"), bouquet_);
    form->addRow(tr("卫星位置:"), positions_);
    form->addRow(tr("节目类型:"), serviceType_);
    form->addRow(QString(), freeOnly_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(counts_);
    layout->addWidget(notes_);
    layout->addWidget(buttons_);
    resize(560, 520);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the controls are filled, so that adding entries does not start a
    // recount for each; the call at the end makes the first one.
    connect(bouquet_, &QComboBox::currentIndexChanged, this, &Enigma2Dlg::recount);
    connect(serviceType_, &QComboBox::currentIndexChanged, this, &Enigma2Dlg::recount);
    connect(freeOnly_, &QCheckBox::toggled, this, &Enigma2Dlg::recount);
    connect(positions_, &QListWidget::itemChanged, this, &Enigma2Dlg::recount);
    recount();
}

Enigma2Selection Enigma2Dlg::selection() const {
    Enigma2Selection s;
    if (bouquet_->currentIndex() > 0) {
        s.bouquet = bouquet_->currentData().toString().toStdString();
    }
    // With nothing ticked the list stays empty, which stands for all positions, as the tool tip
    // tells the user.
    for (int i = 0; i < positions_->count(); ++i) {
        if (positions_->item(i)->checkState() == Qt::Checked) {
            s.positions.push_back(positions_->item(i)->data(Qt::UserRole).toInt());
        }
    }
    s.type = static_cast<Enigma2ServiceType>(serviceType_->currentIndex());
    s.freeOnly = freeOnly_->isChecked();
    return s;
}

void Enigma2Dlg::recount() {
    Enigma2Rows rows;
    Enigma2Note problem;
    notes_->clear();
    if (selectEnigma2Rows(files_, selection(), rows, problem)) {
        for (const Enigma2Note& note : rows.notes) {
            notes_->addItem(enigma2NoteText(note));
        }
        counts_->setText(satelliteProgramCounts(rows.satellites, rows.programs));
        // Moved last, since the notes and the counts above are still read from `rows`.
        rows_ = std::move(rows);
    } else {
        counts_->setText(enigma2NoteText(problem));
        // Drops the rows of the previous selection, which rows() would otherwise go on returning.
        rows_.reset();
    }
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(rows_.has_value());
}

}  // namespace bintool::ui
