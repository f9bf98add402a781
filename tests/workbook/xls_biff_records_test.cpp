// SPDX-License-Identifier: GPL-3.0-or-later
// The record layer on hand-built bytes: CONTINUE gathering, truncation, and BIFF8 strings
// that run on into CONTINUE records.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "workbook/capped_text.h"
#include "workbook/xls/biff_records.h"
#include "workbook/xls/biff_strings.h"

namespace bintool::biff {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(BiffRecordCursor, GathersTheContinueRecordsBehindARecord) {
    const Bytes stream{0xFC, 0x00, 0x02, 0x00, 'a', 'b',  // SST, 2 bytes
                       0x3C, 0x00, 0x01, 0x00, 'c',       // CONTINUE, 1 byte
                       0x3C, 0x00, 0x00, 0x00,            // empty CONTINUE
                       0x0A, 0x00, 0x00, 0x00};           // EOF
    RecordCursor cursor(stream, 0);
    Record record;
    ASSERT_EQ(cursor.next(record), RecordCursor::Step::Record);
    EXPECT_EQ(record.type, kSst);
    EXPECT_EQ(record.payload.size(), 2u);
    ASSERT_EQ(record.pieces.size(), 3u);
    EXPECT_EQ(record.pieces[1][0], 'c');
    ASSERT_EQ(cursor.next(record), RecordCursor::Step::Record);
    EXPECT_EQ(record.type, kEof);
    EXPECT_EQ(record.pieces.size(), 1u);
    EXPECT_EQ(cursor.next(record), RecordCursor::Step::EndOfStream);
}

TEST(BiffRecordCursor, RefusesHeadersAndPayloadsPastTheEnd) {
    const std::vector<Bytes> streams{
        {0x0A, 0x00, 0x00},              // half a header
        {0x0A, 0x00, 0x03, 0x00, 1, 2},  // payload one byte short
    };
    for (const Bytes& stream : streams) {
        RecordCursor cursor(stream, 0);
        Record record;
        EXPECT_EQ(cursor.next(record), RecordCursor::Step::Truncated);
    }
    // A CONTINUE cut short is left for the next call to refuse.
    const Bytes cutContinue{0x0A, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x05, 0x00, 1};
    RecordCursor cursor(cutContinue, 0);
    Record record;
    EXPECT_EQ(cursor.next(record), RecordCursor::Step::Record);
    EXPECT_EQ(cursor.next(record), RecordCursor::Step::Truncated);
}

struct StringCase {
    const char* name;
    std::vector<Bytes> pieces;       // a record payload and its CONTINUE payloads
    std::vector<std::string> texts;  // read one after another, 16-bit counts
    bool complete;                   // false: the last read fails
};

class BiffUnicodeString : public ::testing::TestWithParam<StringCase> {};

TEST_P(BiffUnicodeString, ReadsAcrossPieces) {
    std::vector<std::span<const std::uint8_t>> spans(GetParam().pieces.begin(),
                                                     GetParam().pieces.end());
    PieceReader in(spans);
    std::vector<std::string> texts;
    bool complete = true;
    while (complete && !in.atEnd()) {
        std::string text;
        complete = readUnicodeString(in, CountWidth::Word, text);
        if (complete) {
            texts.push_back(text);
        }
    }
    EXPECT_EQ(texts, GetParam().texts);
    EXPECT_EQ(complete, GetParam().complete);
}

// Option flags: 0x01 two bytes per character, 0x04 phonetic data, 0x08 rich text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BiffUnicodeString,
    ::testing::Values(
        StringCase{"Compressed", {{3, 0, 0x00, 'a', 'b', 'c'}}, {"abc"}, true},
        StringCase{"Uncompressed", {{2, 0, 0x01, 0x2D, 0x4E, 0x87, 0x65}}, {"中文"}, true},
        StringCase{"Latin1BytesAreCodePoints", {{1, 0, 0x00, 0xE9}}, {"é"}, true},
        StringCase{"SplitCompressedThenWide",
                   {{4, 0, 0x00, 'a', 'b'}, {0x01, 0x2D, 0x4E, 0x87, 0x65}},
                   {"ab中文"},
                   true},
        StringCase{"SplitWideThenCompressed",
                   {{3, 0, 0x01, 0x2D, 0x4E}, {0x00, 'x', 'y'}},
                   {"中xy"},
                   true},
        StringCase{"NextStringStartsAPieceWithoutFlags",
                   {{1, 0, 0x00, 'a'}, {1, 0, 0x00, 'b'}},
                   {"a", "b"},
                   true},
        StringCase{"RichTextRunsAndPhoneticDataSkippedAcrossPieces",
                   {{2, 0, 0x0C, 1, 0, 3, 0, 0, 0, 'h', 'i', 0xAA, 0xBB},
                    {0xCC, 0xDD, 0x01, 0x02, 0x03, 1, 0, 0x00, 'z'}},
                   {"hi", "z"},
                   true},
        StringCase{"SurrogatePair", {{2, 0, 0x01, 0x3D, 0xD8, 0x00, 0xDE}}, {"😀"}, true},
        StringCase{"LoneSurrogate", {{2, 0, 0x01, 0x3D, 0xD8, 'a', 0}}, {"\uFFFDa"}, true},
        StringCase{"CharactersRunOut", {{5, 0, 0x00, 'a', 'b'}}, {}, false},
        StringCase{"ContinuationLacksItsFlags", {{3, 0, 0x00, 'a'}, {}}, {}, false},
        StringCase{"HalfACharacterBeforeTheEnd",
                   {{2, 0, 0x01, 0x2D, 0x4E, 0x87}, {0x01, 0x65, 0x00}},
                   {},
                   false},
        StringCase{"PhoneticDataRunsOut", {{1, 0, 0x04, 9, 0, 0, 0, 'a', 1}}, {}, false}),
    test::CaseName{});

TEST(BiffByteString, ConvertsFromTheWorkbookCodePage) {
    const Bytes gbk{4, 0, 0xD6, 0xD0, 0xCE, 0xC4};  // 中文
    const Bytes latin{4, 0, 'c', 'a', 'f', 0xE9};
    const std::vector<std::span<const std::uint8_t>> gbkPieces{gbk};
    const std::vector<std::span<const std::uint8_t>> latinPieces{latin};
    std::string text;
    PieceReader gbkIn(gbkPieces);
    ASSERT_TRUE(readByteString(gbkIn, CountWidth::Word, 936, text));
    EXPECT_EQ(text, "中文");
    PieceReader latinIn(latinPieces);
    ASSERT_TRUE(readByteString(latinIn, CountWidth::Word, 1252, text));
    EXPECT_EQ(text, "café");
}

// Old workbooks name code pages the receivers do not use; an unknown one, or a byte the code
// page leaves undefined, keeps only the ASCII.
TEST(BiffByteString, ConvertsOtherCodePagesOrKeepsTheAscii) {
    const struct {
        std::uint16_t codePage;
        Bytes bytes;
        const char* utf8;
    } cases[] = {
        {12345, {'o', 'k', 0xE9}, "ok?"},
        {10000, {'c', 'a', 'f', 0x8E}, "caf\xC3\xA9"},  // Mac Roman
        {32768, {'c', 'a', 'f', 0x8E}, "caf\xC3\xA9"},  // Mac Roman, as Excel writes it
        {850, {'c', 'a', 'f', 0x82}, "caf\xC3\xA9"},
        {367, {'o', 'k', 0xE9}, "ok?"},  // ASCII has no such byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codePageToUtf8(c.bytes, c.codePage), c.utf8) << c.codePage;
    }
}

// 40,000 characters, split over two pieces: the cell keeps the first 32,767 and the string
// after it is still read from the right place.
TEST(BiffUnicodeStringCap, KeepsTheFirst32767CharactersAndReadsOnPastTheRest) {
    const std::size_t count = 40000;
    Bytes first{static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8),
                0x00};
    first.resize(first.size() + 30000, 'x');
    Bytes second{0x00};
    second.resize(second.size() + count - 30000, 'y');
    second.insert(second.end(), {1, 0, 0x00, 'z'});
    const std::vector<std::span<const std::uint8_t>> spans{first, second};
    PieceReader in(spans);
    std::string text;
    ASSERT_TRUE(readUnicodeString(in, CountWidth::Word, text));
    EXPECT_TRUE(text == std::string(30000, 'x') + std::string(kMaxCellCharacters - 30000, 'y'))
        << text.size() << " bytes kept";
    ASSERT_TRUE(readUnicodeString(in, CountWidth::Word, text));
    EXPECT_EQ(text, "z");
}

}  // namespace
}  // namespace bintool::biff
