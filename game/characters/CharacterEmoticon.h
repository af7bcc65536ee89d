#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterFacing.h"
#include "game/characters/Emoticon.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A speech bubble with an animated emote over a fighter's head, shown for a while with a
// priority, so that a more important emote is not overwritten by a lesser one.
class CharacterEmoticon : public eng::Behaviour {
public:
    eng::Ref<eng::SpriteRenderer> BubbleRenderer;
    eng::Ref<eng::SpriteRenderer> EmoticonRenderer;
    eng::Ref<eng::Animator> EmotAnimator;
    std::vector<std::string> EmotStateName;  // animator states addressed by index

    void Awake() override;
    // Nothing lingers on a bubble that was switched off: the next show starts clean.
    void OnDisable() override;

    // Ignored below the priority on show or for a state name that is missing.
    void ShowEmoticon(int index, float duration, float delay = 0.0f, int priority = 0);
    void ShowEmoticon(Emoticon emot, float duration, float delay = 0.0f, int priority = 0);
    void FlipEmoticon(CharacterFacing currentFacing);
    void PlayEmot() {}

    int CurrentEmotPriority() const { return _currentEmotPriority; }

    static void Reflect(eng::TypeBuilder<CharacterEmoticon>& t);

private:
    void Show(const std::string& stateName, float duration, float delay, int priority);
    void SetShown(bool shown);
    bool Pending() const;
    void CancelPending();
    eng::Object* BubbleObject() const;
    eng::Object* IconObject() const;

    int _currentEmotPriority = -1;
    std::map<Emoticon, std::string> _emotStateDict;
};

}  // namespace game
