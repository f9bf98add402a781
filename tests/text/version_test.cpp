// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "text/version.h"

namespace bintool {
namespace {

// Checks that a version text joins the product parts unpadded after one dot, so 1, 0, 0, 3 gives
// 1.003, and pads the file parts to at least two digits.
struct VersionCase {
    VersionQuad product;
    VersionQuad file;
    const char* expected;
};

class VersionText : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionText, FormatsProductAndFileParts) {
    EXPECT_EQ(formatVersionText(GetParam().product, GetParam().file), GetParam().expected);
}

// In the last case 100, 0, 5 and 65535 become 100, 00, 05 and 65535.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionText,
    ::testing::Values(VersionCase{{1, 0, 0, 3}, {7, 8, 30, 11}, "V1.003 Build 07083011"},
                      VersionCase{{1, 10, 2, 3}, {7, 8, 30, 11}, "V1.1023 Build 07083011"},
                      VersionCase{{1, 0, 0, 3}, {100, 0, 5, 65535}, "V1.003 Build 100000565535"}));

TEST(VersionText, ThisBuildCarriesItsRecord) {
    EXPECT_EQ(GetVersionText(), "V1.003 Build 07083011");
}

}  // namespace
}  // namespace bintool
