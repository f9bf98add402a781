/*
 * Recognises a settings folder or a lamedb file and loads the texts that belong to it into one
 * Enigma2Files. The path is first resolved to a folder and a lamedb; then satellites.xml, the two
 * bouquet indexes and the bouquets they name are read from that folder. Files that are absent are
 * tolerated, apart from the lamedb, but a file that is present and cannot be read ends the whole
 * load. After a failure the result may be partly filled.
 */
#include "channels/enigma2_source.h"

#include <sys/stat.h>

#include <array>
#include <vector>

#include "channels/enigma2_bouquets.h"
#include "text/input_file.h"
#include "text/messages.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

// Far above any receiver's settings (200,000 services are some 30 MB), and bounded.
constexpr std::uint64_t kMaxFileBytes = 128u << 20;

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// stat follows symbolic links, so a link to a regular file counts, while folders, pipes and
// dangling links count as absent.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool readWhole(const std::string& path, std::string& bytes, std::string& error) {
    InputFile file(path);
    if (!file.isOpen()) {
        error = file.error();
        return false;
    }
    // Checked before the string is resized, so the file's length cannot force a huge allocation.
    if (file.length() > kMaxFileBytes) {
        error = messages::cannotRead(
            path, "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return false;
    }
    bytes.resize(static_cast<std::size_t>(file.length()));
    std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    if (!file.readAt(0, out)) {
        error = file.error();
        return false;
    }
    return true;
}

bool startsAsLamedb(const std::string& path) {
    InputFile file(path);
    std::array<std::uint8_t, 16> start{};
    if (!file.isOpen() || file.length() < start.size() || !file.readAt(0, start)) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(start.data()), start.size());
    // Both headers are exactly 16 characters, the size of `start`; a shorter file was already
    // turned down above.
    return text == "eDVB services /4" || text == "eDVB services /5";
}

// The lamedb a folder's receiver reads: lamedb where both are present.
std::string lamedbIn(const std::string& folder) {
    for (const char* name : {"/lamedb", "/lamedb5"}) {
        if (isRegularFile(folder + name)) {
            return folder + name;
        }
    }
    return {};
}

}  // namespace

bool isEnigma2Source(const std::string& path) {
    return isFolder(path) ? !lamedbIn(path).empty() : startsAsLamedb(path);
}

bool readEnigma2Source(const std::string& path, Enigma2Files& files, std::string& error) {
    const std::string folder = isFolder(path) ? path : folderOf(path);
    // A file given directly is used as it is, even a lamedb5 with a lamedb beside it; the
    // preference for lamedb applies to folders.
    const std::string lamedb = isFolder(path) ? lamedbIn(path) : path;
    if (lamedb.empty()) {
        error = messages::cannotRead(path, "the folder holds no lamedb or lamedb5");
        return false;
    }
    if (!readWhole(lamedb, files.lamedb, error)) {
        return false;
    }
    if (const std::string xml = folder + "/satellites.xml";
        isRegularFile(xml) && !readWhole(xml, files.satellitesXml, error)) {
        return false;
    }
    for (const char* index : {"bouquets.tv", "bouquets.radio"}) {
        std::string text;
        if (!isRegularFile(folder + "/" + index)) {
            continue;
        }
        if (!readWhole(folder + "/" + index, text, error)) {
            return false;
        }
        for (const std::string& name : parseBouquetIndex(text)) {
            const std::string bouquet = folder + "/" + name;
            // A bouquet named twice, in one index or across both, is read once.
            if (files.bouquets.contains(name)) {
                continue;
            }
            if (!isRegularFile(bouquet)) {
                // A missing bouquet does not fail the load, since the remaining ones are still
                // usable.
                files.warnings.push_back(std::string(index) + " names " + name +
                                         ", which is missing; skipped.");
                continue;
            }
            if (!readWhole(bouquet, files.bouquets[name], error)) {
                return false;
            }
        }
        // Cannot overwrite a bouquet's entry, because parseBouquetIndex() returns only names that
        // start with "userbouquet.".
        files.bouquets[index] = std::move(text);
    }
    return true;
}

}  // namespace bintool
