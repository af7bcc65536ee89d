#pragma once
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle's speech bubble. For now it counts the call the stage run makes when the
// battle starts; the lines, their conditions and the bubble come with the speech lines.
class ShortDialogue : public Singleton<ShortDialogue> {
public:
    virtual void ShowStoryDialogue() { ++_storyDialogueCalls; }
    int StoryDialogueCalls() const { return _storyDialogueCalls; }

    static void Reflect(eng::TypeBuilder<ShortDialogue>& t);

private:
    int _storyDialogueCalls = 0;
};

}  // namespace game
