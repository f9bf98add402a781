#include "ui/channel_list_window.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "channels/channel_list.h"
#include "channels/export_channels.h"
#include "text/atomic_file.h"
#include "ui/file_dialogs.h"
#include "ui/template_builder.h"
#include "ui/ui_services.h"

namespace bintool::ui {
namespace {

QStringList satelliteCells(const ChannelSatellite& s) {
    const SatelliteFields& f = s.fields;
    return {toQString(s.name),
            QString::number(f.longitude),
            QString::number(f.localFre1),
            QString::number(f.localFre2),
            QString::number(f.lnb12V),
            QString::number(f.tone22K),
            QString::number(f.diseqc),
            QString::number(f.diseqc12)};
}

QStringList programCells(const ChannelProgram& p) {
    const ProgramFields& f = p.fields;
    return {toQString(p.name),
            QString::number(f.fre),
            QString::number(f.symbolRate),
            f.polarisation ? QStringLiteral("V") : QStringLiteral("H"),
            QString::number(f.videoPid),
            QString::number(f.audioPid),
            QString::number(f.pcrPid),
            QString::number(f.scramble),
            QString::number(f.hide),
            QString::number(f.trackMode)};
}

// The header words of the sheet the export writes, which is the sheet the import reads.
QStringList headerWords() {
    QStringList words;
    const ChannelExport empty = exportChannels(ChannelList{});
    for (const WrittenCell& cell : empty.sheet.rows.front()) {
        words << toQString(std::get<std::string>(cell));
    }
    return words;
}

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

}  // namespace

ChannelListWindow::ChannelListWindow(UiServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window),
      services_(services),
      list_(std::make_unique<ChannelList>()),
      filter_(new QLineEdit(this)),
      tree_(new QTreeWidget(this)),
      counts_(new QLabel(this)),
      warnings_(new QListWidget(this)),
      export_(new QPushButton(QStringLiteral("导出…"), this)) {
    setObjectName(QStringLiteral("channelList"));
    filter_->setPlaceholderText(QStringLiteral("Filter names"));
    filter_->setClearButtonEnabled(true);
    tree_->setHeaderLabels(headerWords());
    tree_->setUniformRowHeights(true);
    // Column widths from the first rows only: measuring every one of 1500 rows costs more
    // than the rest of opening the list.
    tree_->header()->setResizeContentsPrecision(100);
    tree_->setAlternatingRowColors(true);
    warnings_->setMaximumHeight(90);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(counts_, 1);
    bottom->addWidget(export_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter_);
    layout->addWidget(tree_, 1);
    layout->addWidget(warnings_);
    layout->addLayout(bottom);
    resize(1100, 520);
    connect(filter_, &QLineEdit::textChanged, this, &ChannelListWindow::applyFilter);
    connect(export_, &QPushButton::clicked, this, &ChannelListWindow::ExportList);
}

ChannelListWindow::~ChannelListWindow() = default;

void ChannelListWindow::showDatabase(const FlashImage& image, const CodePage& codePage,
                                     const QString& imageName, const QString& note) {
    *list_ = decodeDatabase(image, codePage);
    setWindowTitle(QStringLiteral("频道列表 – ") + imageName);
    // Built apart from the tree and handed over whole: item by item the view would lay itself
    // out again for every program.
    tree_->clear();
    QList<QTreeWidgetItem*> top;
    for (const ChannelProgram& program : list_->programs) {
        if (!program.satellite || *program.satellite >= list_->satellites.size()) {
            top.append(new QTreeWidgetItem(programCells(program)));  // counted by no satellite
        }
    }
    const qsizetype firstSatellite = top.size();
    for (const ChannelSatellite& satellite : list_->satellites) {
        top.append(new QTreeWidgetItem(satelliteCells(satellite)));
    }
    for (const ChannelProgram& program : list_->programs) {
        if (program.satellite && *program.satellite < list_->satellites.size()) {
            top[firstSatellite + static_cast<qsizetype>(*program.satellite)]->addChild(
                new QTreeWidgetItem(programCells(program)));
        }
    }
    tree_->addTopLevelItems(top);
    tree_->expandAll();
    tree_->header()->resizeSections(QHeaderView::ResizeToContents);
    const auto counted = [](std::size_t n, const char* noun) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun)).arg(n == 1 ? "" : "s");
    };
    const QString counts = counted(list_->satellites.size(), "satellite") + QStringLiteral(", ") +
                           counted(list_->programs.size(), "program") + QStringLiteral(", ") +
                           counted(list_->slotCount, "slot");
    counts_->setText(note.isEmpty() ? counts : note + QStringLiteral(" ") + counts);
    warnings_->clear();
    for (const std::string& warning : list_->warnings) {
        warnings_->addItem(toQString(warning));
    }
    warnings_->setVisible(warnings_->count() > 0);
    if (!filter_->text().trimmed().isEmpty()) {  // new items start shown
        applyFilter();
    }
}

// A satellite stays when its name matches or one of its programs does.
void ChannelListWindow::applyFilter() {
    const QString wanted = filter_->text().trimmed();
    const auto matches = [&wanted](const QTreeWidgetItem* item) {
        return wanted.isEmpty() || item->text(0).contains(wanted, Qt::CaseInsensitive);
    };
    for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree_->topLevelItem(i);
        const bool topMatches = matches(top);
        bool anyChild = false;
        for (int c = 0; c < top->childCount(); ++c) {
            const bool shown = topMatches || matches(top->child(c));
            top->child(c)->setHidden(!shown);
            anyChild |= shown;
        }
        top->setHidden(!topMatches && !anyChild);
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
            this, applicationMessageBox("Cannot tell the format of \"" + path->toStdString() +
                                        "\": name the file .xlsx, .ods or .csv."));
        return;
    }
    const ChannelExport exported = exportChannels(*list_);
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!encodeWorkbook(*format, exported.sheet, bytes, error)) {
        services_.showMessage(this, applicationMessageBox("Cannot export the channel list to \"" +
                                                          path->toStdString() + "\": " + error));
        return;
    }
    const Outcome written = writeFileAtomically(QFile::encodeName(*path).toStdString(), bytes);
    if (!written) {
        services_.showMessage(this, messageBoxFor(*written.message()));
        return;
    }
    if (!exported.notRoundTripping.empty()) {
        std::string text =
            "The list was exported; importing it again will not give back "
            "exactly these records:";
        for (const std::string& line : exported.notRoundTripping) {
            text += "\n" + line;
        }
        services_.showMessage(this, applicationMessageBox(text));
    }
}

}  // namespace bintool::ui
