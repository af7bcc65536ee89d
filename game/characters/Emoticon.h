#pragma once

namespace game {

// The emotes a fighter's bubble can show; each plays the animator state of its own name.
enum class Emoticon : int { Toy = 0, Heart = 1 };

}  // namespace game
