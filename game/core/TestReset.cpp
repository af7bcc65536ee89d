/*
 * Keeps one process-wide list of reset functions and runs them on request, so that static state
 * can be cleared between runtimes. Add and All reach the list under its mutex.
 */
#include "game/core/TestReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "game/core/DataManager.h"
#include "game/core/ZoEventManager.h"

namespace game {

namespace {
struct ResetList {
    std::mutex mutex;
    std::vector<TestReset::ResetFn> fns;
};
// Never destroyed: singleton types may be first used from static destructors.
ResetList& List() {
    static ResetList* list = new ResetList();
    return *list;
}
}  // namespace

void TestReset::Add(ResetFn fn) {
    ResetList& l = List();
    std::lock_guard<std::mutex> guard(l.mutex);
    if (std::find(l.fns.begin(), l.fns.end(), fn) == l.fns.end()) l.fns.push_back(fn);
}

void TestReset::All() {
    std::vector<ResetFn> fns;
    {
        ResetList& l = List();
        std::lock_guard<std::mutex> guard(l.mutex);
        // The copy lets the resets run unlocked: std::mutex is not recursive, so a reset that
        // called Add would otherwise deadlock.
        fns = l.fns;
    }
    for (ResetFn fn : fns) fn();
    ZoEventManager::ResetForTests();
    DataManager::ResetLastSaveForTests();
}

}  // namespace game
