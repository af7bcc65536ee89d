/*
 * Schedules a buff or debuff at use and works out its strength, duration and targets only when the
 * delay ends. ApplyEffect derives rate and duration from the owner's stats at that moment, picks
 * fighters according to Effect, and passes each to ApplyTo, which applies the whole list and plays
 * one sound.
 */
#include "game/combat/BuffAndDebuffAbility.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"

namespace game {

void BuffAndDebuffAbility::Awake() {
    Ability::Awake();
    UseFromAnywhere = true;
}

void BuffAndDebuffAbility::Initialize() {
    Ability::Initialize();
    // Twice the range per side, so the box reaches Range from its centre in each direction.
    EffectArea.SetSize(eng::Vector3(2.0f * Range, 2.0f * Range, 0.0f));
}

void BuffAndDebuffAbility::UseAbility() {
    Ability::UseAbility();
    // StopAbility does not cancel this call, so the effect still lands after a stop; disabling
    // cancels it.
    _delayTweenId = _pending.Schedule(EffectDelay, this, [this] { ApplyEffect(); });
}

void BuffAndDebuffAbility::StopAbility() {
    Ability::StopAbility();
    _target = nullptr;
}

void BuffAndDebuffAbility::OnDisable() {
    Ability::OnDisable();
    _pending.CancelAll();
}

int BuffAndDebuffAbility::EffectRate(float skillValue, int ownerStrength) {
    // A skill value of 1 and strength 100 give 24; strength 250 would give 60 and is held at 50.
    const float r = skillValue * (static_cast<float>(ownerStrength) * 36.0f / 150.0f);
    return eng::Mathf::Clamp(eng::Mathf::RoundToInt(r), 0, 50);
}

float BuffAndDebuffAbility::EffectDuration(int ownerCriticalRate, int ownerCriticalMultiplier) {
    // Critical rate 20 with multiplier 150 gives 4 x 2.5 x 1.5 = 15 seconds; zero stats still give
    // the minimum of 3.
    const float d = static_cast<float>(ownerCriticalRate) / 5.0f * 2.5f * (static_cast<float>(ownerCriticalMultiplier) / 100.0f);
    return eng::Mathf::Clamp(d, 3.0f, 30.0f);
}

void BuffAndDebuffAbility::ApplyTo(Character& c, int rate, float duration) {
    if (auto* holder = c.GetComponent<StatusEffectEquip>()) {
        for (BuffType entry : BuffList) holder->ApplyBuffOnThisCharacter(entry, rate, 0, duration, false, true);
    }
    // The last entry alone picks the sound, so a mixed list ending in a debuff sounds like a
    // debuff.
    const bool buffed = !BuffList.empty() && (BuffList.back() == BuffType::AtkUp || BuffList.back() == BuffType::DefUp);
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) {
        audio->PlaySound(buffed ? "Buff" : "Debuff", false, &transform());
    }
}

void BuffAndDebuffAbility::ApplyEffect() {
    Character* owner = Owner();
    // Centred again here because the caster may have moved during the delay.
    EffectArea.center = transform().position();
    // Without an owner the strength counts as 0, which makes the rate 0 and the duration 3
    // seconds.
    const int rate = EffectRate(SkillValue, owner ? owner->CurrentCharacterStatus.Strength : 0);
    const float duration = owner ? EffectDuration(owner->CurrentCharacterStatus.CriticalRate,
                                                  owner->CurrentCharacterStatus.CriticalMultiplier)
                                 : EffectDuration(0, 0);
    if (Effect == EffectType::All) {
        // This mode ignores the box and leaves _target alone.
        for (Character* c : SupportSearch::OthersOnLayers(owner, TargetLayerMask)) ApplyTo(*c, rate, duration);
        return;
    }
    const int count = SupportSearch::Query(EffectArea, TargetLayerMask, _colliiderInsideEffectArea);
    if (count == 0) return;
    const std::vector<Character*> hits = SupportSearch::ActiveHits(_colliiderInsideEffectArea, count);
    if (Effect == EffectType::Area) {
        for (Character* c : hits) {
            // After the loop _target holds the last fighter in the box, even one outside the
            // target layers.
            _target = c;
            if (SupportSearch::OnLayers(*c, TargetLayerMask)) ApplyTo(*c, rate, duration);
        }
        return;
    }
    if (Character* weakest = SupportSearch::LowestHealthRatio(hits)) {
        _target = weakest;
        ApplyTo(*weakest, rate, duration);
    }
}

void BuffAndDebuffAbility::Reflect(eng::TypeBuilder<BuffAndDebuffAbility>& t) {
    t.Field("BuffList", &BuffAndDebuffAbility::BuffList)
        .Field("Effect", &BuffAndDebuffAbility::Effect)
        .Field("EffectDelay", &BuffAndDebuffAbility::EffectDelay)
        .Field("EffectArea", &BuffAndDebuffAbility::EffectArea);
}

ENG_REGISTER(BuffAndDebuffAbility, Ability)

}  // namespace game
