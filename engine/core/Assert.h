#pragma once
#include <string_view>

namespace eng {

// Reports a broken internal invariant: logs it, and stops Debug and sanitizer builds at once.
void InvariantBroken(std::string_view condition, std::string_view what, const char* file, int line);

}  // namespace eng

// For invariants whose breach would corrupt state. Yields the condition, so release builds take
// the safe way out: `if (!ENG_VERIFY(index < size, "slot in range")) return;`
#define ENG_VERIFY(cond, what) \
    (static_cast<bool>(cond) ? true : (::eng::InvariantBroken(#cond, what, __FILE__, __LINE__), false))
