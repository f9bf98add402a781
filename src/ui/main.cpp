// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/remove_on_signal.h"
#include "text/standard_descriptors.h"
#include "ui/bintool_app.h"

int main(int argc, char** argv) {
    bintool::openMissingStandardDescriptors();
    // Before Qt starts its threads, so that each of them inherits the blocked signals.
    bintool::RemoveOnSignal::watchSignals();
    return bintool::ui::CBinToolApp().InitInstance(argc, argv);
}
