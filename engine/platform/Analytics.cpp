/*
 * Appends level-start events to one list that is built on first use, lasts for the process and is
 * emptied by Reset.
 */
#include "engine/platform/Analytics.h"

namespace eng {
namespace {

std::vector<Analytics::SentEvent>& Sent() {
    static std::vector<Analytics::SentEvent> sent;
    return sent;
}

}  // namespace

void Analytics::LevelStart(int levelIndex) { Sent().push_back({kLevelStart, levelIndex}); }

const std::vector<Analytics::SentEvent>& Analytics::SentEvents() { return Sent(); }

void Analytics::Reset() { Sent().clear(); }

}  // namespace eng
