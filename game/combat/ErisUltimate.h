#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class ErisSwordSpawner;
class UltimateMessage;

// The sword finisher on an ultimate object: the sequence spawns the sword circle beside the
// owner, on its facing side, and frees or freezes the owner around it.
class ErisUltimate : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> SwordSummonPrefab;
    float SkillValue = 1.0f;  // unused: the summon takes the message's skill value
    eng::Vector3 RelativePosToOwner{0.0f, 0.0f, 0.0f};  // x mirrored by the owner's facing

    void Awake() override;
    void CallSummon();
    void ChangeControlPermit(bool permit);

    eng::GameObject* LastSummon() const { return _tempSummon.get(); }

    static void Reflect(eng::TypeBuilder<ErisUltimate>& t);

private:
    eng::Ref<Character> _owner;
    int _ownerLayer = 0;
    eng::Ref<eng::GameObject> _tempSummon;
    eng::Ref<ErisSwordSpawner> _swordSpawner;
    eng::Ref<UltimateMessage> _ultiMessage;
};

}  // namespace game
