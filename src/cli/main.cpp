// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "cli/cli_app.h"
#include "cli/descriptor_output.h"
#include "text/heap_pages.h"
#include "text/standard_descriptors.h"

int main(int argc, char** argv) {
    bintool::placeHeapOnHugePages();
    bintool::openMissingStandardDescriptors();
    // A reader that goes away is a write error of the file it read, not the end of the run.
    std::signal(SIGPIPE, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    bintool::cli::DescriptorOutput standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    return bintool::cli::run(args, out, std::cerr);
}
