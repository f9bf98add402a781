// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/enigma2/enigma2_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "channels/enigma2/enigma2_bouquets.h"
#include "channels/enigma2/enigma2_folder.h"
#include "text/input_file.h"
#include "text/messages.h"
#include "text/temp_file.h"

namespace bintool {
namespace {

// Loads a receiver's settings from a folder, a lamedb file with its neighbours, or a pack. The
// public functions test a path in the same order, folder first, then a file's first bytes, then
// pack, so they agree on what it is. For reading, the first two become a DiskFolder and a pack
// whatever openSettingsPack returns. Both go through readSettingsFolder, which knows only the
// SettingsFolder interface, so the files are read in the same order from disk and pack.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class DiskFolder final : public SettingsFolder {
public:
    explicit DiskFolder(std::string path) : path_(std::move(path)) {}

    bool has(const std::string& name) const override { return isRegularFile(pathOf(name)); }

    bool read(const std::string& name, std::string& bytes, std::string& error) const override {
        InputFile file(pathOf(name));
        if (!file.isOpen()) {
            error = file.error();
            return false;
        }
        // Checked before the resize, so an oversized file costs no memory. A file of exactly the
        // limit is still read.
        if (file.length() > kMaxSettingsFileBytes) {
            error = messages::cannotRead(
                pathOf(name),
                "it is larger than " + std::to_string(kMaxSettingsFileBytes >> 20) + " MiB");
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

    // Hands the file over in pieces of up to 64 KiB: 150 KiB arrive as 64, 64 and 22. The buffer
    // is reused, so a view given to `each` is good only during that call.
    bool stream(const std::string& name, const Chunk& each, std::string& error) const override {
        constexpr std::uint64_t kChunkBytes = 64u << 10;
        InputFile file(pathOf(name));
        std::vector<std::uint8_t> chunk;
        for (std::uint64_t at = 0; file.isOpen() && at < file.length(); at += chunk.size()) {
            chunk.resize(static_cast<std::size_t>(std::min(kChunkBytes, file.length() - at)));
            if (!file.readAt(at, chunk)) {
                break;
            }
            // A false from `each` means it has enough, which counts as success; the rest stays
            // unread.
            if (!each(
                    std::string_view(reinterpret_cast<const char*>(chunk.data()), chunk.size()))) {
                return true;
            }
        }
        // One exit for a file that did not open, a read that broke off and a complete read; only
        // the last leaves the error empty.
        error = file.error();
        return error.empty();
    }

    std::vector<std::string> fileNames() const override {
        std::vector<std::string> names;
        std::error_code failed;
        for (std::filesystem::directory_iterator entry(path_, failed), end; !failed && entry != end;
             entry.increment(failed)) {
            if (entry->is_regular_file(failed)) {
                names.push_back(entry->path().filename().string());
            }
        }
        // Directory order is unspecified; sorting gives callers the same order on every system.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string pathOf(const std::string& name) const { return path_ + "/" + name; }
    std::string path_;
};

// Both signatures are exactly 16 bytes, so a shorter file cannot match. The file's name plays no
// part.
bool startsAsLamedb(const std::string& path) {
    InputFile file(path);
    std::array<std::uint8_t, 16> start{};
    if (!file.isOpen() || file.length() < start.size() || !file.readAt(0, start)) {
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(start.data()), start.size());
    return text == "eDVB services /4" || text == "eDVB services /5";
}

// The lamedb a folder's receiver reads: lamedb where both are present. A FIFO or a device by
// that name counts too, so that reading it says what it is.
std::string lamedbIn(const std::string& folder) {
    for (const char* name : {"lamedb", "lamedb5"}) {
        struct stat st {};
        if (::stat((folder + "/" + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            return name;
        }
    }
    return {};
}

}  // namespace

bool readSettingsFolder(const SettingsFolder& folder, const std::string& lamedbName,
                        Enigma2BouquetNeed need, Enigma2Files& files, std::string& error) {
    if (!folder.read(lamedbName, files.lamedb, error)) {
        return false;
    }
    // Absence is no error, but a satellites.xml that is there and cannot be read fails the whole
    // source.
    if (folder.has("satellites.xml") &&
        !folder.read("satellites.xml", files.satellitesXml, error)) {
        return false;
    }
    return need == Enigma2BouquetNeed::None || readBouquets(folder, files, error);
}

bool isEnigma2Source(const std::string& path) {
    if (isFolder(path)) {
        return !lamedbIn(path).empty();
    }
    if (startsAsLamedb(path)) {
        return true;
    }
    // A pack is one by its kind alone: one its reader refuses is refused with that reason.
    return isSettingsPack(path);
}

// Anything that is neither a folder nor a lamedb by content is returned alone, without a look at
// its folder. A directory that cannot be listed ends the list early instead of throwing.
std::vector<std::string> enigma2SourceFiles(const std::string& path) {
    if (!isFolder(path) && !startsAsLamedb(path)) {
        return {path};  // a pack
    }
    std::vector<std::string> files;
    const std::string folder = isFolder(path) ? path : folderOf(path);
    // The file given may have a name the loop below does not look for, so it is added by itself.
    // One called lamedb can therefore be listed twice.
    if (!isFolder(path)) {
        files.push_back(path);
    }
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == "lamedb" || name == "lamedb5" || name == "satellites.xml" ||
            name == "bouquets.tv" || name == "bouquets.radio" || name.starts_with("userbouquet.")) {
            files.push_back(it->path().string());
        }
    }
    return files;
}

bool readEnigma2Source(const std::string& path, Enigma2Files& files, std::string& error,
                       Enigma2BouquetNeed need) {
    if (isFolder(path)) {
        const std::string lamedb = lamedbIn(path);
        if (lamedb.empty()) {
            error = messages::cannotRead(path, "the folder holds no lamedb or lamedb5");
            return false;
        }
        return readSettingsFolder(DiskFolder(path), lamedb, need, files, error);
    }
    if (startsAsLamedb(path)) {
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the
        // name.
        const std::string name = path.substr(path.rfind('/') + 1);
        return readSettingsFolder(DiskFolder(folderOf(path)), name, need, files, error);
    }
    std::string lamedbName;
    const auto pack = openSettingsPack(path, lamedbName, error);
    return pack && readSettingsFolder(*pack, lamedbName, need, files, error);
}

}  // namespace bintool
