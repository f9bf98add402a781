// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder an Enigma2 receiver keeps its settings in: on disk, or inside a settings pack.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "channels/enigma2/enigma2_source.h"

namespace bintool {

class SettingsFolder {
public:
    virtual ~SettingsFolder() = default;
    // Whether the folder holds a file of that name.
    virtual bool has(const std::string& name) const = 0;
    // The whole file; false with `error` naming it when it cannot be read or is too large.
    virtual bool read(const std::string& name, std::string& bytes, std::string& error) const = 0;
    // The file in chunks, in order, until `each` returns false; false with `error` naming the
    // file when it cannot be read.
    using Chunk = std::function<bool(std::string_view)>;
    virtual bool stream(const std::string& name, const Chunk& each, std::string& error) const = 0;
    // The names of the files in the folder, sorted; subfolders left out.
    virtual std::vector<std::string> fileNames() const = 0;
};

// Far above any receiver's settings (200,000 services are some 30 MB), and bounded.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 128u << 20;

// The bouquet indexes and userbouquets of a folder together, streamed: far above any
// receiver's (a few hundred bouquets of some kilobytes each), and bounded.
inline constexpr std::uint64_t kMaxBouquetBytes = 64u << 20;
inline constexpr std::size_t kMaxBouquetFiles = 2000;

// Reads the lamedb (`lamedbName`), satellites.xml and, when asked, the bouquets.
bool readSettingsFolder(const SettingsFolder& folder, const std::string& lamedbName,
                        Enigma2BouquetNeed need, Enigma2Files& files, std::string& error);

// The userbouquets into `files` as Enigma2 loads them, streamed; the index's notes and the
// bouquets it names that are missing go to its warnings. False with `error` past the limits.
bool readBouquets(const SettingsFolder& folder, Enigma2Files& files, std::string& error);

// A .tar.gz, or a .zip that is no workbook (or that cannot be read and is named .zip): a
// settings pack, refused with the reason when it holds no settings.
bool isSettingsPack(const std::string& path);
// The pack's folder, at any depth, holding lamedb (else lamedb5), read in memory; nullptr
// with `error` when the pack cannot be read or holds no such folder. `lamedbName` tells which.
std::unique_ptr<SettingsFolder> openSettingsPack(const std::string& path, std::string& lamedbName,
                                                 std::string& error);
// The same for a pack's bytes already read; `path` names it in messages.
std::unique_ptr<SettingsFolder> openSettingsPack(std::vector<std::uint8_t> bytes,
                                                 const std::string& path, std::string& lamedbName,
                                                 std::string& error);

}  // namespace bintool
