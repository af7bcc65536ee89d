/*
 * Hashes StringToConvert anew on each call with the animator's own function, and exposes the text
 * and the separate Hash field to reflection.
 */
#include "game/characters/AnimatorHashConverter.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

int AnimatorHashConverter::ConvertToHash() const { return eng::Animator::StringToHash(StringToConvert); }

void AnimatorHashConverter::Reflect(eng::TypeBuilder<AnimatorHashConverter>& t) {
    t.Field("StringToConvert", &AnimatorHashConverter::StringToConvert).Field("Hash", &AnimatorHashConverter::Hash);
}

ENG_REGISTER(AnimatorHashConverter, eng::Behaviour)

}  // namespace game
