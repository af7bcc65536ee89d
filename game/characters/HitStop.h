#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Freezes the game for a moment on an impact; bound to animation or sequence events.
// It gives back the time scale it found (slow motion stays slow), and a pause wins over it.
class HitStop : public eng::Behaviour {
public:
    float HitStopDuration = 0.1f;  // real seconds

    // A stop while one runs restarts the full duration.
    void Stop();
    // A stop cut short by a disable still gives the time scale back.
    void OnDisable() override;

    bool Stopping() const { return _stopping; }

    static void Reflect(eng::TypeBuilder<HitStop>& t);

private:
    eng::Routine StopTime();
    void Restore();

    eng::RoutineHandle _stopTimeRoutine;
    float _timeScaleBefore = 1.0f;
    bool _stopping = false;
};

}  // namespace game
