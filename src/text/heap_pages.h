// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace bintool {

// Puts the rest of the program's heap on a transparent huge page: every first touch of a 4 KiB
// page costs a fault, which in a virtual machine costs more than the work done on the page, and
// a run of the command-line tool touches some hundred heap pages, among them a whole channel
// sheet. Blocks up to 4 MiB then come from the heap, and the heap keeps what is freed, so the
// sheet's room lies on the huge page too and the page is not split at the end.
// For a short program of one command: call once, first in main, before any thread starts.
// Only advice: where the allocator or the kernel does otherwise, the heap works as before.
void placeHeapOnHugePages();
// Whether placeHeapOnHugePages() ran: large blocks are then better on the heap's huge pages
// than each on one of its own.
bool heapOnHugePages();

}  // namespace bintool
