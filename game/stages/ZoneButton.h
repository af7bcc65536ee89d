#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A zone button of the selection board: shown only while the story progression lies in
// StoryMin..StoryMax (both included), and it clicks while enabled.
class ZoneButton : public eng::Behaviour {
public:
    int StoryMin = 0;
    int StoryMax = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaySfx();

    static void Reflect(eng::TypeBuilder<ZoneButton>& t);

private:
    eng::Ref<eng::Button> _button;
    eng::EventList<>::Connection _click;
};

}  // namespace game
