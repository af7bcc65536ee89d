#include "game/story/ShortLineCsv.h"

#include "game/core/CSVReader.h"

namespace game {

namespace {

std::string CellOf(const std::vector<std::string>& row, size_t column) {
    return column < row.size() ? row[column] : std::string();
}

}  // namespace

ShortLineCsv ShortLineCsv::Read(std::string_view text) {
    ShortLineCsv out;
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
    // The grid has one row per line-feed piece plus a spare one.
    size_t pieces = grid.empty() ? 0 : grid.size() - 1;
    // A text ending in a line break leaves an empty last piece; one without keeps its last line.
    if (pieces > 0 && (text.empty() || text.back() == '\n')) --pieces;
    for (size_t r = 1; r < pieces; ++r) {
        out.Speakers.push_back(CellOf(grid[r], 0));
        out.English.push_back(CellOf(grid[r], 1));
        out.Bahasa.push_back(CellOf(grid[r], 2));
    }
    return out;
}

}  // namespace game
