// SPDX-License-Identifier: GPL-3.0-or-later
#include <gsf/gsf-infile-tar.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-gzip.h>
#include <gsf/gsf-input-memory.h>

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "channels/enigma2_folder.h"
#include "text/display_path.h"
#include "text/input_file.h"
#include "text/messages.h"
#include "workbook/gsf_ptr.h"

namespace bintool {
namespace {

// Members looked at before a pack counts as hostile; settings packs hold a few hundred.
constexpr std::size_t kMaxMembers = 100000;
// The pack's root is depth 0. A folder at depth 32 is still searched, but its subfolders are not
// queued.
constexpr int kMaxDepth = 32;
// Limits the packed file itself, which is held in memory whole; kMaxSettingsFileBytes limits each
// unpacked member that read() returns.
constexpr std::uint64_t kMaxPackBytes = 256u << 20;
constexpr std::size_t kChunkBytes = 64u << 10;

enum class PackKind { None, Zip, TarGz };

// Looks at the leading signature alone. The gzip signature does not show that a tar is inside;
// that comes out only when the tar reader opens it.
PackKind packKind(std::span<const std::uint8_t> start) {
    if (start.size() >= 4 && start[0] == 'P' && start[1] == 'K' && start[2] == 3 && start[3] == 4) {
        return PackKind::Zip;
    }
    if (start.size() >= 2 && start[0] == 0x1F && start[1] == 0x8B) {
        return PackKind::TarGz;
    }
    return PackKind::None;
}

// The type check is not enough, because libgsf's archive readers also use infile objects for plain
// members and report -1 children for those. An empty folder reports 0 and still counts as a
// folder.
bool isFolder(GsfInput* input) {
    return GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0;
}

// Owns everything the open archive depends on, so files can be read long after openSettingsPack()
// has returned. Lookups go to the direct children of the one settings folder that was found.
class PackFolder final : public SettingsFolder {
public:
    PackFolder(std::string packPath, std::vector<std::uint8_t> bytes, GsfPtr<GsfInput> source,
               GsfPtr<GsfInfile> root, GsfPtr<GsfInfile> folder)
        : packPath_(std::move(packPath)),
          bytes_(std::move(bytes)),
          source_(std::move(source)),
          root_(std::move(root)),
          folder_(std::move(folder)) {}

    // A subfolder with the requested name counts as absent, in agreement with read() and stream().
    bool has(const std::string& name) const override {
        GsfPtr<GsfInput> child(gsf_infile_child_by_name(folder_.get(), name.c_str()));
        return child && !isFolder(child.get());
    }

    bool read(const std::string& name, std::string& bytes, std::string& error) const override {
        GsfPtr<GsfInput> child(gsf_infile_child_by_name(folder_.get(), name.c_str()));
        const std::string shown = packPath_ + ": " + name;
        if (!child || isFolder(child.get())) {
            error = messages::cannotRead(shown, "it is missing");
            return false;
        }
        // The size is checked before anything is unpacked, so an oversized member costs no memory.
        // It is a signed type, hence the test for a negative value before the cast.
        const gsf_off_t size = gsf_input_size(child.get());
        if (size < 0 || static_cast<std::uint64_t>(size) > kMaxSettingsFileBytes) {
            error = messages::cannotRead(shown, "it is larger than " +
                                                    std::to_string(kMaxSettingsFileBytes >> 20) +
                                                    " MiB unpacked");
            return false;
        }
        // The chunks are appended, so earlier contents of the caller's string have to go first.
        bytes.clear();
        return stream(
            name,
            [&](std::string_view chunk) {
                bytes.append(chunk);
                return true;
            },
            error);
    }

    // Passes the file on in pieces of at most 64 KiB: 150,000 bytes arrive as 65,536, 65,536 and
    // 18,928. On an error, `each` may already have received the beginning of the file.
    bool stream(const std::string& name, const Chunk& each, std::string& error) const override {
        GsfPtr<GsfInput> child(gsf_infile_child_by_name(folder_.get(), name.c_str()));
        const std::string shown = packPath_ + ": " + name;
        if (!child || isFolder(child.get())) {
            error = messages::cannotRead(shown, "it is missing");
            return false;
        }
        while (gsf_input_remaining(child.get()) > 0) {
            const std::size_t chunk = std::min<std::size_t>(
                kChunkBytes, static_cast<std::size_t>(gsf_input_remaining(child.get())));
            // With a null buffer libgsf returns memory of its own, which stays valid only until
            // the next read. `each` must therefore use or copy the chunk before it returns.
            const guint8* data = gsf_input_read(child.get(), chunk, nullptr);
            if (!data) {
                error = messages::cannotRead(shown, "the pack is damaged");
                return false;
            }
            // A callback that returns false has seen enough; stopping early counts as success and
            // sets no error.
            if (!each(std::string_view(reinterpret_cast<const char*>(data), chunk))) {
                return true;
            }
        }
        return true;
    }

    std::vector<std::string> fileNames() const override {
        std::vector<std::string> names;
        const int count = gsf_infile_num_children(folder_.get());
        for (int i = 0; i < count; ++i) {
            GsfPtr<GsfInput> child(gsf_infile_child_by_index(folder_.get(), i));
            const char* name = gsf_infile_name_by_index(folder_.get(), i);
            if (child && name != nullptr && !isFolder(child.get())) {
                names.emplace_back(name);
            }
        }
        // Sorting makes the result independent of the order in which the archive stores its
        // members.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string packPath_;
    // Must stay declared before the readers: members are destroyed in reverse order, so the buffer
    // outlives the objects that read from it.
    std::vector<std::uint8_t> bytes_;  // the memory source_ reads
    GsfPtr<GsfInput> source_;
    GsfPtr<GsfInfile> root_;
    GsfPtr<GsfInfile> folder_;
};

// Breadth first, so the shallowest settings folder wins; lamedb before lamedb5 in each.
GsfPtr<GsfInfile> findSettings(GsfInfile* root, std::string& lamedbName, std::string& error) {
    std::deque<std::pair<GsfPtr<GsfInfile>, int>> queue;
    // The caller keeps its own reference to the root, so the queue takes an additional one that it
    // can release by itself.
    queue.emplace_back(GsfPtr<GsfInfile>(GSF_INFILE(g_object_ref(root))), 0);
    std::size_t members = 0;
    while (!queue.empty()) {
        auto [folder, depth] = std::move(queue.front());
        queue.pop_front();
        const int count = gsf_infile_num_children(folder.get());
        // Both names are tried before the folder's children are queued, so a settings folder at
        // the root is returned without walking the rest of the pack.
        for (const char* name : {"lamedb", "lamedb5"}) {
            GsfPtr<GsfInput> child(gsf_infile_child_by_name(folder.get(), name));
            if (child && !isFolder(child.get())) {
                lamedbName = name;
                // A structured binding is not moved implicitly on return, so the move has to be
                // written out.
                return std::move(folder);
            }
        }
        for (int i = 0; i < count; ++i) {
            // The count runs over all folders together and includes plain files, which bounds the
            // work for the whole pack and not just for one folder.
            if (++members > kMaxMembers) {
                error = "it holds more than " + std::to_string(kMaxMembers) + " members";
                return nullptr;
            }
            GsfPtr<GsfInput> child(gsf_infile_child_by_index(folder.get(), i));
            if (child && isFolder(child.get()) && depth < kMaxDepth) {
                // release() hands the child's reference over to the queued pointer, so no
                // additional reference is taken.
                queue.emplace_back(GsfPtr<GsfInfile>(GSF_INFILE(child.release())), depth + 1);
            }
        }
    }
    error = "it holds no folder with a lamedb or lamedb5";
    return nullptr;
}

}  // namespace

bool isSettingsPack(const std::string& path) {
    // A file that cannot be opened or has fewer than four bytes is no pack.
    InputFile file(path);
    std::array<std::uint8_t, 4> start{};
    return file.isOpen() && file.length() >= start.size() && file.readAt(0, start) &&
           packKind(start) != PackKind::None;
}

// Reads the pack into memory, opens the archive over that buffer, finds the settings folder and
// hands all of it to a PackFolder. On each failure the local pointers release what was opened so
// far.
std::unique_ptr<SettingsFolder> openSettingsPack(const std::string& path, std::string& lamedbName,
                                                 std::string& error) {
    InputFile file(path);
    if (!file.isOpen()) {
        error = file.error();
        return nullptr;
    }
    // Checked before the buffer is allocated; a pack of exactly 256 MiB is still accepted.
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
    initGsfOnce();
    // FALSE leaves the buffer owned by `bytes`, so it must neither be resized nor freed while an
    // input reads from it.
    GsfPtr<GsfInput> memory(
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GsfPtr<GsfInput> source;
    GsfPtr<GsfInfile> root;
    GError* raw = nullptr;
    // Whatever does not start as a ZIP is tried as gzip. If the gzip reader fails, the tar reader
    // is not attempted and `root` stays null.
    if (packKind(bytes) == PackKind::Zip) {
        root.reset(gsf_infile_zip_new(memory.get(), &raw));
        source = std::move(memory);
    } else {
        source.reset(gsf_input_gzip_new(memory.get(), &raw));
        if (source) {
            root.reset(gsf_infile_tar_new(source.get(), &raw));
        }
        // The gzip reader holds its own reference to the memory input.
    }
    // Takes over a GError that either branch may have set, so it is freed on every path below; its
    // text is not used in the message.
    GErrorPtr failure(raw);
    if (!root) {
        error = messages::cannotRead(path, "it is no readable .zip or .tar.gz settings pack");
        return nullptr;
    }
    std::string why;
    GsfPtr<GsfInfile> folder = findSettings(root.get(), lamedbName, why);
    if (!folder) {
        error = messages::cannotRead(path, why);
        return nullptr;
    }
    // Moving the vector keeps its heap buffer at the same address, so the memory input's pointer
    // remains valid inside the PackFolder.
    return std::make_unique<PackFolder>(displayPath(path), std::move(bytes), std::move(source),
                                        std::move(root), std::move(folder));
}

}  // namespace bintool
