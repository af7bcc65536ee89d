#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/combat/Ability.h"
#include "game/combat/PendingCalls.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Clone;

// Spawns CloneNumber clone fighters beside its owner AbilityDelay seconds after use; each
// later cast first removes one living clone, and the owner's defeat removes them all, one
// per frame, when WipeoutClonesWhenDefeated is set.
class CloneAbility : public Ability {
public:
    eng::Ref<eng::GameObject> ClonePrefab;  // carries a Character and a Clone
    bool WipeoutClonesWhenDefeated = true;
    int CloneNumber = 3;
    eng::Vector3 ClonePos{0.0f, 0.0f, 0.0f};  // from the owner's position
    float AbilityDelay = 0.0f;

    void Update() override;
    void UseAbility() override;
    void CancelAbility() override;
    void OnDisable() override;
    // The clones that outlive the ability no longer call back into it.
    void OnDestroy() override;

    // At most one clone per call: the first living one is defeated, dead entries before it dropped.
    void WipeoutCurrentClone();
    // Heard from a clone's Clone.OnDefeated.
    void RemoveClone(Character* chara);

    int CloneCount() const { return static_cast<int>(_currentCloneList.size()); }
    Character* CloneAt(int index) const;
    eng::GameObject* LastClone() const { return _tempClone.get(); }
    int AbilityTweenDelayId() const { return _abilityTweenDelayId; }

    static void Reflect(eng::TypeBuilder<CloneAbility>& t);

private:
    struct CloneEntry {
        eng::Ref<Character> character;
        eng::Ref<Clone> clone;  // whose OnDefeated RemoveClone listens to
    };

    void SpawnClones();
    void Unsubscribe(const CloneEntry& entry);
    bool OwnerDefeated() const;

    int _abilityTweenDelayId = 0;
    eng::Ref<eng::GameObject> _tempClone;
    std::vector<CloneEntry> _currentCloneList;
    PendingCalls _pending;
};

}  // namespace game
