// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An Enigma2 receiver's settings as a channel source: a settings folder, or its lamedb or
// lamedb5 file with the satellites.xml and bouquets beside it.

#include <string>
#include <vector>

#include "channels/enigma2/enigma2_bouquets.h"

namespace bintool {

struct Enigma2Files {
    std::string lamedb;         // lamedb, or lamedb5 where there is no lamedb
    std::string satellitesXml;  // empty when there is none
    // The userbouquets as Enigma2 loads them: those bouquets.tv names, in its order, then the
    // folder's other .tv userbouquets by name; the same for radio. Empty unless asked for.
    std::vector<Enigma2Bouquet> bouquets;
    std::vector<Enigma2Note> warnings;  // index lines naming no bouquet, bouquets missing
};

// Bouquets are read only for a selection by bouquet, or to offer them.
enum class Enigma2BouquetNeed { None, All };

// By content: a folder holding lamedb or lamedb5, or a file starting as a lamedb does.
bool isEnigma2Source(const std::string& path);

// The files the source reads, for the checks on what a command may write: a pack itself; the
// lamedb named and every lamedb, lamedb5, satellites.xml, bouquet index and userbouquet file
// of its folder.
std::vector<std::string> enigma2SourceFiles(const std::string& path);

// False with `error` naming the file when a file of the source cannot be read, or when its
// bouquets exceed kMaxBouquetBytes or kMaxBouquetFiles.
bool readEnigma2Source(const std::string& path, Enigma2Files& files, std::string& error,
                       Enigma2BouquetNeed need = Enigma2BouquetNeed::All);

}  // namespace bintool
