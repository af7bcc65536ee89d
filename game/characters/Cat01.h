#pragma once
#include "game/characters/Character.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter kind that authored templates name; it behaves exactly like Character.
class Cat01 : public Character {
public:
    void InitializeCharacter() override { Character::InitializeCharacter(); }
    void Awake() override { InitializeCharacter(); }
    void Start() override {}

    static void Reflect(eng::TypeBuilder<Cat01>& t);
};

}  // namespace game
