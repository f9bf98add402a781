// SPDX-License-Identifier: GPL-3.0-or-later
// A number cell reads as the spreadsheet application shows it: whole numbers as their digits,
// others with up to 15 significant digits, exactly as printf's "%.15G" writes them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "workbook/cell_text.h"

namespace bintool {
namespace {

// The rule as printf writes it, to compare with.
std::string printed(double value) {
    if (!std::isfinite(value)) {
        return "#NUM!";
    }
    char text[64];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return std::strcmp(text, "-0") == 0 ? "0" : text;
    }
    std::snprintf(text, sizeof text, "%.15G", value);
    return text;
}

TEST(NumberCellText, ShowsTheDigitsASpreadsheetShows) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {9750, "9750"},
        {-0.0, "0"},
        {11778.5, "11778.5"},
        {19.2, "19.2"},
        {0.1 + 0.2, "0.3"},  // 17 digits at shortest, 15 shown
        {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001234, "1.234E-05"},
        {1e15, "1E+15"},
        {123456789012345.6, "123456789012346"},
        {999999999999999.9, "1E+15"},  // rounding carries into a new digit
        {-2.5e-300, "-2.5E-300"},
        {1.7976931348623157e308, "1.79769313486232E+308"},
        {5e-324, "4.94065645841247E-324"},
        {std::numeric_limits<double>::infinity(), "#NUM!"},
        {std::nan(""), "#NUM!"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberCellText(c.value), c.text) << c.value;
    }
}

TEST(NumberCellText, MatchesPrintfOverManyValues) {
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    for (int i = 0; i < 50000; ++i) {
        const double value = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, exponent(random));
        ASSERT_EQ(numberCellText(value), printed(value)) << value;
        const double cents = std::round(value * 100) / 100;  // prices, frequencies
        ASSERT_EQ(numberCellText(cents), printed(cents)) << cents;
    }
}

}  // namespace
}  // namespace bintool
