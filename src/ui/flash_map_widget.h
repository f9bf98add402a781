// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of the loaded image: one bar of its regions in file order, each as wide as its
// share of the image, the used part of database, font and logo filled darker.

#include <QWidget>
#include <vector>

#include "channels/edit/list_limits.h"
#include "image/flash_map.h"

class QDialog;

namespace bintool::ui {

class FlashMapWidget : public QWidget {
    Q_OBJECT

public:
    // Marker, settings block and trailer are a few bytes of a megabyte: drawn at least this
    // wide, so they can be seen and hovered.
    static constexpr int kMinimumRegionWidth = 8;

    explicit FlashMapWidget(QWidget* parent = nullptr);

    // Computes the map once; painting only draws it. The database's fill is its room.
    void showImage(const FlashImage& image, const DatabaseRoom& room);
    const FlashMap& map() const { return map_; }
    // Where map().regions[index] is drawn.
    QRect regionRect(std::size_t index) const { return rects_.at(index); }
    // Name, offset, size and use of the region under `at`, and the parts left out.
    QString toolTipAt(const QPoint& at) const;
    // What the bar writes on map().regions[index]: its name, with its percentage where that
    // fits; empty where nothing fits.
    QString labelAt(std::size_t index) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    QString regionText(const MapRegion& region) const;
    QString skippedText() const;

    FlashMap map_;
    DatabaseRoom room_;
    std::vector<QRect> rects_;
};

// Places the picture as a strip below the dialog's template controls and grows the dialog's
// fixed height by it; nothing of the template moves.
FlashMapWidget* addFlashMapStrip(QDialog& dialog);

}  // namespace bintool::ui
