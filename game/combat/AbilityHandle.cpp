/*
 * Keeps a fighter's weighted ability entries and draws one at random. Initialize splits the list
 * into ordinary entries and the ultimate and sums the ordinary weights, so it has to run before
 * GetRandomAbility and again after the list changes. Every draw goes through Draw, which rolls a
 * number up to the given total and lets IndexForRoll turn it into an entry. Draws for one target
 * layer use a separate sublist, built on demand.
 */
#include "game/combat/AbilityHandle.h"

#include <typeinfo>

#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/combat/UltimateAbility.h"

namespace game {

void AbilityHandle::Initialize() {
    UltimateAbility = GetComponent<::game::UltimateAbility>();
    if (!AbilityDataList.empty()) CurrentAbility = AbilityDataList[0].Ability;
    _abilityDataWithoutUlti.clear();
    _sumChanceWithoutUlti = 0;
    bool foundUltimate = false;
    for (const AbilityData& entry : AbilityDataList) {
        Ability* ability = entry.Ability.get();
        // Only the class itself: a kind derived from it counts as an ordinary entry.
        if (ability && typeid(*ability) == typeid(::game::UltimateAbility)) {
            _ultiData = entry;
            _ultiLayerMask = ability->TargetLayerMask;
            foundUltimate = true;
        } else {
            // A null ability lands here too and keeps its weight, so a draw can return null from a
            // filled list.
            _abilityDataWithoutUlti.push_back(entry);
            _sumChanceWithoutUlti += entry.Chance;
        }
    }
    if (!foundUltimate) {
        _ultiData = AbilityData{};
        _ultiLayerMask = 0;
    }
}

int AbilityHandle::IndexForRoll(const std::vector<AbilityData>& entries, int r) {
    if (entries.empty()) return -1;
    int running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        // With chances 50, 30 and 20 the sums are 50, 80 and 100: roll 80 picks index 1 and roll
        // 81 picks index 2.
        running += entries[i].Chance;
        if (running >= r) return static_cast<int>(i);
    }
    return 0;
}

Ability* AbilityHandle::Draw(const std::vector<AbilityData>& entries, int sum) {
    if (entries.empty()) return nullptr;
    // The total itself can be drawn: otherwise the last entry lost one unit of weight.
    const int r = eng::Random::Range(1, sum + 1);
    return entries[IndexForRoll(entries, r)].Ability.get();
}

Ability* AbilityHandle::GetRandomAbility(float, bool withUltimate) {
    if (AbilityDataList.empty()) return nullptr;
    if (!withUltimate) return Draw(_abilityDataWithoutUlti, _sumChanceWithoutUlti);
    // The full list needs the ultimate's weight on top: ordinary 80 plus ultimate 20 makes rolls 1
    // to 100.
    return Draw(AbilityDataList, _sumChanceWithoutUlti + _ultiData.Chance);
}

Ability* AbilityHandle::GetAbility(int index) const {
    if (index < 0 || index >= GetAbilityCount()) return nullptr;
    return AbilityDataList[index].Ability.get();
}

void AbilityHandle::FlipAllAbility() {
    for (const AbilityData& entry : AbilityDataList) {
        if (Ability* ability = entry.Ability.get()) ability->FlipFacing();
    }
}

bool AbilityHandle::AnyAbilityAtLayer(int layer) const {
    if (AbilityDataList.empty()) return false;
    const int bit = 1 << (layer & 31);
    for (int mask : _abilityLayerMaskWithoutUlti) {
        if (mask == bit) return true;
    }
    return false;
}

Ability* AbilityHandle::GetRandomAbilityAtLayer(int layer) {
    if (AbilityDataList.empty()) return nullptr;
    // The mask must equal this single bit: layer 8 gives 256, so an ability whose mask is 768
    // (layers 8 and 9) is left out.
    const int bit = 1 << (layer & 31);
    // The sublist from the last call is reused while its first ability still targets this layer;
    // another layer, or a first ability that is gone, rebuilds list and sum together.
    const bool stale = _tempLayerAbilities.empty() || !_tempLayerAbilities.front().Ability ||
                       _tempLayerAbilities.front().Ability->TargetLayerMask != bit;
    if (stale) {
        _tempLayerAbilities.clear();
        _sumAtLayer = 0;
        for (const AbilityData& entry : AbilityDataList) {
            if (entry.Ability && entry.Ability->TargetLayerMask == bit) {
                _tempLayerAbilities.push_back(entry);
                _sumAtLayer += entry.Chance;
            }
        }
    }
    return Draw(_tempLayerAbilities, _sumAtLayer);
}

void AbilityHandle::Reflect(eng::TypeBuilder<AbilityHandle>& t) {
    t.Field("AbilityDataList", &AbilityHandle::AbilityDataList)
        .Field("CurrentAbility", &AbilityHandle::CurrentAbility)
        .Field("_defaultAbility", &AbilityHandle::_defaultAbility);
}

ENG_REGISTER(AbilityHandle, eng::Behaviour)

}  // namespace game
