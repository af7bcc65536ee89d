#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/stages/IDestructible.h"

namespace eng {
template <class T>
class TypeBuilder;
class Animator;
class GameObject;
class Sprite;
}

namespace game {

// A box, chest or flower in the field that breaks after a number of hits: each hit sounds
// and shakes it, the last one breaks it (sound, optional explosion, the break event) and
// takes it away. Boxes and chests can take their drop table from the stage.
class BreakableObject : public eng::Behaviour, public IDestructible {
public:
    enum class BreakableType : int { Box = 0, Chest = 1, Flower = 2, Others = 3 };

    BreakableType ObjectType = BreakableType::Box;
    eng::Ref<eng::GameObject> ShakeObject;  // its own object when left empty
    std::string SfxName;                    // played on breaking; empty for none
    int MaxDamageTaken = 3;
    bool SetItemDropFromData = true;
    bool DeactivateOnBreak = false;
    bool DespawnOnBreak = true;
    bool SelfDestruct = false;
    int DestructionTargetLayer = 0;  // layer mask of the explosion
    bool DespawnOnInvisible = false;
    bool ShakeOnTakeDamage = true;
    float ShakeDuration = 0.5f;
    float DecreasePoint = 0.3f;  // when the shake starts to fade
    eng::EventList<> OnObjectBreak;  // authored: what breaking sets off (a drop, a trap counter)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInvisible() override;

    void TakeDamage();
    void Destruct() override;
    eng::Routine Shake(float totalShakeDuration, float decreasePoint);
    // Explodes, then breaks 1.2 s later. Left for authored content to start.
    eng::Routine SelfDestruction();

    int DamageTaken() const { return _currentDamageTaken; }
    bool IsShaking() const { return _shakeRoutine.running(); }
    // The bomb the last explosion spawned.
    eng::GameObject* LastBomb() const { return _lastBomb.get(); }

    static void Reflect(eng::TypeBuilder<BreakableObject>& t);

private:
    void ResetState();
    void RemoveAfterBreak();
    eng::Transform& ShakeTransform() const;

    int _currentDamageTaken = 0;
    eng::RoutineHandle _shakeRoutine;
    eng::Vector3 _defaultPos;
    eng::Quaternion _defaultRot = eng::Quaternion::identity();
    bool _shaked = false;
    bool _shouldDespawn = false;
    eng::Ref<eng::Animator> _breakableAnimator;
    eng::Ref<eng::Sprite> _defaultSprite;
    eng::Ref<eng::GameObject> _lastBomb;
};

}  // namespace game
