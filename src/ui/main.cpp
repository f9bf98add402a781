// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/standard_descriptors.h"
#include "ui/bintool_app.h"

int main(int argc, char** argv) {
    bintool::openMissingStandardDescriptors();
    return bintool::ui::CBinToolApp().InitInstance(argc, argv);
}
