// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An Enigma2 receiver's settings as a channel source: a settings folder, or its lamedb or
// lamedb5 file with the satellites.xml and bouquets beside it.

#include <map>
#include <string>
#include <vector>

namespace bintool {

struct Enigma2Files {
    std::string lamedb;         // lamedb, or lamedb5 where there is no lamedb
    std::string satellitesXml;  // empty when there is none
    // The bouquet indexes (bouquets.tv, bouquets.radio) and the userbouquets they name.
    std::map<std::string, std::string> bouquets;
    std::vector<std::string> warnings;  // bouquets named but missing
};

// By content: a folder holding lamedb or lamedb5, or a file starting as a lamedb does.
bool isEnigma2Source(const std::string& path);

// The files the source reads, for the checks on what a command may write: a pack itself; the
// lamedb named and every lamedb, lamedb5, satellites.xml, bouquet index and userbouquet file
// of its folder.
std::vector<std::string> enigma2SourceFiles(const std::string& path);

// False with `error` naming the file when a file of the source cannot be read.
bool readEnigma2Source(const std::string& path, Enigma2Files& files, std::string& error);

}  // namespace bintool
