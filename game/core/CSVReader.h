#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Splits the game's comma-separated text assets into a grid of cells.
class CSVReader {
public:
    // grid[row][column]: row r is line r of the text (lines end only at '\n'; a '\r' before it
    // stays on its line). There are lines + 1 rows, every row has (most cells on a line) + 1
    // columns, so the last row and the last column are always spare. A cell its line does
    // not fill is an empty string, as is an empty cell. Stored cells have "" undoubled to ",
    // the two characters \ n turned into a line break and U+2026 turned into "...".
    using Grid = std::vector<std::vector<std::string>>;

    CSVReader() = delete;

    static Grid SplitCsvGrid(std::string_view csvText);

    // The raw cells of one line, doubled quotes still doubled. A trailing comma adds no
    // cell; a '\r' is an empty cell of its own; a quoted cell keeps its commas; "" is an
    // empty cell; an unclosed quote is an ordinary character of a plain cell.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
};

}  // namespace game
