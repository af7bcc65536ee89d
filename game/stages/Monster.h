#pragma once
#include <string>

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One enemy template of a spawner's list and its weight in the draw.
struct Monster {
    std::string MonsterName;
    int Probability = 0;

    static void Reflect(eng::TypeBuilder<Monster>& t);
};

}  // namespace game
