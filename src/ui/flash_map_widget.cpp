// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/flash_map_widget.h"

#include <QDialog>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <iterator>
#include <numeric>

#include "text/offset_text.h"
#include "ui/count_texts.h"
#include "ui/dialog_units.h"

namespace bintool::ui {
namespace {

// The strip in dialog units: as wide as the advanced group's frame, below the picture.
constexpr int kStripLeft = 7, kStripTop = 266, kStripWidth = 317, kStripHeight = 14;
// Space left free below the strip, in dialog units like the measures above.
constexpr int kStripMargin = 4;

// How each part is named and drawn, in the order of ImagePart. The light tones differ in grey
// by about 30 of 255 between any two parts, the dark (used) tones lie far below the light ones
// of their neighbours, so the bar also reads in grey.
struct PartLook {
    const char* name;   // in tool tips
    const char* label;  // on the bar, where it fits; gaps have none
    QColor light;
    QColor dark;  // the used part
};

// Indexed by the value of ImagePart, so the order matters. Where light and dark are the same
// colour, a part has no separate tone for its used share. The texts are marked with the widget's
// context because FlashMapWidget::tr() looks them up.
const PartLook kLooks[] = {
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "代码区"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "代码"), QColor(0x4a, 0x56, 0x6e),
     QColor(0x4a, 0x56, 0x6e)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "设置块（标记与设置）"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "设置"), QColor(0xf8, 0xdf, 0x78),
     QColor(0xf8, 0xdf, 0x78)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "数据库区"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "数据库"), QColor(0x7f, 0xab, 0xd9),
     QColor(0x2a, 0x5c, 0x9a)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "字体区"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "字体"), QColor(0x5e, 0x9c, 0x5e),
     QColor(0x24, 0x54, 0x24)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "Logo区"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "Logo"), QColor(0xca, 0xa8, 0xe2),
     QColor(0x6a, 0x3d, 0x8f)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "尾部信息"),
     QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "尾"), QColor(0x2b, 0x2b, 0x3a),
     QColor(0x2b, 0x2b, 0x3a)},
    {QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "其他字节"), "", QColor(0xf4, 0xf4, 0xf4),
     QColor(0xf4, 0xf4, 0xf4)},
};
// Stops the build when a part is added without its look. This works only while Gap is the last
// enumerator.
static_assert(std::size(kLooks) == static_cast<std::size_t>(ImagePart::Gap) + 1);

const PartLook& lookOf(ImagePart part) {
    return kLooks[static_cast<std::size_t>(part)];
}

const QColor kGapHatch(0xc8, 0xc8, 0xc8);

// In the order of SkipReason.
const char* const kSkipReasons[] = {
    QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "为空"),
    QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "终点在起点之前"),
    QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "超出映像"),
    QT_TRANSLATE_NOOP("bintool::ui::FlashMapWidget", "与其他区域重叠"),
};
// The same guard for the reasons, with Overlapping as the last enumerator.
static_assert(std::size(kSkipReasons) == static_cast<std::size_t>(SkipReason::Overlapping) + 1);

QString partName(ImagePart part) {
    return FlashMapWidget::tr(lookOf(part).name);
}

// Widths of the bar's segments: at least `minimum` each, the rest of `width` shared by
// size; the pixels lost to rounding go to the largest remainders, so the widths add up.
std::vector<int> segmentWidths(const std::vector<std::uint32_t>& sizes, int width, int minimum) {
    const std::size_t n = sizes.size();
    if (n == 0) {
        return {};
    }
    width = std::max(width, 0);  // a widget too small for its own frame
    // When the bar is too narrow for every minimum, the minimum shrinks: seven regions in 40
    // pixels get at least 5 each, not 8. The minimums together thus never exceed the width, and
    // freeWidth below cannot become negative.
    minimum = std::min(minimum, width / static_cast<int>(n));
    std::vector<bool> atMinimum(n, false);
    std::int64_t freeWidth = width;
    std::uint64_t freeBytes = std::accumulate(sizes.begin(), sizes.end(), std::uint64_t{0});
    // Fixing one region at the minimum changes the pixels per byte left for the others, so the
    // test repeats until a pass fixes none. With sizes 85, 10 and 905, 100 pixels and a minimum of
    // 8, the first pass fixes only the 10. That leaves 92 pixels for 990 bytes, where 85 falls
    // short as well, and the result is 8, 8 and 84.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            // Compares size / freeBytes with minimum / freeWidth by cross-multiplying in 64 bits,
            // which avoids both rounding and 32-bit overflow.
            if (!atMinimum[i] && std::uint64_t{sizes[i]} * static_cast<std::uint64_t>(freeWidth) <
                                     std::uint64_t(minimum) * freeBytes) {
                atMinimum[i] = changed = true;
                freeWidth -= minimum;
                freeBytes -= sizes[i];
            }
        }
    }
    std::vector<int> widths(n, minimum);
    std::vector<std::pair<std::uint64_t, std::size_t>> remainders;
    int given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!atMinimum[i]) {
            const std::uint64_t share =
                std::uint64_t{sizes[i]} * static_cast<std::uint64_t>(freeWidth);
            widths[i] = static_cast<int>(share / freeBytes);
            // The remainder tells how much of a pixel the division cut off; regions at the minimum
            // take no part in handing these out.
            remainders.emplace_back(share % freeBytes, i);
        }
        given += widths[i];
    }
    // Sorting through reverse iterators puts the largest remainder first, and among equal ones the
    // later region. Three equal regions in 100 pixels get 33 each, and the pixel left over goes to
    // the last: 33, 33, 34.
    std::sort(remainders.rbegin(), remainders.rend());
    for (std::size_t k = 0; given < width && k < remainders.size(); ++k, ++given) {
        ++widths[remainders[k].second];
    }
    return widths;
}

// A region with any data shows at least two pixels of it.
int usedPixels(const Fullness& f, int width) {
    if (f.used == 0) {
        return 0;
    }
    // The product is formed in 64 bits because a width times a byte count can exceed 32. One byte
    // of 1000 on 100 pixels gives 0 and is raised to 2; the upper bound keeps the fill inside its
    // region. The caller makes sure that `total` is not zero.
    return std::clamp(static_cast<int>(std::int64_t{width} * f.used / f.total), 2, width);
}

// Whole percents; a little use never reads as none.
QString percentText(const Fullness& f) {
    // Rounds down, so 999 of 1000 reads 99% and 100% appears only when nothing is left. `total`
    // must not be zero; labelAt() tests that first.
    const std::int64_t percent = std::int64_t{f.used} * 100 / f.total;
    return f.used > 0 && percent == 0 ? QStringLiteral("<1%") : QStringLiteral("%1%").arg(percent);
}

bool isDark(const QColor& c) {
    return qGray(c.rgb()) < 128;
}

}  // namespace

FlashMapWidget::FlashMapWidget(QWidget* parent) : QWidget(parent) {
    // Tells Qt not to clear the background before painting, so paintEvent() has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FlashMapWidget::showImage(const FlashImage& image, const DatabaseRoom& room) {
    map_ = flashMap(image);
    room_ = room;
    // Replaces the database's fullness with the room's figures, so both the dark fill and the
    // percentage on the bar follow them.
    for (MapRegion& region : map_.regions) {
        if (region.part == ImagePart::Database) {  // of what can be used, not of the slots
            region.fullness = Fullness{static_cast<std::uint32_t>(room.used()),
                                       static_cast<std::uint32_t>(room.capacity())};
        }
    }
    // The rectangles are matched to the regions by index, so a new map needs a new layout before
    // it is painted or hovered.
    layOut();
    update();
}

void FlashMapWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

// Inside a one-pixel frame.
void FlashMapWidget::layOut() {
    // Leaves the outermost pixel on each side to the frame that paintEvent() draws.
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    std::vector<std::uint32_t> sizes;
    for (const MapRegion& region : map_.regions) {
        sizes.push_back(region.bounds.size());
    }
    rects_.clear();
    int x = inside.left();
    // The widths add up to the inner width, so the segments follow each other without gaps or
    // overlap.
    for (const int w : segmentWidths(sizes, inside.width(), kMinimumRegionWidth)) {
        rects_.emplace_back(x, inside.top(), w, inside.height());
        x += w;
    }
}

void FlashMapWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Has to come first and cover everything, as Qt does not erase the background for this widget.
    painter.fillRect(rect(), palette().window());
    // A red frame shows that some part could not be drawn; the tool tips say which and why.
    painter.setPen(map_.skipped.empty() ? palette().color(QPalette::Mid) : QColor(Qt::red));
    // One pixel smaller because a one-pixel pen draws the right and bottom edges just outside the
    // rectangle's size.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (map_.regions.empty()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, tr("未加载映像"));
        return;
    }
    for (std::size_t i = 0; i < map_.regions.size(); ++i) {
        const MapRegion& region = map_.regions[i];
        const QRect r = rects_[i];
        const PartLook& look = lookOf(region.part);
        painter.fillRect(r, look.light);
        QColor under = look.light;
        if (region.part == ImagePart::Gap) {
            painter.fillRect(r, QBrush(kGapHatch, Qt::BDiagPattern));
        } else if (region.fullness && region.fullness->total > 0) {
            const int usedWidth = usedPixels(*region.fullness, r.width());
            // The difference is zero or negative and pulls the right edge in: 30 used pixels of
            // 100 move it by -70.
            painter.fillRect(r.adjusted(0, 0, usedWidth - r.width(), 0), look.dark);
            // The label is centred, so the tone at the middle decides its contrast: dark once the
            // used part covers more than half the width.
            under = usedWidth * 2 > r.width() ? look.dark : look.light;
        }
        if (const QString label = labelAt(i); !label.isEmpty()) {
            painter.setPen(isDark(under) ? Qt::white : Qt::black);
            painter.drawText(r, Qt::AlignCenter, label);
        }
    }
}

// Tries the name with its percentage, then the name alone, then gives up with an empty text. An
// index outside the map throws, because at() checks it.
QString FlashMapWidget::labelAt(std::size_t index) const {
    const MapRegion& region = map_.regions.at(index);
    const int width = rects_.at(index).width();
    const auto fits = [&](const QString& text) {
        // Asks for four pixels more than the text, so that it does not touch the neighbouring
        // segments.
        return fontMetrics().horizontalAdvance(text) + 4 <= width;
    };
    const QString name = tr(lookOf(region.part).label);  // none for gaps
    if (region.fullness && region.fullness->total > 0) {
        const QString withPercent = name + u' ' + percentText(*region.fullness);
        if (fits(withPercent)) {
            return withPercent;
        }
    }
    return !name.isEmpty() && fits(name) ? name : QString();
}

bool FlashMapWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            // With nothing to show here the event is marked as not accepted, so that it can pass
            // on to the parent widget.
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// The text about skipped parts is added to the tip of every region, since those parts have no
// place of their own to hover. On the frame, or with no image loaded, the result is empty.
QString FlashMapWidget::toolTipAt(const QPoint& at) const {
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        if (rects_[i].contains(at)) {
            const QString skipped = skippedText();
            return skipped.isEmpty() ? regionText(map_.regions[i])
                                     : regionText(map_.regions[i]) + u'\n' + skipped;
        }
    }
    return {};
}

QString FlashMapWidget::regionText(const MapRegion& region) const {
    QString text =
        tr("%1\n偏移 %2，%3 字节")
            .arg(partName(region.part), QString::fromStdString(offsetText(region.bounds.start)),
                 groupedCount(region.bounds.size()));
    if (region.part == ImagePart::Database) {
        // The database gets the room's own lines, because its fullness was replaced in showImage()
        // and must not be read as bytes.
        text += u'\n' + roomLines(room_);
    } else if (region.fullness) {
        const auto [used, total] = *region.fullness;
        text += u'\n' + tr("已用 %1 / %2 字节").arg(groupedCount(used), groupedCount(total));
    }
    return text;
}

// The parts the image's words put where nothing can be drawn.
QString FlashMapWidget::skippedText() const {
    QStringList lines;
    // Offset and size are those the image describes, which may be impossible values; they are
    // shown as text and never used for drawing.
    for (const SkippedPart& s : map_.skipped) {
        lines << tr("未画出：%1，%2（偏移 %3，%4 字节）")
                     .arg(partName(s.described.part),
                          tr(kSkipReasons[static_cast<std::size_t>(s.reason)]),
                          QString::fromStdString(offsetText(s.described.start)),
                          groupedCount(s.described.size));
    }
    return lines.join(u'\n');
}

FlashMapWidget* addFlashMapStrip(QDialog& dialog) {
    const DialogUnits units(dialog.font());
    auto* strip = new FlashMapWidget(&dialog);  // owned by the dialog
    // The measures are converted with the dialog's own font, so the strip scales together with the
    // controls laid out in the same units.
    strip->setGeometry(units.rect(kStripLeft, kStripTop, kStripWidth, kStripHeight));
    // bottom() is the last row inside the strip, hence the 1 added to get its full extent. The
    // width stays as it was.
    dialog.setFixedSize(dialog.width(), strip->geometry().bottom() + 1 + units.y(kStripMargin));
    return strip;
}

}  // namespace bintool::ui
