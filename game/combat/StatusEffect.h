#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class CharacterControllerBase;
class StatusEffectEquip;

// One active condition on one fighter, a pooled object under the fighter. It times itself,
// acts once (one-time kinds) or every Interval (periodic kinds), and when its lifespan runs
// out restores what it changed, tells the holder to forget it and goes back to the pool.
class StatusEffect : public eng::Behaviour {
public:
    float StatusLifespan = 1.0f;  // overwritten by the holder on every application
    bool NonLifespan = false;     // the life timer stands still
    float Interval = 1.0f;
    eng::AssetRef<eng::Sprite> StatusIcon;
    StatusEffectType StatusType = StatusEffectType::Poison;

    Character* StatusOwner() const { return _statusOwner.get(); }
    // Also caches the holder on the fighter's object.
    void SetStatusOwner(Character* owner);

    // Restarts the lifespan and the period; a one-time action is not repeated.
    virtual void StartEffect();
    virtual void ApplyEffect() {}
    // The kind's restoration, then the base finish: the holder forgets the effect and it
    // returns to the pool.
    virtual void OnFinish();
    // The holder's way to end the effect; nothing once it has finished.
    void RemoveStatus();

    bool HasApplied() const { return _hasApplied; }
    bool HasFinished() const { return _hasFinished; }
    bool OneTimeEffect() const { return _oneTimeEffect; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Reflect(eng::TypeBuilder<StatusEffect>& t);

protected:
    CharacterControllerBase* OwnerController() const;
    StatusEffectEquip* OwnerHolder() const { return _ownerStatusEquip.get(); }
    bool OwnerIsPlayer() const;
    bool OwnerHasEffect(StatusEffectType type) const;
    // Normal speed x SpeedFactor / 100.
    float FactoredNormalSpeed() const;
    // Blind and Confuse share one saved target mask per fighter: while blinded the fighter
    // targets nobody, while only confused everybody, and once neither holds the mask found
    // before the first of them acted comes back.
    void UpdateBlindConfuseMask(bool blind, bool confuse);
    static int LayerBit(const char* layerName);

    eng::Ref<Character> _statusOwner;
    eng::Ref<StatusEffectEquip> _ownerStatusEquip;
    bool _oneTimeEffect = false;
    bool _hasApplied = false;
    bool _hasFinished = false;
    float _lifeTimer = 0.0f;
    float _applyTimer = 0.0f;
};

}  // namespace game
