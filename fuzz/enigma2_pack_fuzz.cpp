// SPDX-License-Identifier: GPL-3.0-or-later
// Settings packs (.zip, .tar.gz) read from arbitrary bytes: the directories, the members and
// the settings folder found in them. Nothing may crash; a refusal always says why, and a pack
// read gives its lamedb.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "channels/enigma2_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bintool;
    std::string lamedbName, error;
    const auto folder =
        openSettingsPack(std::vector<std::uint8_t>(data, data + size), "fuzz", lamedbName, error);
    if (!folder) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    if (!folder->has(lamedbName)) {
        std::abort();
    }
    Enigma2Files files;
    if (!readSettingsFolder(*folder, lamedbName, files, error) && error.empty()) {
        std::abort();
    }
    return 0;
}
