/*
 * A cast only schedules a delayed call; strength, position and targets are read when that call
 * runs, not when the cast begins. Skill value and owner strength give one percentage for the whole
 * cast, and each target's own maximum health turns it into points. The healing type then decides
 * who is searched for: others on the layers, active hits in the box, or the hit with the lowest
 * health ratio.
 */
#include "game/combat/HealAbility.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void HealAbility::Awake() {
    Ability::Awake();
    UseFromAnywhere = true;  // the AI casts it without closing in
}

void HealAbility::Initialize() {
    Ability::Initialize();
    EffectArea.SetSize(eng::Vector3(2.0f * Range, 2.0f * Range, 0.0f));
}

void HealAbility::UseAbility() {
    Ability::UseAbility();
    _healDelayTweenId = _pending.Schedule(HealDelay, this, [this] { Heal(); });
}

void HealAbility::StopAbility() {
    Ability::StopAbility();
    _target = nullptr;
}

void HealAbility::OnDisable() {
    Ability::OnDisable();
    _pending.CancelAll();  // a disabled caster's heal never lands
}

int HealAbility::HealPercent(float skillValue, int ownerStrength) {
    // Skill value 10 with strength 12 gives 10 * 2.4 = 24 percent, while 30 with 12 gives 72 and
    // is cut to 50. Strength 0, also used when there is no owner, gives 0.
    return eng::Mathf::Clamp(eng::Mathf::RoundToInt(skillValue * (static_cast<float>(ownerStrength) / 5.0f)), 0, 50);
}

int HealAbility::HealAmount(int percent, int maxHealth) {
    // The float casts matter: 24 / 100 in integers would be 0, whereas 0.24 of 250 health gives 60
    // points.
    return eng::Mathf::RoundToInt(static_cast<float>(percent) / 100.0f * static_cast<float>(maxHealth));
}

void HealAbility::HealOne(Character& c, int percent) {
    const int h = HealAmount(percent, c.CurrentCharacterStatus.MaxHealth);
    if (CharacterControllerBase* controller = c.CharacterController.get()) controller->OnGetHeal(h);
    else c.GetHeal(h);
}

void HealAbility::Heal() {
    Character* owner = Owner();
    // Initialize fixes only the size, so the centre is refreshed here; otherwise the query would
    // search around an earlier position.
    EffectArea.center = transform().position();
    const int p = HealPercent(SkillValue, owner ? owner->CurrentCharacterStatus.Strength : 0);
    if (HealingType == HealType::All) {
        for (Character* c : SupportSearch::OthersOnLayers(owner, TargetLayerMask)) HealOne(*c, p);
        return;
    }
    const int count = SupportSearch::Query(EffectArea, TargetLayerMask, _colliiderInsideEffectArea);
    if (count == 0) return;
    const std::vector<Character*> hits = SupportSearch::ActiveHits(_colliiderInsideEffectArea, count);
    if (HealingType == HealType::Area) {
        for (Character* c : hits) {
            _target = c;
            if (SupportSearch::OnLayers(*c, TargetLayerMask)) HealOne(*c, p);
        }
        return;
    }
    if (Character* weakest = SupportSearch::LowestHealthRatio(hits)) {
        _target = weakest;
        HealOne(*weakest, p);
    }
}

void HealAbility::Reflect(eng::TypeBuilder<HealAbility>& t) {
    t.Field("HealingType", &HealAbility::HealingType)
        .Field("HealDelay", &HealAbility::HealDelay)
        .Field("EffectArea", &HealAbility::EffectArea);
}

ENG_REGISTER(HealAbility, Ability)

}  // namespace game
