#pragma once
// The image's channel database as the decoder reads it back: satellites with their programs,
// every field in a column, the counts, a filter over names and the decoder's warnings. It
// only reads the image; the list can be exported as a workbook.

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace bintool {
class CodePage;
class FlashImage;
struct ChannelList;
}  // namespace bintool

namespace bintool::ui {

class UiServices;

class ChannelListWindow : public QWidget {
    Q_OBJECT

public:
    ChannelListWindow(UiServices& services, QWidget* parent);
    ~ChannelListWindow() override;

    // Shows what the image holds now, names decoded from `codePage`; `note` (may be empty)
    // says why it was shown again.
    void showDatabase(const FlashImage& image, const CodePage& codePage, const QString& imageName,
                      const QString& note);

    QTreeWidget* tree() const { return tree_; }
    QLineEdit* filter() const { return filter_; }
    QLabel* counts() const { return counts_; }
    QListWidget* warnings() const { return warnings_; }
    QPushButton* exportButton() const { return export_; }

    void ExportList();

private:
    void applyFilter();

    UiServices& services_;
    // Kept for the export.
    std::unique_ptr<ChannelList> list_;
    QLineEdit* filter_;
    QTreeWidget* tree_;
    QLabel* counts_;
    QListWidget* warnings_;
    QPushButton* export_;
};

}  // namespace bintool::ui
