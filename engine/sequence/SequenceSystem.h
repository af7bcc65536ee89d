#pragma once
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class SequencePlayer;

// Steps the playing sequence players once per frame after Update, after the animators
// (100) and before the tweens (200), in the order they began playing. A player played
// during the pass is first evaluated in the next one.
class SequenceSystem : public RuntimeSystem {
public:
    static constexpr int kOrder = 150;
    int Order() const override { return kOrder; }
    void OnAfterUpdate() override;

    void Add(SequencePlayer& player);
    int count() const { return static_cast<int>(players_.size()); }

private:
    RefList<SequencePlayer> players_;
};

}  // namespace eng
