/*
 * Tracks the ids of delayed tweens so they can be counted or killed together, with each call
 * removing its own id as it fires.
 */
#include "game/combat/PendingCalls.h"

#include <algorithm>

#include "engine/tween/Tweening.h"

namespace game {

int PendingCalls::Schedule(float seconds, eng::Object* target, std::function<void()> fn) {
    // The tween id exists only after the callback is built, so the callback shares this box and
    // reads the id later.
    auto id = std::make_shared<int>(0);
    std::weak_ptr<std::vector<int>> ids = _ids;
    eng::Tween& call = eng::tween::DelayedCall(seconds, [ids, id, fn = std::move(fn)] {
        // The weak reference lets a call outlive this object. Erasing first means fn can schedule
        // or cancel without meeting its own id.
        if (auto list = ids.lock()) std::erase(*list, *id);
        fn();
    });
    if (target) call.SetTarget(target);
    *id = call.id();
    _ids->push_back(*id);
    return *id;
}

void PendingCalls::CancelAll() {
    // The list is emptied before the kills, so nothing they trigger can disturb the loop.
    const std::vector<int> ids = std::move(*_ids);
    _ids->clear();
    for (int id : ids) eng::tween::Kill(id);
}

}  // namespace game
