// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/zipxml/zip_archive.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <vector>

#include "text/ascii_case.h"
#include "text/display_path.h"
#include "workbook/gsf_ptr.h"

namespace bintool {
namespace {

constexpr std::size_t kChunkBytes = 64u << 10;

std::vector<std::string_view> pathSegments(std::string_view path) {
    std::vector<std::string_view> segments;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (!segment.empty()) {
            segments.push_back(segment);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return segments;
}

// The file at `segments` below `folder`. Names match exactly first, then regardless of case;
// folders whose names differ only in case are all searched.
GsfPtr<GsfInput> findFile(GsfInfile* folder, std::span<const std::string_view> segments) {
    const int count = gsf_infile_num_children(folder);
    for (const bool exact : {true, false}) {
        for (int i = 0; i < count; ++i) {
            const char* name = gsf_infile_name_by_index(folder, i);
            if (!name ||
                (exact ? segments.front() != name
                       : segments.front() == name || !equalsIgnoringCase(segments.front(), name))) {
                continue;
            }
            GsfPtr<GsfInput> child(gsf_infile_child_by_index(folder, i));
            // Files have no children (-1); folders have zero or more.
            const bool isFolder = child && GSF_IS_INFILE(child.get()) &&
                                  gsf_infile_num_children(GSF_INFILE(child.get())) >= 0;
            if (segments.size() == 1) {
                if (child && !isFolder) {
                    return child;
                }
            } else if (isFolder) {
                if (auto found = findFile(GSF_INFILE(child.get()), segments.subspan(1))) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

std::string gsfReason(const GErrorPtr& error) {
    return error && error->message ? " (" + displayPath(error->message) + ")" : std::string();
}

}  // namespace

struct ZipArchive::Impl {
    GsfPtr<GsfInfile> root;

    // The member as a file, or nullptr when absent or a folder.
    GsfPtr<GsfInput> open(std::string_view member) const {
        const auto segments = pathSegments(member);
        return segments.empty() ? nullptr : findFile(root.get(), segments);
    }

    // The member, refused when missing or when it declares more than the cap unpacked.
    GsfPtr<GsfInput> openCapped(std::string_view member, std::string& error) const {
        GsfPtr<GsfInput> input = open(member);
        const std::string name = displayPath(member);
        if (!input) {
            error = "the workbook is damaged: it has no part " + name;
            return nullptr;
        }
        const gsf_off_t declared = gsf_input_size(input.get());
        if (declared < 0 || static_cast<std::uint64_t>(declared) > kMaxMemberBytes) {
            error = "the workbook part " + name + " is larger than " +
                    std::to_string(kMaxMemberBytes >> 20) + " MiB unpacked";
            return nullptr;
        }
        return input;
    }

    // Appends up to maxBytes; false when the data cannot be unpacked.
    static bool readInto(GsfInput* input, std::size_t maxBytes, std::string& bytes) {
        bytes.clear();
        while (bytes.size() < maxBytes) {
            const gsf_off_t remaining = gsf_input_remaining(input);
            if (remaining <= 0) {
                break;
            }
            const std::size_t chunk = std::min<std::size_t>(
                {kChunkBytes, maxBytes - bytes.size(), static_cast<std::size_t>(remaining)});
            const guint8* data = gsf_input_read(input, chunk, nullptr);
            if (!data) {
                return false;
            }
            bytes.append(reinterpret_cast<const char*>(data), chunk);
        }
        return true;
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::openMemory(std::span<const std::uint8_t> bytes,
                                                   std::string& error) {
    initGsfOnce();
    GsfPtr<GsfInput> input(
        gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE));
    GError* rawError = nullptr;
    GsfPtr<GsfInfile> root(input ? gsf_infile_zip_new(input.get(), &rawError) : nullptr);
    GErrorPtr zipError(rawError);
    if (!root) {
        error = "the workbook is damaged: its ZIP container cannot be read" + gsfReason(zipError);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->root = std::move(root);
    return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

bool ZipArchive::has(std::string_view member) const {
    return impl_->open(member) != nullptr;
}

std::function<long(char*, std::size_t)> ZipArchive::pull(std::string_view member,
                                                         std::string& error) const {
    std::shared_ptr<GsfInput> input(impl_->openCapped(member, error).release(), GObjectUnref{});
    if (!input) {
        return nullptr;
    }
    return [input, total = std::size_t{0}](char* buffer, std::size_t size) mutable -> long {
        const gsf_off_t remaining = gsf_input_remaining(input.get());
        const std::size_t chunk =
            std::min<std::size_t>({size, kMaxMemberBytes - total,
                                   static_cast<std::size_t>(std::max<gsf_off_t>(remaining, 0))});
        if (chunk == 0) {
            return remaining > 0 ? -1 : 0;  // past the cap, or at the end
        }
        if (!gsf_input_read(input.get(), chunk, reinterpret_cast<guint8*>(buffer))) {
            return -1;
        }
        total += chunk;
        return static_cast<long>(chunk);
    };
}

bool ZipArchive::read(std::string_view member, std::string& bytes, std::string& error) const {
    const GsfPtr<GsfInput> input = impl_->openCapped(member, error);
    const std::string name = displayPath(member);
    if (!input) {
        return false;
    }
    if (!Impl::readInto(input.get(), kMaxMemberBytes, bytes)) {
        error = "the workbook is damaged: its part " + name + " cannot be unpacked";
        return false;
    }
    return true;
}

bool ZipArchive::readPrefix(std::string_view member, std::size_t maxBytes,
                            std::string& bytes) const {
    const GsfPtr<GsfInput> input = impl_->open(member);
    return input && Impl::readInto(input.get(), maxBytes, bytes);
}

}  // namespace bintool
