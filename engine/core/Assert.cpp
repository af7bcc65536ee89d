/*
 * Builds one error line from the broken condition, its meaning and its place, and logs it before
 * abort can end the process.
 */
#include "engine/core/Assert.h"

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng {

void InvariantBroken(std::string_view condition, std::string_view what, const char* file, int line) {
    Log::Error("Internal error: " + std::string(what) + " (" + std::string(condition) + " failed at " + file + ":" +
               std::to_string(line) + ").");
#ifndef NDEBUG
    std::abort();
#endif
}

}  // namespace eng
