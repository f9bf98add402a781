// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bintool {

// Opens /dev/null on whichever of descriptors 0, 1 and 2 the process was started without, so
// that no file it opens later takes one of them and receives what is printed or read there.
// Call before anything else opens a file.
void openMissingStandardDescriptors();

}  // namespace bintool
