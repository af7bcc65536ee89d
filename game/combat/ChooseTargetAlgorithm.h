#pragma once
#include <vector>

#include "engine/assets/DataAsset.h"

namespace game {

class Character;

// A data asset that picks one fighter among candidates. Nothing uses the family yet.
class ChooseTargetAlgorithm : public eng::DataAsset {
public:
    // Creation of the asset.
    void OnLoaded() override { Initialize(); }
    virtual void Initialize() {}
    virtual Character* ChooseTarget(const std::vector<Character*>& candidates) const = 0;
};

}  // namespace game
