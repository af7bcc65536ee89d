#include "game/characters/HitStop.h"

#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
bool GamePaused() {
    GameManager* game = GameManager::TryGetInstance();
    return game && game->Paused();
}
}  // namespace

void HitStop::Stop() {
    if (GamePaused()) return;  // the pause owns the time scale; lifting it here would unpause
    if (_stopping) {
        if (_stopTimeRoutine.running()) StopRoutine(_stopTimeRoutine);
    } else {
        _timeScaleBefore = eng::Time::timeScale();
    }
    _stopping = true;
    _stopTimeRoutine = StartRoutine(StopTime());
}

eng::Routine HitStop::StopTime() {
    eng::Time::SetTimeScale(0.0f);
    float timeLeft = HitStopDuration;
    while (timeLeft > 0.0f) {
        co_await eng::NextFrame{};
        timeLeft -= eng::Time::unscaledDeltaTime();
    }
    _stopping = false;
    Restore();
    _stopTimeRoutine.reset();
}

void HitStop::Restore() {
    if (GamePaused()) return;
    // A scale of 0 found without a pause would leave the game frozen for good.
    eng::Time::SetTimeScale(_timeScaleBefore > 0.0f ? _timeScaleBefore : 1.0f);
}

void HitStop::OnDisable() {
    // Tracked apart from the handle: deactivation may have stopped the routine already.
    if (!_stopping) return;
    _stopping = false;
    if (_stopTimeRoutine.running()) StopRoutine(_stopTimeRoutine);
    _stopTimeRoutine.reset();
    Restore();
}

void HitStop::Reflect(eng::TypeBuilder<HitStop>& t) {
    t.Field("HitStopDuration", &HitStop::HitStopDuration).Method("Stop", &HitStop::Stop);
}

ENG_REGISTER(HitStop, eng::Behaviour)

}  // namespace game
