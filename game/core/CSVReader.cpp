#include "game/core/CSVReader.h"

#include <algorithm>

namespace game {
namespace {

bool EndsCell(char c) { return c == ',' || c == '\r' || c == '\n'; }

// A quoted cell starting at the quote at `open`: one or more items (a character other
// than a quote, or a pair of quotes), then a closing quote. Items are taken greedily; when
// the text runs out, the last pair taken gives back its first quote as the closing one, as
// long as one item is left before it. Returns the position of the closing quote, or npos.
size_t FindClosingQuote(std::string_view line, size_t open) {
    size_t pos = open + 1;
    size_t items = 0;
    size_t lastPair = std::string_view::npos;
    size_t itemsBeforeLastPair = 0;
    while (pos < line.size()) {
        if (line[pos] != '"') {
            ++pos;
        } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
            lastPair = pos;
            itemsBeforeLastPair = items;
            pos += 2;
        } else {
            return items > 0 ? pos : std::string_view::npos;
        }
        ++items;
    }
    if (lastPair != std::string_view::npos && itemsBeforeLastPair > 0) return lastPair;
    return std::string_view::npos;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
        out.append(text, start, hit - start);
        out.append(to);
        start = hit + from.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t start = pos;
        const char c = line[pos];
        if (EndsCell(c)) {
            // Empty cell: only a following comma is consumed.
            cells.emplace_back();
        } else if (c == '"' && pos + 1 < line.size() && line[pos + 1] == '"' &&
                   (pos + 2 == line.size() || EndsCell(line[pos + 2]))) {
            // "" standing alone is an empty quoted cell, not a cell holding one quote.
            cells.emplace_back();
            pos += 2;
        } else if (size_t close = c == '"' ? FindClosingQuote(line, pos) : std::string_view::npos;
                   close != std::string_view::npos) {
            cells.emplace_back(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            size_t end = pos;
            while (end < line.size() && !EndsCell(line[end])) ++end;
            cells.emplace_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (pos < line.size() && line[pos] == ',') ++pos;
        if (pos == start) ++pos;  // nothing consumed (a line break character): step over it
    }
    return cells;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    const std::vector<std::string_view> lines = SplitLines(csvText);

    size_t width = 0;
    for (std::string_view line : lines) width = std::max(width, SplitCsvLine(line).size());

    Grid grid(lines.size() + 1, std::vector<std::string>(width + 1));
    for (size_t r = 0; r < lines.size(); ++r) {
        std::vector<std::string> cells = SplitCsvLine(lines[r]);
        for (size_t c = 0; c < cells.size(); ++c) {
            std::string& cell = cells[c];
            ReplaceAll(cell, "\"\"", "\"");
            ReplaceAll(cell, "\\n", "\n");
            ReplaceAll(cell, "\xE2\x80\xA6", "...");
            grid[r][c] = std::move(cell);
        }
    }
    return grid;
}

}  // namespace game
