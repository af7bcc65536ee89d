#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class IceShark;
class UltimateMessage;

// The ice-shark finisher on an ultimate object: the sequence's CallSummon spawns the shark.
class Summon : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> SummonPrefab;
    float SkillValue = 1.0f;  // unused: the summon takes the message's skill value

    void Awake() override;
    void CallSummon();

    eng::GameObject* LastSummon() const { return _tempSummon.get(); }

    static void Reflect(eng::TypeBuilder<Summon>& t);

private:
    eng::Ref<Character> _owner;
    eng::Ref<eng::GameObject> _tempSummon;
    eng::Ref<IceShark> _iceShark;
    eng::Ref<UltimateMessage> _ultiMessage;
};

}  // namespace game
