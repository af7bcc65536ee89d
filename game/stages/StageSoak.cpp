/*
 * Plays a stage with generated input and reduces what is left at the end to text and a hash. Run
 * enters the stage, then for each frame sets the input, steps the runtime and lets the striker
 * act, in that order. Thumbs turns a seed into stick, button, tap and back-key changes, keeping
 * what is held so that each press is later matched by a release. EndState writes the scene, save,
 * battle and fighters in a fixed order, since the hash depends on every character of it.
 */
#include "game/stages/StageSoak.h"

#include <array>
#include <bit>
#include <random>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/core/DataManager.h"
#include "game/stages/AutoplayStriker.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageAutoplay.h"

namespace game {

namespace {

// A fixed step for both the runtime and the striker, so the simulated time does not depend on how
// fast the machine runs.
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::array<std::string_view, 5> kButtons{"Attack", "Skill", "Special", "Dash", "Ultimate"};

// The thumbs. Its own generator, so the game's random stream is only moved by the game.
class Thumbs {
public:
    explicit Thumbs(std::uint32_t seed) : rng_(seed) {}

    // All draws come from one sequence, so adding, dropping or reordering a draw changes all later
    // input for the same seed.
    void Frame() {
        using eng::InputSource;
        // The stick changes about once in eight frames and keeps its last setting in between. One
        // change in four lets it go instead of picking a new direction.
        if (OneIn(8)) {
            const bool still = OneIn(4);
            InputSource::SetAxis("Horizontal", still ? 0.0f : Signed());
            InputSource::SetAxis("Vertical", still ? 0.0f : Signed());
            InputSource::SetStickTouchPhase(still ? std::optional(eng::TouchPhase::Ended)
                                                  : std::optional(eng::TouchPhase::Moved));
        }
        for (std::size_t i = 0; i < kButtons.size(); ++i) {
            // The odds depend on the state: a held button is let go after about 6 frames, a free
            // one is pressed after about 20, so the buttons are up more than down.
            if (held_[i] ? OneIn(6) : OneIn(20)) {
                held_[i] = !held_[i];
                held_[i] ? InputSource::PressButton(kButtons[i]) : InputSource::ReleaseButton(kButtons[i]);
            }
        }
        // A tap lasts one frame: down, then up on the next.
        if (tapping_) {
            InputSource::SetTouches({eng::Touch{0, tap_, {}, eng::TouchPhase::Ended}});
            InputSource::ReleaseMouseButton(0);
            tapping_ = false;
        } else if (OneIn(45)) {
            // The position is kept in tap_ so that the release on the next frame ends at the point
            // where the touch began.
            tap_ = eng::Vector2(Unit() * static_cast<float>(eng::Screen::width()),
                                Unit() * static_cast<float>(eng::Screen::height()));
            InputSource::SetTouches({eng::Touch{0, tap_, {}, eng::TouchPhase::Began}});
            InputSource::SetMousePosition(tap_);
            InputSource::PressMouseButton(0);
            tapping_ = true;
        } else {
            InputSource::ClearTouches();
        }
        // Like a tap, the key is down for one frame; a press comes about once in 600 frames, or
        // ten seconds of play.
        if (backHeld_) {
            InputSource::ReleaseKey(eng::KeyCode::Escape);
            backHeld_ = false;
        } else if (OneIn(600)) {
            InputSource::PressKey(eng::KeyCode::Escape);
            backHeld_ = true;
        }
    }

private:
    bool OneIn(std::uint32_t n) { return rng_() % n == 0; }
    // Dropping 8 of the 32 random bits leaves 24, which a float holds exactly. The largest result
    // is 16777215 / 16777216, so rounding cannot bring it up to 1.
    float Unit() { return static_cast<float>(rng_() >> 8) / static_cast<float>(1u << 24); }  // [0, 1)
    float Signed() { return Unit() * 2.0f - 1.0f; }

    std::mt19937 rng_;
    std::array<bool, kButtons.size()> held_{};
    eng::Vector2 tap_;
    bool tapping_ = false;
    bool backHeld_ = false;
};

// Writes the bit pattern as an integer, because std::to_string on a float keeps six decimals and
// would hide small differences. 1.0f becomes "1065353216,".
void AddFloat(std::string& out, float f) {
    out += std::to_string(std::bit_cast<std::uint32_t>(f));
    out += ',';
}

}  // namespace

StageSoak::Result StageSoak::Run(eng::Runtime& runtime, const std::string& stageName, int frames, std::uint32_t seed) {
    Result result;
    // Input still held from before would otherwise leak into this run and make it differ from a
    // repeat.
    eng::InputSource::ReleaseAll();
    result.entered = StageAutoplay::Enter(runtime, nullptr, stageName);
    // A failed entry returns with no frames, an empty state and a digest of 0.
    if (!result.entered) return result;
    Thumbs thumbs(seed);
    AutoplayStriker striker;  // carries the stage through its rounds to the result
    // Ends early if the runtime shuts down, so frames can be lower than asked for.
    for (; result.frames < frames && !runtime.hasShutDown(); ++result.frames) {
        thumbs.Frame();
        runtime.Step(kFrame);
        striker.Step(kFrame, nullptr);
    }
    eng::InputSource::ReleaseAll();
    result.state = EndState();
    result.digest = eng::Hash(result.state);
    return result;
}

std::string StageSoak::EndState() {
    std::string out = "scene " + eng::SceneManager::GetActiveScene().name() + "\n";
    if (DataManager* data = DataManager::TryGetInstance()) out += "save " + data->ActivePlayerData.ToJson() + "\n";
    // A manager that does not exist leaves its part out, so its absence also changes the digest.
    if (LevelManager* level = LevelManager::TryGetInstance()) {
        out += "round " + std::to_string(level->CurrentRoundId) + " " + std::to_string(level->CurrentActiveRoundId) +
               " ready " + std::to_string(level->BattleReady) + " boss " + std::to_string(level->BossBattle) + " time ";
        AddFloat(out, level->BattleTime);
        out += "\n";
    }
    // Fighters in creation order, which the same run repeats.
    for (Character* c : eng::FindObjectsOfType<Character>()) {
        // Only x and y are written; a difference in depth alone does not show.
        const eng::Vector3 p = c->transform().position();
        out += c->gameObject().name + " " + std::to_string(static_cast<int>(c->CharacterType)) + " hp " +
               std::to_string(c->CurrentHealth) + " at ";
        AddFloat(out, p.x);
        AddFloat(out, p.y);
        out += "\n";
    }
    return out;
}

}  // namespace game
