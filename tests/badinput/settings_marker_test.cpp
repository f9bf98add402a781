// SPDX-License-Identifier: GPL-3.0-or-later
// Images whose settings block does not lie wholly inside the image, before the trailer. The
// tool may refuse them or compose them, but what it writes must keep the source's trailer
// and hold the settings it reports as set.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bad_input.h"

namespace bintool::badinput {
namespace {

using test::buildImage;
using test::ImageSpec;

constexpr std::uint32_t kLength = 0x60000;
constexpr std::uint32_t kBlockSize = 0x38, kTrailerSize = 12;

struct MarkerCase {
    const char* name;
    std::int64_t markerAt;
};

class SettingsMarker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(SettingsMarker, ComposeKeepsTheTrailerAndTheVersionItReports) {
    Workspace ws;
    const auto source = buildImage(ImageSpec{.markerAt = GetParam().markerAt});
    const std::string path = ws.put("bad.bin", source);
    const std::string version = "ABCDEFGHIJKL";
    const CliRun r = runCli({"compose", path, "-o", ws.output(), "--software-version", version});
    if (r.code != cli::kExitOk) {
        EXPECT_EQ(r.code, cli::kExitRefused);
        EXPECT_NE(r.err.find("settings"), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(ws.output()));
        return;
    }
    const auto out = test::readFile(ws.output());
    ASSERT_EQ(out.size(), source.size());
    EXPECT_TRUE(std::equal(out.end() - kTrailerSize, out.end(), source.end() - kTrailerSize))
        << "the settings were written over the trailer";
    EXPECT_NE(std::search(out.begin(), out.end(), version.begin(), version.end()), out.end())
        << "compose reported success, but the software version is not in the image";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsMarker,
    ::testing::Values(MarkerCase{"NoMarker", -1},
                      MarkerCase{"BlockEndsAtTheTrailer", kLength - kTrailerSize - kBlockSize - 8},
                      MarkerCase{"BlockReachesIntoTheTrailer",
                                 kLength - kTrailerSize - kBlockSize + 8},
                      MarkerCase{"BlockStartsInTheTrailer", kLength - kTrailerSize - 4},
                      MarkerCase{"MarkerEndsTheImage", kLength - 8}),
    [](const ::testing::TestParamInfo<MarkerCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace bintool::badinput
