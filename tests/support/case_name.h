// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace bintool::test {

// Names parameterised cases after their `name` member.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& p) const {
        return std::string(p.param.name);
    }
};

}  // namespace bintool::test
