// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enigma2 bouquets: the index files (bouquets.tv, bouquets.radio) and the userbouquet files
// they name, each a list of services in the user's order. Both are read line by line as they
// arrive, so a file is never held whole.

#include <string>
#include <string_view>
#include <vector>

#include "channels/enigma2/enigma2_lamedb.h"

namespace bintool {

// A bouquet entry names one service: its type, id, transport stream, network and namespace.
struct Enigma2ServiceRef {
    int type = 0;
    std::uint16_t sid = 0;
    Enigma2TransponderKey transponder;
    auto operator<=>(const Enigma2ServiceRef&) const = default;
};

struct Enigma2Bouquet {
    std::string fileName;  // "userbouquet.favourites.tv"
    std::string name;      // its #NAME text without the blanks around it, or the file name
    std::vector<Enigma2ServiceRef> services;
    std::size_t skipped = 0;  // markers, streams, sub-bouquets and malformed entries
};

struct Enigma2BouquetIndex {
    std::vector<std::string> files;  // the userbouquet files it names, in its order, once each
    std::vector<Enigma2Note> notes;  // lines that name none, with their numbers
};

// Cuts text that arrives in chunks into lines without their line ends. A line longer than
// kMaxLineBytes is cut there: no bouquet line Enigma2 writes comes near it.
class LineSplitter {
public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    template <typename Each>
    void feed(std::string_view chunk, Each&& each) {
        while (!chunk.empty()) {
            const std::size_t at = chunk.find('\n');
            const std::string_view part = chunk.substr(0, at);
            partial_.append(
                part.substr(0, kMaxLineBytes - std::min(kMaxLineBytes, partial_.size())));
            if (at == std::string_view::npos) {
                return;
            }
            each(std::string_view(partial_));
            partial_.clear();
            chunk.remove_prefix(at + 1);
        }
    }
    template <typename Each>
    void finish(Each&& each) {
        if (!partial_.empty()) {
            each(std::string_view(partial_));
            partial_.clear();
        }
    }

private:
    std::string partial_;
};

// Reads an index line by line: "#SERVICE 1:7:1:0:0:0:0:0:0:0:FROM BOUQUET \"userbouquet.a.tv\"
// ORDER BY bouquet" and the older "#SERVICE: 1:7:1:0:0:0:0:0:0:0:userbouquet.a.tv" both name
// userbouquet.a.tv; names of other files are left out with a note.
class BouquetIndexReader {
public:
    explicit BouquetIndexReader(std::string indexName) : indexName_(std::move(indexName)) {}
    void line(std::string_view text);
    Enigma2BouquetIndex& index() { return index_; }

private:
    void note(std::string_view text, Enigma2LineProblem why, std::string named = {});

    std::string indexName_;
    std::size_t number_ = 0;
    Enigma2BouquetIndex index_;
};

// Reads a userbouquet line by line. Markers (1:64:…), streams and sub-bouquets are skipped
// and counted.
class BouquetReader {
public:
    explicit BouquetReader(const std::string& fileName) : bouquet_{fileName, fileName, {}, 0} {}
    void line(std::string_view text);
    Enigma2Bouquet& bouquet() { return bouquet_; }

private:
    Enigma2Bouquet bouquet_;
};

// The same, for text held whole.
Enigma2BouquetIndex parseBouquetIndex(const std::string& indexName, std::string_view text);
Enigma2Bouquet parseBouquet(const std::string& fileName, std::string_view text);

// Whether Enigma2 takes `name` for a userbouquet of an index: "userbouquet" in the name,
// ".tv" or ".radio" at its end, and no folder.
bool isBouquetFileName(std::string_view name);

// The bouquet `wanted` names: its #NAME, its file name or the file name's middle part
// ("favourites"), compared by Unicode case folding, blanks around `wanted` ignored. nullptr
// with `problem` when none fits or more than one does.
const Enigma2Bouquet* findBouquet(const std::vector<Enigma2Bouquet>& bouquets,
                                  std::string_view wanted, Enigma2Note& problem);

// "favourites" of "userbouquet.favourites.tv".
std::string bouquetShortName(const std::string& fileName);

}  // namespace bintool
