// SPDX-License-Identifier: GPL-3.0-or-later
// The static CLI carries its own C library. iconv would load a converter module of the
// system's C library, which need not be the same version, so here it opens none: our code
// page tables need no converter, and libxml2 reads the XML encodings it does not know itself
// through ICU, which is linked in whole.
#include <iconv.h>

#include <cerrno>

extern "C" iconv_t __wrap_iconv_open(const char*, const char*) {
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}
