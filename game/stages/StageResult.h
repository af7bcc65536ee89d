#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The result screen of a run. For now it remembers that it was asked to show; scoring and
// paying out come with the stage result.
class StageResult : public eng::Behaviour {
public:
    virtual void ShowResult(bool clear);

    int ShowCount() const { return _showCount; }
    bool ShownClear() const { return _clear; }

    static void Reflect(eng::TypeBuilder<StageResult>& t);

private:
    int _showCount = 0;
    bool _clear = false;
};

}  // namespace game
