#pragma once
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/story/Tutorial.h"

namespace game {

// Decides whether its tutorial may run (seen list, story step, and for a level tutorial the
// stage and the time of day) and starts it once: when enabled, when a scene event asks, or
// when the knight walks into its area.
class TutorialTrigger : public eng::Behaviour {
public:
    enum class TutorialTriggerType : int {
        WhenEnabled = 0,
        Invoked = 1,
        WhenEntered = 2,
    };

    TutorialTriggerType Trigger = TutorialTriggerType::WhenEnabled;
    eng::Ref<Tutorial> TutorialToShow;
    bool LevelTutorial = false;  // also test zone, stage and night
    int TutorialId = 0;          // copied from the tutorial when enabled
    float Delay = 0.0f;
    eng::EventList<> PrepareOnAwake;  // raised whenever the tutorial is found allowed

    static constexpr const char* kPlayerTag = "Player";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    void StartTutorial();
    void ShowTutorial();
    void RecheckTutorial();

    bool CanActive() const { return _canActive; }
    bool HasTriggered() const { return _hasTriggered; }

    static void Reflect(eng::TypeBuilder<TutorialTrigger>& b);

private:
    bool Seen() const;
    bool Exact() const;
    bool Minimum() const;
    bool Place() const;
    void HideTutorial();
    eng::Routine Delayed();

    float _delayTimer = 0.0f;
    bool _isActive = false;  // set when it shows its tutorial; cleared when enabled or disabled
    bool _canActive = false;  // permission for the area start
    bool _hasTriggered = false;
};

}  // namespace game
