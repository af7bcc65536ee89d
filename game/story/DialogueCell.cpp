/*
 * Converts script cells from text to numbers, colours and flags. The number readers trim blanks,
 * drop one plus sign and then require the whole cell to parse, so a bad cell gives no value
 * instead of a partial one.
 */
#include "game/story/DialogueCell.h"

#include <charconv>
#include <cmath>

#include "engine/core/ColorUtility.h"

namespace game::DialogueEngine {
namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading plus sign; authored cells may carry one.
std::string_view DropPlus(std::string_view s) {
    // "+5" becomes "5", while "+-5" and "++5" keep their plus and fail to parse.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

}  // namespace

std::optional<int> DialogueCell::TryInt(std::string_view cell) {
    const std::string_view s = DropPlus(Trim(cell));
    if (s.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // "12a" stops at the letter and is refused, as is a number too large for an int.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> DialogueCell::TryDecimal(std::string_view cell) {
    const std::string_view s = DropPlus(Trim(cell));
    if (s.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

eng::Color DialogueCell::Colour(std::string_view cell, const eng::Color& fallback) {
    return eng::ColorUtility::TryParseHtmlString(cell).value_or(fallback);
}

bool DialogueCell::IgnoreTimeScale(std::string_view cell) {
    const std::optional<int> flag = TryInt(cell);
    // A blank or unreadable cell counts as yes, as does 1; other numbers mean no.
    return !flag || *flag == 1;
}

}  // namespace game::DialogueEngine
