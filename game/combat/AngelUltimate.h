#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AngelLaw;
class Character;
class UltimateMessage;

// The judgement finisher on an ultimate object: the sequence spawns the judgement circle
// and frees or freezes the owner around it.
class AngelUltimate : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> AngelLawPrefab;
    float SkillValue = 1.0f;  // unused: the summon takes the message's skill value

    void Awake() override;
    void CallSummon();
    void ChangeControlPermit(bool permit);

    eng::GameObject* LastSummon() const { return _tempSummon.get(); }

    static void Reflect(eng::TypeBuilder<AngelUltimate>& t);

private:
    eng::Ref<Character> _owner;
    int _ownerLayer = 0;
    eng::Ref<eng::GameObject> _tempSummon;
    eng::Ref<AngelLaw> _angelLaw;
    eng::Ref<UltimateMessage> _ultiMessage;
};

}  // namespace game
