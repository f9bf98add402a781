// SPDX-License-Identifier: GPL-3.0-or-later
// The bouquets of a settings folder, read as Enigma2 loads them and streamed within limits, so
// that sparse or repeated members cannot make a few kilobytes of pack take gigabytes.

#include <algorithm>
#include <set>

#include "channels/enigma2/enigma2_bouquets.h"
#include "channels/enigma2/enigma2_folder.h"
#include "text/display_path.h"

namespace bintool {
namespace {

// Loads the bouquets of a settings folder, television first and then radio. Each pass reads the
// index if there is one, keeps the named files that exist, appends the userbouquets the index
// leaves out, and parses what has not been loaded before. One object of this class streams all of
// them, so its counts of files and bytes run on across both passes and include the indexes.
class BouquetFiles {
public:
    BouquetFiles(const SettingsFolder& folder, std::string& error)
        : folder_(folder), error_(error) {}

    // Feeds the lines of `name` to `each`; false with the error past a limit.
    template <typename Each>
    bool stream(const std::string& name, Each&& each) {
        // Counted before the file is opened: number 2000 is still read, number 2001 is refused.
        if (++files_ > kMaxBouquetFiles) {
            error_ = "The Enigma2 bouquets cannot be read: there are more than " +
                     std::to_string(kMaxBouquetFiles) + " bouquet files.";
            return false;
        }
        LineSplitter lines;
        bool over = false;
        const auto chunk = [&](std::string_view bytes) {
            bytes_ += bytes.size();
            // Checked before the chunk is split, so the chunk that crosses the limit is never
            // parsed. The flag lives outside the lambda because returning false merely ends the
            // streaming; the test after the call turns it into an error.
            over = bytes_ > kMaxBouquetBytes;
            if (!over) {
                lines.feed(bytes, each);
            }
            return !over;
        };
        if (!folder_.stream(name, chunk, error_)) {
            return false;
        }
        if (over) {
            error_ = "The Enigma2 bouquets cannot be read: with " + displayPath(name) +
                     " they are larger than " + std::to_string(kMaxBouquetBytes >> 20) +
                     " MiB together.";
            return false;
        }
        // Hands over a last line that has no line end; without it that entry would be lost.
        lines.finish(each);
        return true;
    }

private:
    const SettingsFolder& folder_;
    std::string& error_;
    std::size_t files_ = 0;
    std::uint64_t bytes_ = 0;
};

}  // namespace

bool readBouquets(const SettingsFolder& folder, Enigma2Files& files, std::string& error) {
    const std::vector<std::string> present = folder.fileNames();
    BouquetFiles reader(folder, error);
    // Shared by both passes, so a file named twice, or by both indexes, is loaded once, at its
    // first place.
    std::set<std::string> taken;
    for (const auto& [index, extension] :
         {std::pair{"bouquets.tv", ".tv"}, std::pair{"bouquets.radio", ".radio"}}) {
        std::vector<std::string> names;
        if (folder.has(index)) {
            BouquetIndexReader indexReader(index);
            if (!reader.stream(index, [&](std::string_view line) { indexReader.line(line); })) {
                return false;
            }
            Enigma2BouquetIndex& read = indexReader.index();
            files.warnings.insert(files.warnings.end(), read.notes.begin(), read.notes.end());
            for (const std::string& name : read.files) {
                if (folder.has(name)) {
                    names.push_back(name);
                } else {
                    Enigma2Note missing(Enigma2NoteKind::IndexNamesMissing);
                    missing.file = index;
                    missing.name = displayPath(name);
                    files.warnings.push_back(std::move(missing));
                }
            }
        }
        // Userbouquets the index does not name: Enigma2 loads them after it.
        const std::size_t indexed = names.size();
        for (const std::string& name : present) {
            if (isBouquetFileName(name) && name.ends_with(extension) &&
                std::find(names.begin(), names.begin() + indexed, name) ==
                    names.begin() + indexed) {
                names.push_back(name);
            }
        }
        for (const std::string& name : names) {
            // Tested before streaming, so a repeated name adds nothing to the file and byte
            // counts.
            if (!taken.insert(name).second) {
                continue;
            }
            BouquetReader bouquet(name);
            if (!reader.stream(name, [&](std::string_view line) { bouquet.line(line); })) {
                return false;
            }
            files.bouquets.push_back(std::move(bouquet.bouquet()));
        }
    }
    return true;
}

}  // namespace bintool
