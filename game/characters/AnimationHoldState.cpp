/*
 * Enter fires the trigger, Execute waits for the tagged animator state and then counts game time,
 * and Exit raises OnStateComplete once the clip length has passed.
 */
#include "game/characters/AnimationHoldState.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Hash.h"
#include "engine/core/Time.h"
#include "game/characters/Character.h"

namespace game {

AnimationHoldState::AnimationHoldState(Character& owner, int priority, std::string trigger, std::string animationTag)
    : _stateOwner(&owner), _trigger(std::move(trigger)), _animationTag(std::move(animationTag)) {
    Priority = priority;
}

void AnimationHoldState::Enter() {
    State::Enter();
    _timer = 0.0f;
    Character* owner = _stateOwner.get();
    if (owner && owner->CharacterAnimator) owner->CharacterAnimator->SetTrigger(_trigger);
}

void AnimationHoldState::Execute() {
    Character* owner = _stateOwner.get();
    if (!owner) return;
    eng::Animator* animator = owner->CharacterAnimator.get();
    // Time spent blending into the animation is not counted until the tagged state is current.
    if (!CurrentStateHasTag(animator, eng::Hash(_animationTag))) return;
    // Negative means not read yet. The read must follow the tag check, or it would take the length
    // of the previous clip.
    if (_animationDuration < 0.0f) _animationDuration = CurrentAnimationLength(animator);
    _timer += eng::Time::deltaTime();
    if (_timer > _animationDuration) Exit();
}

void AnimationHoldState::Exit() {
    State::Exit();
    OnStateComplete.Raise();
}

}  // namespace game
