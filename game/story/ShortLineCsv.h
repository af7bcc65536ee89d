#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The speech-line table: a header row, then one line per row with the speaker name, the
// English line and the Indonesian line. Every row after the header is read, empty ones
// too, except the empty remainder after a final line break.
struct ShortLineCsv {
    std::vector<std::string> Speakers;
    std::vector<std::string> English;
    std::vector<std::string> Bahasa;

    static ShortLineCsv Read(std::string_view text);
};

}  // namespace game
