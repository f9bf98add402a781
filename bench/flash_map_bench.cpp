// SPDX-License-Identifier: GPL-3.0-or-later
// The flash map picture of the sample image: working out the map after a command, and one
// full repaint at the size the main window gives it, on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QImage>

#include "image/flash_image.h"
#include "ui/dialog_template.h"
#include "ui/flash_map_widget.h"
#include "ui/template_builder.h"

namespace {

using bintool::FlashImage;
using bintool::ui::FlashMapWidget;

FlashImage sampleImage() {
    FlashImage image;
    if (!image.load(BINTOOL_BENCH_SAMPLE)) {
        std::abort();
    }
    return image;
}

// The strip as the main window places it, in the window's font.
struct Strip {
    QDialog dialog;
    FlashMapWidget* map;
    Strip() {
        dialog.setFont(bintool::ui::dialogFont(bintool::ui::kMainDialogTemplate.pointSize));
        map = bintool::ui::addFlashMapStrip(dialog);
    }
};

void BM_FlashMapUpdate(benchmark::State& state) {
    const FlashImage image = sampleImage();
    Strip strip;
    // As the window updates it: the room of the image's list, then the map.
    for (auto _ : state) {
        strip.map->showImage(image, databaseRoom(image, bintool::DatabaseLayout::Grouped));
    }
}
BENCHMARK(BM_FlashMapUpdate)->Unit(benchmark::kMicrosecond);

void BM_FlashMapRepaint(benchmark::State& state) {
    Strip strip;
    const FlashImage image = sampleImage();
    strip.map->showImage(image, databaseRoom(image, bintool::DatabaseLayout::Grouped));
    QImage target(strip.map->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        strip.map->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["width"] = strip.map->width();
}
BENCHMARK(BM_FlashMapRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
