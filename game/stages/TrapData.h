#pragma once

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The traps of one kind in one round; the kind names its object in the "trap" bundle.
struct TrapData {
    int RoundId = 0;
    int TrapId = 0;
    int TrapAmount = 0;

    static void Reflect(eng::TypeBuilder<TrapData>& t);
};

}  // namespace game
