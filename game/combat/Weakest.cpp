/*
 * Picks the living candidate with the smallest key by filtering, then stably sorting, a copy of
 * the list.
 */
#include "game/combat/Weakest.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

namespace {

float KeyOf(WeakestParameter parameter, const Character& c) {
    const CharacterStatus& s = c.CurrentCharacterStatus;
    switch (parameter) {
        case WeakestParameter::MaxHealth: return static_cast<float>(s.MaxHealth);
        // Compares the share of health left: 30 of 120 (0.25) is weaker than 20 of 40 (0.5).
        case WeakestParameter::CurrentHealth: {
            const float ratio = static_cast<float>(c.CurrentHealth) / static_cast<float>(s.MaxHealth);
            return ratio == ratio ? ratio : 0.0f;  // 0/0 would break the sort's ordering
        }
        case WeakestParameter::Strength: return static_cast<float>(s.Strength);
        case WeakestParameter::Defense: return static_cast<float>(s.Defense);
        case WeakestParameter::Speed: return s.Speed;
    }
    return 0.0f;
}

// An enum based on int can hold a value such as 7. The range test relies on MaxHealth being first
// and Speed last, so a value added after Speed must move the upper bound.
bool KnownParameter(WeakestParameter p) {
    return p >= WeakestParameter::MaxHealth && p <= WeakestParameter::Speed;
}

}  // namespace

Character* Weakest::ChooseTarget(const std::vector<Character*>& candidates) const {
    if (!KnownParameter(Parameter)) return nullptr;
    std::vector<Character*> sorted;
    for (Character* c : candidates) {
        if (eng::IsAlive(c)) sorted.push_back(c);
    }
    if (sorted.empty()) return nullptr;
    // Stability keeps tied candidates in their given order.
    std::stable_sort(sorted.begin(), sorted.end(), [this](const Character* a, const Character* b) {
        return KeyOf(Parameter, *a) < KeyOf(Parameter, *b);
    });
    return sorted.front();
}

void Weakest::Reflect(eng::TypeBuilder<Weakest>& t) { t.Field("Parameter", &Weakest::Parameter); }

ENG_REGISTER(Weakest, ChooseTargetAlgorithm)

}  // namespace game
