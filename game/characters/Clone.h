#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// Marks a fighter made by a clone ability and tells that ability when the clone goes away,
// whatever the cause (defeat, despawn, its object switched off).
class Clone : public eng::Behaviour {
public:
    eng::Event<Character*> OnDefeated;

    void Awake() override;
    void OnDisable() override;

    Character* character() const { return _character.get(); }

    static void Reflect(eng::TypeBuilder<Clone>& t);

private:
    eng::Ref<Character> _character;
};

}  // namespace game
