// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main of a program that writes a source file at build time: the file appears whole or
// not at all, so a failed run fails the build rather than leaving half a table behind.

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bintool {

// Usage: PROGRAM OUTPUT.cpp. `write` throws std::runtime_error to refuse.
inline int writeGeneratedSource(int argc, char** argv, const char* program,
                                void (*write)(std::ostream&)) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", program);
        return 2;
    }
    try {
        std::ostringstream text;
        write(text);
        const std::string partial = std::string(argv[1]) + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << text.str();
            if (!out.flush()) {
                throw std::runtime_error("cannot write " + partial);
            }
        }
        if (std::rename(partial.c_str(), argv[1]) != 0) {
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program, e.what());
        return 1;
    }
    return 0;
}

}  // namespace bintool
