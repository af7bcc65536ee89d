#pragma once

namespace game {

// Stored as integers by templates and saves.
enum class CharacterTypes : int { Player = 0, Enemy = 1, Familiar = 2, Nature = 3, Clone = 4, Boss = 5 };

}  // namespace game
