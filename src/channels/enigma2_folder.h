// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder an Enigma2 receiver keeps its settings in: on disk, or inside a settings pack.

#include <memory>
#include <string>
#include <vector>

#include "channels/enigma2_source.h"

namespace bintool {

class SettingsFolder {
public:
    virtual ~SettingsFolder() = default;
    // Whether the folder holds a file of that name.
    virtual bool has(const std::string& name) const = 0;
    // The whole file; false with `error` naming it when it cannot be read or is too large.
    virtual bool read(const std::string& name, std::string& bytes, std::string& error) const = 0;
};

// Far above any receiver's settings (200,000 services are some 30 MB), and bounded.
inline constexpr std::uint64_t kMaxSettingsFileBytes = 128u << 20;

// Reads the lamedb (`lamedbName`), satellites.xml and the bouquets the indexes name.
bool readSettingsFolder(const SettingsFolder& folder, const std::string& lamedbName,
                        Enigma2Files& files, std::string& error);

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
