#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Vector3.h"
#include "game/characters/CharacterControllerBase.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A wild familiar roaming a stage until the knight tames it or it runs off. It never
// fights: it wanders inside a patrol box fitted into the floor, and at its defeat ends
// tamed (fanfare, quest, drops) or fled, and goes back to the pool.
class WildFamiliarController : public CharacterControllerBase {
public:
    bool StayInPlace = false;
    eng::Bounds PatrolArea;         // only the size is authored; centred on the spawn point
    eng::Bounds PatrolExcludeArea;  // wander picks avoid it; centred on the spawn point
    float PatrolIdleTime = 2.0f;

    bool Tamed() const { return _tamed; }
    void SetTamed(bool tamed) { _tamed = tamed; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void MoveCharacter() override;
    void OnGetDefeated() override;

    void IdleAction();
    void MoveAction();

    eng::Vector3 MoveTarget() const { return _moveTarget; }
    float IdleTimer() const { return _idleTimer; }

    static void Reflect(eng::TypeBuilder<WildFamiliarController>& t);

private:
    void FitPatrolAreaToFloor();
    void PlaySpawnSound();
    eng::Vector3 ClampToMoveArea(eng::Vector3 point);

    bool _tamed = false;
    eng::Vector3 _moveTarget{0.0f, 0.0f, 0.0f};
    eng::Bounds _currentPatrolArea;
    float _idleTimer = 0.0f;
};

}  // namespace game
