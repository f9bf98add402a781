// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <unordered_map>
#include <vector>

#include "channels/enigma2/enigma2_archive.h"
#include "channels/enigma2/enigma2_folder.h"
#include "text/input_file.h"
#include "text/messages.h"

namespace bintool {
namespace {

// Opens an Enigma2 settings pack, a ZIP or a gzipped tar, as a SettingsFolder. isSettingsPack()
// judges a path by its first bytes and, for a ZIP, by its directory. openSettingsPack() lists the
// members, lets findSettings() choose the folder with the service list and gives that folder's
// files to a PackFolder. A ZIP stays packed in memory and a member is unpacked at each read; a
// .tar.gz is gone through twice, first to list it and then to keep the files a read may take.
constexpr std::size_t kMaxDepth = 32;
// 256 MiB, or 268435456 bytes. It limits the pack file read from disk and is also the limit given
// to gunzip for the unpacked tar.
constexpr std::uint64_t kMaxPackBytes = 256u << 20;
// openSettingsPack() compares a failure's reason with this text to tell this case from the others,
// so findSettings() must return it unchanged.
constexpr std::string_view kNoSettingsFolder = "it holds no folder with a lamedb or lamedb5";

enum class PackKind { None, Zip, TarGz };

// A ZIP is known by its first local file header, so one without members, which starts with other
// bytes, gives None. For gzip only the two magic bytes are checked; whether a tar is inside shows
// when it is walked. The size tests come first so that short input is never read past its end.
PackKind packKind(std::span<const std::uint8_t> start) {
    if (start.size() >= 4 && start[0] == 'P' && start[1] == 'K' && start[2] == 3 && start[3] == 4) {
        return PackKind::Zip;
    }
    if (start.size() >= 2 && start[0] == 0x1F && start[1] == 0x8B) {
        return PackKind::TarGz;
    }
    return PackKind::None;
}

// A workbook (or another office document) is a ZIP too: one of these parts names it.
bool isWorkbookZip(const std::vector<PackMember>& members) {
    // The whole path is compared, so a file called "mimetype" inside some folder does not make the
    // pack a workbook.
    return std::any_of(members.begin(), members.end(), [](const PackMember& m) {
        return m.path == "[Content_Types].xml" || m.path == "_rels/.rels" || m.path == "mimetype" ||
               m.path == "content.xml" || m.path == "xl/workbook.xml";
    });
}

bool endsWithZip(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of a UTF-8 path can be.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".zip";
}

// "a/b/lamedb" gives "a/b"; a path without a slash gives the empty view, which stands for the
// pack's root.
std::string_view folderPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view namePart(std::string_view path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

// The root has depth 0, "a" 1 and "a/b" 2. A trailing slash would count as one more level;
// folderPart() cuts its last slash off.
std::size_t depthOf(std::string_view folder) {
    return folder.empty()
               ? 0
               : static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '/')) + 1;
}

// The chosen folder of a pack, held in memory, so the pack file is not needed after opening. The
// keys are bare names without the folder. Which store a read uses depends on the kind: bytes_ for
// a ZIP, unpacked_ for a .tar.gz.
class PackFolder final : public SettingsFolder {
public:
    PackFolder(std::string shown, PackKind kind, std::vector<std::uint8_t> bytes,
               std::unordered_map<std::string, PackMember> members,
               std::unordered_map<std::string, std::string> unpacked)
        : shown_(std::move(shown)),
          kind_(kind),
          bytes_(std::move(bytes)),
          members_(std::move(members)),
          unpacked_(std::move(unpacked)) {}

    bool has(const std::string& name) const override { return members_.contains(name); }

    bool read(const std::string& name, std::string& bytes, std::string& error) const override {
        const auto found = members_.find(name);
        if (found == members_.end()) {
            error = messages::cannotRead(shown_ + ": " + name, "it is missing");
            return false;
        }
        const PackMember& member = found->second;
        const std::string shown = shown_ + ": " + member.path;
        // This has to come before the lookup in unpacked_: files over the limit were not kept
        // there, and at() throws for a name it lacks. For a ZIP it refuses the member before
        // unpacking it.
        if (member.size > kMaxSettingsFileBytes) {
            error = messages::cannotRead(shown, "it is larger than " +
                                                    std::to_string(kMaxSettingsFileBytes >> 20) +
                                                    " MiB unpacked");
            return false;
        }
        if (kind_ == PackKind::TarGz) {  // unpacked already, and checked whole
            bytes = unpacked_.at(name);
            return true;
        }
        std::string reason;
        if (!readZipMember(bytes_, member, bytes, reason)) {
            // Whatever a failed unpacking left behind is dropped, so the caller gets no partial
            // file.
            bytes.clear();
            error = messages::cannotRead(shown, reason);
            return false;
        }
        return true;
    }

    // A member's CRC-32 covers it whole, so it is checked whole before any of it is handed on.
    bool stream(const std::string& name, const Chunk& each, std::string& error) const override {
        std::string bytes;
        if (!read(name, bytes, error)) {
            return false;
        }
        each(bytes);
        return true;
    }

    std::vector<std::string> fileNames() const override {
        std::vector<std::string> names;
        for (const auto& [name, member] : members_) {
            if (!member.folder) {
                names.push_back(name);
            }
        }
        // The map has no fixed order; sorting gives the same list each time.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string shown_;
    PackKind kind_;
    std::vector<std::uint8_t> bytes_;                        // the .zip
    std::unordered_map<std::string, PackMember> members_;    // of the settings folder, by name
    std::unordered_map<std::string, std::string> unpacked_;  // a .tar.gz's: those it may read
};

// The tar inside `gz` walked through; false with the reason, a fault of the gzip stream said
// to be the pack's.
bool walkTarGz(std::span<const std::uint8_t> gz, TarWalker& walker, std::string& reason) {
    // finish() is asked only once the whole stream has been unpacked. Its own reason is passed on
    // as it is, while one from gunzip is wrapped.
    if (!gunzip(
            gz, kMaxPackBytes, [&](std::span<const std::uint8_t> bytes) { walker.feed(bytes); },
            reason)) {
        reason = "it is no readable .zip or .tar.gz settings pack (" + reason + ")";
        return false;
    }
    return walker.finish(reason);
}

// The data of the settings folder's files a read may take, unpacked again: the pack has been
// walked through whole already, so nothing else is ever held.
bool unpackSettingsFiles(std::span<const std::uint8_t> gz,
                         const std::unordered_map<std::string, PackMember>& found,
                         std::unordered_map<std::string, std::string>& unpacked,
                         std::string& reason) {
    // The offset identifies one member even when the pack lists the same path twice, and it is the
    // same in both walks because both read the same bytes. The pointers refer to keys of found,
    // which must not change until the walk ends.
    std::unordered_map<std::uint64_t, const std::string*> nameAt;  // by the data's offset
    for (const auto& [name, member] : found) {
        if (member.size <= kMaxSettingsFileBytes) {
            nameAt.emplace(member.offset, &name);
        }
    }
    // This second list is only what the walker asks for; the members that count are already in
    // found.
    std::vector<PackMember> members;
    TarWalker walker(members, [&](const PackMember& m) -> std::string* {
        const auto named = nameAt.find(m.offset);
        return named == nameAt.end() || m.folder ? nullptr : &unpacked[*named->second];
    });
    return walkTarGz(gz, walker, reason);
}

// The shallowest folder holding lamedb (else lamedb5) wins; of equally deep ones, the first
// listed. Its files by name, the first listed of each.
bool findSettings(std::vector<PackMember>& members, std::string& lamedbName,
                  std::unordered_map<std::string, PackMember>& found, std::string& reason) {
    // The view points into a member's path, so no member may be moved or changed while it is in
    // use.
    std::optional<std::string_view> best;
    bool deeper = false;
    for (const PackMember& m : members) {
        const std::string_view name = namePart(m.path);
        if (m.folder || (name != "lamedb" && name != "lamedb5")) {
            continue;
        }
        const std::string_view folder = folderPart(m.path);
        const std::size_t depth = depthOf(folder);
        // Depth 32 is still accepted. A list at 33 is passed over but remembered, so the reason
        // can say that one was there.
        if (depth > kMaxDepth) {
            deeper = true;
        } else if (!best || depth < depthOf(*best)) {
            best = folder;
            lamedbName = name;
        } else if (folder == *best && name == "lamedb") {
            // lamedb replaces a lamedb5 seen earlier in the same folder, and a later lamedb5 does
            // not replace it, so their order in the pack does not matter. The choice of folder
            // ignores which of the two it holds.
            lamedbName = name;
        }
    }
    if (!best) {
        reason = deeper ? "its only settings folder lies more than " + std::to_string(kMaxDepth) +
                              " folders deep"
                        : std::string(kNoSettingsFolder);
        return false;
    }
    // The name is copied before the loop below moves members away, since the view would otherwise
    // refer to a path that is gone.
    const std::string folder(*best);
    for (PackMember& m : members) {
        if (!m.folder && folderPart(m.path) == folder) {
            // try_emplace leaves its argument alone when the name is taken, so a later duplicate
            // is neither stored nor moved from.
            found.try_emplace(std::string(namePart(m.path)), std::move(m));
        }
    }
    return true;
}

}  // namespace

// A file that cannot be opened or read, or has fewer than four bytes, is no pack.
bool isSettingsPack(const std::string& path) {
    InputFile file(path);
    std::array<std::uint8_t, 4> start{};
    if (!file.isOpen() || file.length() < start.size() || !file.readAt(0, start)) {
        return false;
    }
    switch (packKind(start)) {
        case PackKind::TarGz:
            return true;  // no workbook is one
        case PackKind::None:
            return false;
        case PackKind::Zip:
            break;
    }
    // Too large to load and look inside, so the extension decides. With ".zip" the answer is yes,
    // and openSettingsPack() then reports the size.
    if (file.length() > kMaxPackBytes) {
        return endsWithZip(path);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.length()));
    std::vector<PackMember> members;
    std::string reason;
    // A directory that cannot be read leaves the question open too, so a damaged ".zip" is still
    // taken for a pack and openSettingsPack() can say what is wrong with it.
    if (!file.readAt(0, bytes) || !readZipDirectory(bytes, kMaxPackMembers, members, reason)) {
        return endsWithZip(path);
    }
    return !isWorkbookZip(members);
}

// The size is checked before the buffer is allocated, so an oversized file costs no memory.
std::unique_ptr<SettingsFolder> openSettingsPack(const std::string& path, std::string& lamedbName,
                                                 std::string& error) {
    InputFile file(path);
    if (!file.isOpen()) {
        error = file.error();
        return nullptr;
    }
    if (file.length() > kMaxPackBytes) {
        error = messages::cannotRead(
            path, "it is larger than " + std::to_string(kMaxPackBytes >> 20) + " MiB");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.length()));
    if (!file.readAt(0, bytes)) {
        error = file.error();
        return nullptr;
    }
    return openSettingsPack(std::move(bytes), path, lamedbName, error);
}

std::unique_ptr<SettingsFolder> openSettingsPack(std::vector<std::uint8_t> bytes,
                                                 const std::string& path, std::string& lamedbName,
                                                 std::string& error) {
    const PackKind kind = packKind(bytes);
    std::vector<PackMember> members;
    std::string reason;
    bool listed = false;
    if (kind == PackKind::Zip) {
        listed = readZipDirectory(bytes, kMaxPackMembers, members, reason);
    } else if (kind == PackKind::TarGz) {
        TarWalker walker(members);
        listed = walkTarGz(bytes, walker, reason);
    } else {
        reason = "it is no readable .zip or .tar.gz settings pack";
    }
    std::unordered_map<std::string, PackMember> found;
    // This moves the chosen files out of members, which must not be used for them afterwards.
    if (listed && !findSettings(members, lamedbName, found, reason)) {
        if (kind == PackKind::Zip && reason == kNoSettingsFolder) {
            // A .zip without settings may as well have been meant as a workbook.
            reason +=
                ", and is not a workbook this tool can read either (.xls, .xlsx, .ods or .csv)";
        }
        listed = false;
    }
    std::unordered_map<std::string, std::string> unpacked;
    if (listed && kind == PackKind::TarGz) {
        // The first walk had to finish before the folder could be chosen, hence the second one.
        // After it PackFolder reads a .tar.gz from unpacked alone, so the packed bytes are let go.
        listed = unpackSettingsFiles(bytes, found, unpacked, reason);
        bytes = {};
    }
    if (!listed) {
        error = messages::cannotRead(path, reason);
        return nullptr;
    }
    return std::make_unique<PackFolder>(path, kind, std::move(bytes), std::move(found),
                                        std::move(unpacked));
}

}  // namespace bintool
