/*
 * Pins down CSV parsing at two levels. SplitCsvLine cuts one line into cells, dropping the outer
 * quotes of a quoted cell but leaving doubled quotes as they are. SplitCsvGrid cuts a text at line
 * feeds, pads the rows to a rectangle with one spare row and column, and cleans the cells.
 * Collapsed quotes and replaced characters therefore show up in the grid tests alone.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/core/CSVReader.h"

using game::CSVReader;

namespace {

// The name becomes part of the test's name, so it must be unique in its list and made of letters
// and digits.
struct LineCase {
    const char* name;
    std::string line;
    std::vector<std::string> cells;
};

// Lets googletest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

class SplitCsvLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(SplitCsvLineTest, GivesTheCellsInOrder) {
    EXPECT_EQ(CSVReader::SplitCsvLine(GetParam().line), GetParam().cells);
}

// Commas and carriage returns differ: "a," gives one cell, as nothing follows the comma, while
// "a,b\r" gives three, since the carriage return yields an empty cell of its own. A quoted cell
// ends at its first lone quote even when text follows, so "a"b",c gives a, then b", then c.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCsvLineTest,
    testing::Values(
        LineCase{"TwoCells", "a,b", {"a", "b"}},
        LineCase{"EmptyMiddleCell", "a,,b", {"a", "", "b"}},
        LineCase{"LeadingComma", ",a", {"", "a"}},
        LineCase{"FinalCommaAddsNoCell", "a,", {"a"}},
        LineCase{"OnlyCommas", ",,", {"", ""}},
        LineCase{"CarriageReturnIsAnEmptyCell", "a,b\r", {"a", "b", ""}},
        LineCase{"CarriageReturnInside", "a\rb", {"a", "", "b"}},
        LineCase{"QuotedCellKeepsComma", "\"x,y\",z", {"x,y", "z"}},
        LineCase{"QuotedCellKeepsDoubledQuotes", "\"say \"\"hi\"\"\",z", {"say \"\"hi\"\"", "z"}},
        LineCase{"QuotedPairOnly", "\"\"\"\"", {"\"\""}},
        LineCase{"PlainCellKeepsQuotes", "ab\"\"cd", {"ab\"\"cd"}},
        LineCase{"UnclosedQuoteIsPlain", "\"x,y", {"\"x", "y"}},
        LineCase{"QuoteEndsAtFirstLoneQuote", "\"a\"b\",c", {"a", "b\"", "c"}},
        // A run of pairs up to the end gives its last pair's first quote back as the close.
        LineCase{"LastPairClosesAtEndOfLine", "\"ab\"\"", {"ab", "\""}},
        LineCase{"LastPairClosesBeforeComma", "\"a\"\"b\"\",c", {"a\"\"b", "\"", "c"}},
        LineCase{"TripleQuoteIsPlain", "\"\"\"", {"\"\"\""}},
        LineCase{"EmptyQuotedCellAlone", "\"\"", {""}},
        LineCase{"EmptyQuotedCellFirst", "\"\",a", {"", "a"}},
        LineCase{"EmptyQuotedCellLast", "a,\"\"", {"a", ""}},
        LineCase{"TwoEmptyQuotedCells", "\"\",\"\"", {"", ""}},
        LineCase{"EmptyQuotedCellBeforeCarriageReturn", "\"\"\r", {"", ""}},
        LineCase{"TwoQuotesBeforeTextArePlain", "\"\"x", {"\"\"x"}},
        LineCase{"EmptyLine", "", {}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(SplitCsvGrid, HasOneSpareRowAndColumn) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b\nc");
    // Two lines, the widest with two cells, give (2 + 1) rows of (2 + 1) columns.
    ASSERT_EQ(grid.size(), 3u);
    for (const auto& row : grid) ASSERT_EQ(row.size(), 3u);
    const CSVReader::Grid expected = {{"a", "b", ""}, {"c", "", ""}, {"", "", ""}};
    EXPECT_EQ(grid, expected);
}

TEST(SplitCsvGrid, ColumnsFollowTheWidestLine) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a\nb,c,d,e\nf,g");
    ASSERT_EQ(grid.size(), 4u);
    // The second line has four cells, so every row gets five, the shorter ones filled with empty
    // strings.
    for (const auto& row : grid) EXPECT_EQ(row.size(), 5u);
    EXPECT_EQ(grid[1][3], "e");
    EXPECT_EQ(grid[2][1], "g");
}

TEST(SplitCsvGrid, WindowsLineEndsAddAColumn) {
    const CSVReader::Grid unix = CSVReader::SplitCsvGrid("a,b\nc,d");
    const CSVReader::Grid windows = CSVReader::SplitCsvGrid("a,b\r\nc,d");
    EXPECT_EQ(unix[0].size(), 3u);
    // The carriage return adds a third, empty cell to the first line, and the spare column makes
    // four. Cells keep their column index, but code that goes by the row width sees one more.
    EXPECT_EQ(windows[0].size(), 4u);
    EXPECT_EQ(windows[0][1], "b");
    EXPECT_EQ(windows[0][2], "");
}

TEST(SplitCsvGrid, EndingLineFeedGivesAnEmptyLastLine) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a\nb\n");
    ASSERT_EQ(grid.size(), 4u);  // three lines + the spare row
    EXPECT_EQ(grid[0][0], "a");
    EXPECT_EQ(grid[1][0], "b");
    // This is the empty line after the last line feed, not the spare row; that one is grid[3].
    EXPECT_EQ(grid[2], (std::vector<std::string>{"", ""}));
}

TEST(SplitCsvGrid, EmptyTextIsOneEmptyLine) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("");
    ASSERT_EQ(grid.size(), 2u);
    // An empty line has no cells, so the spare column is the only one.
    EXPECT_EQ(grid[0].size(), 1u);
}

TEST(SplitCsvGrid, EmptyLineLeavesItsRowEmpty) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("a,b\n\nc");
    ASSERT_EQ(grid.size(), 4u);
    EXPECT_EQ(grid[1], (std::vector<std::string>{"", "", ""}));
    // The blank line keeps its place, so "c" stays at index 2 instead of moving up.
    EXPECT_EQ(grid[2][0], "c");
}

struct CellCase {
    const char* name;
    std::string text;
    std::string cell;  // the stored [0][0]
};

std::ostream& operator<<(std::ostream& os, const CellCase& c) { return os << c.name; }

class SplitCsvGridCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(SplitCsvGridCellTest, StoresTheCleanedCell) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(GetParam().text);
    // Guards the indexing below; an ASSERT ends the test before an element that is not there is
    // read.
    ASSERT_FALSE(grid.empty());
    ASSERT_FALSE(grid[0].empty());
    EXPECT_EQ(grid[0][0], GetParam().cell);
}

// Four quotes show both steps: the outer pair is dropped, and the two left collapse into one. A
// backslash counts only before n, so the one in "one\two" stays. The ellipsis is one character of
// three UTF-8 bytes, and the space after it also ends the hex escape in the literal.
INSTANTIATE_TEST_SUITE_P(
    Cells, SplitCsvGridCellTest,
    testing::Values(
        CellCase{"QuotedDoubledQuotes", "\"say \"\"hi\"\"\",z", "say \"hi\""},
        CellCase{"PlainDoubledQuotes", "ab\"\"cd,z", "ab\"cd"},
        CellCase{"FourQuotesAreOneQuote", "\"\"\"\"", "\""},
        CellCase{"EmptyQuotedCellStaysEmpty", "\"\",x", ""},
        CellCase{"BackslashNBecomesLineBreak", "one\\ntwo", "one\ntwo"},
        CellCase{"BackslashAloneStays", "one\\two", "one\\two"},
        CellCase{"EllipsisBecomesThreeStops", "Wait\xE2\x80\xA6 what", "Wait... what"},
        CellCase{"OtherUtf8Untouched", "caf\xC3\xA9", "caf\xC3\xA9"}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

}  // namespace
