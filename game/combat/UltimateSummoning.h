#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/characters/Character.h"
#include "game/combat/UltimateMessage.h"

namespace game {

// What the summoning finishers share: the owner taken from the ultimate's message, the
// pooled spawn, the values handed to the summon and the owner's permit switch.
class UltimateSummoning {
public:
    // Takes the message's owner when none is known yet. False, with a warning naming the
    // finisher, when there is no message or no owner.
    static bool TakeOwner(const eng::Behaviour& finisher, eng::Ref<Character>& owner, const UltimateMessage* message);
    // The template from the pool, at its own place. Null, with a warning, without a template.
    static eng::GameObject* Spawn(const eng::Behaviour& finisher, const eng::Ref<eng::GameObject>& prefab,
                                  const std::string& templateField);
    // The message's skill value and target layers, and a full copy of its owner's stats.
    template <class S>
    static void Hand(S& summon, const UltimateMessage& message) {
        summon.SkillValue = message.SkillValue;
        summon.TargetLayer = message.TargetLayer;
        if (message.Owner) summon.OwnerStatus = message.Owner->CurrentCharacterStatus;
    }
    // permit true: control back, vulnerable, on ownerLayer; false: frozen, invincible, on
    // the ultimate layer.
    static void ChangeOwnerPermit(Character* owner, int ownerLayer, bool permit);
    // The knight's body, which the shark and the judgement circle follow whoever summoned
    // them; null without a registry or a registered knight.
    static eng::Transform* PlayerBody();
    // The fighter root above a body: its parent, or the body itself at the top.
    static eng::Vector3 RootPosition(eng::Transform& body);
};

}  // namespace game
