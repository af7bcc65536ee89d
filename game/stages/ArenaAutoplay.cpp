/*
 * Plays one fight without a person at the controls by feeding scripted input and reading the
 * fighters' state back. Each pass of the loop in Run lets Pilot decide from positions and energy
 * what to press, steps the runtime by one frame, then compares health and action state with what
 * it last recorded to count hits and ultimates. Input has to be set before the step for that frame
 * to see it. Pilot keeps its own memory between frames: which button is down, how long a charge
 * still lasts and which one-time moves are spent.
 */
#include "game/stages/ArenaAutoplay.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/characters/PlayerController.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/ChargeAbility.h"
#include "game/combat/LineAbility.h"
#include "game/combat/MeleeAbility.h"
#include "game/combat/UltimateAbility.h"
#include "game/combat/UltimateAttack.h"

namespace game {

namespace {

using Script = eng::Input::Script;

// Every step advances the same amount of game time, so frame counts convert directly: 12 frames
// are 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kReach = 1.2f;        // close enough to swing
constexpr float kSkillReach = 4.5f;   // the dash line covers this
constexpr int kChargeFrames = 100;    // held past the hold threshold into charge level 1

// Gives the first match in search order, or null when there is none, which Run tests before going
// on.
Character* FindFighter(CharacterTypes type) {
    for (Character* c : eng::FindObjectsOfType<Character>()) {
        if (c->CharacterType == type) return c;
    }
    return nullptr;
}

// Distances are taken between the parents; a character without a parent counts by its own
// position.
eng::Vector3 RootPosition(Character& c) {
    eng::Transform* root = c.transform().parent();
    return root ? root->position() : c.transform().position();
}

// The ability swinging now: the current one may already be the next queued attack's.
const char* AbilityName(const Character& knight) {
    for (const UltimateAbility* u : knight.gameObject().GetComponents<UltimateAbility>()) {
        if (u->Attack() && u->Attack()->InUse()) return "ultimate";
    }
    const Ability* a = nullptr;
    // There is no break, so with several abilities in use the last one found names the hit. With
    // none, the pointer stays null, all three casts give null and the answer is "other".
    for (const Ability* candidate : knight.gameObject().GetComponents<Ability>()) {
        if (candidate->CurrentState == AbilityStates::InUse) a = candidate;
    }
    if (dynamic_cast<const ChargeAbility*>(a)) return "charged strike";
    if (dynamic_cast<const LineAbility*>(a)) return "dash line";
    if (dynamic_cast<const MeleeAbility*>(a)) return "melee combo";
    return "other";
}

// What the scripted thumb does this frame.
class Pilot {
public:
    // The branches stand in order of priority and each returns: a running charge, a full energy
    // bar, the single dash, walking closer, the single charge, then plain taps. Moving one changes
    // which action wins when several conditions hold.
    void Drive(Character& knight, Character& enemy) {
        const eng::Vector3 gap = RootPosition(enemy) - RootPosition(knight);
        const float distance = eng::Mathf::Abs(gap.x);
        // The charge press is not recorded in pressed_, so Release cannot end it and this
        // countdown must. From 100, it reaches 0 on the hundredth call after the press, about 1.67
        // s; until then not even a full energy bar interrupts.
        if (held_ > 0) {  // finishing a hold-charge
            if (--held_ == 0) Script::ReleaseButton("Attack");
            return;
        }
        if (knight.CurrentEnergy >= knight.CurrentCharacterStatus.MaxEnergy && knight.CurrentCharacterStatus.MaxEnergy > 0) {
            // A full bar: stand still and tap the ultimate (pressed one frame, released the next).
            Stick(0.0f, 0.0f);
            // Read before Release clears pressed_. While the bar stays full, calls alternate
            // between tap and release, so a press that did not start the ultimate is repeated two
            // frames later.
            const bool wasUltimate = pressed_ == "Ultimate";
            Release();
            if (!wasUltimate) Tap("Ultimate");
            return;
        }
        if (!usedSkill_ && distance <= kSkillReach && eng::Mathf::Abs(gap.y) < 0.3f) {
            Stick(0.0f, 0.0f);
            Tap("Skill");
            usedSkill_ = true;
            return;
        }
        if (distance > kReach || eng::Mathf::Abs(gap.y) > 0.3f) {
            Release();
            // Within reach the horizontal axis is 0 and only the height is corrected, in
            // proportion to the gap: 0.4 gives 0.8, and 0.5 or more gives the full 1.
            Stick(distance > kReach ? (gap.x > 0.0f ? 1.0f : -1.0f) : 0.0f, eng::Mathf::Clamp(gap.y * 2.0f, -1.0f, 1.0f));
            return;
        }
        Stick(0.0f, 0.0f);
        Release();
        if (!usedCharge_) {
            Script::PressButton("Attack");
            held_ = kChargeFrames;
            usedCharge_ = true;
            return;
        }
        // Only calls that get this far are counted, so presses come on the 12th, 24th and so on.
        // The next call releases the button, which makes each press a new tap.
        if (++tick_ % 12 == 0) {
            Script::PressButton("Attack");
            pressed_ = "Attack";
        }
    }

private:
    void Stick(float h, float v) {
        Script::SetAxis("Horizontal", h);
        Script::SetAxis("Vertical", v);
        Script::SetStickTouchPhase(h != 0.0f || v != 0.0f ? std::optional(eng::TouchPhase::Moved)
                                                          : std::optional(eng::TouchPhase::Ended));
    }
    void Tap(const std::string& button) {
        Script::PressButton(button);
        pressed_ = button;
    }
    void Release() {
        if (pressed_.empty()) return;
        Script::ReleaseButton(pressed_);
        pressed_.clear();
    }

    std::string pressed_;
    int held_ = 0;
    int tick_ = 0;
    bool usedSkill_ = false;
    bool usedCharge_ = false;
};

}  // namespace

ArenaAutoplay::Result ArenaAutoplay::Run(eng::Runtime& runtime, int frames, std::FILE* out) {
    Result result;
    if (!eng::SceneManager::LoadScene("Knight Arena")) {
        std::fprintf(stderr, "cannot load the arena scene 'Knight Arena'\n");
        return result;
    }
    runtime.Step(kFrame);  // the scene becomes active at the end of this frame
    Character* knight = FindFighter(CharacterTypes::Player);
    Character* enemy = FindFighter(CharacterTypes::Enemy);
    if (!knight || !enemy) {
        std::fprintf(stderr, "the arena needs a knight and an enemy\n");
        return result;
    }
    result.loaded = true;
    // A step may destroy a fighter, so the loop goes through these refs and tests them again after
    // stepping.
    eng::Ref<Character> knightRef(knight);
    eng::Ref<Character> enemyRef(enemy);
    if (out) std::fprintf(out, "arena: knight at x %.2f, %s at x %.2f with %d health\n", static_cast<double>(RootPosition(*knight).x),
                enemy->gameObject().transform().parent() ? enemy->transform().parent()->gameObject().name.c_str()
                                                         : enemy->gameObject().name.c_str(),
                static_cast<double>(RootPosition(*enemy).x), enemy->CurrentHealth);

    Pilot pilot;
    int health = enemy->CurrentHealth;
    int hits = 0;
    bool inUltimate = false;
    // Starts at 1 because the loading step already used a frame: 600 frames leave 599 for the
    // fight.
    for (int frame = 1; frame < frames && !runtime.hasShutDown(); ++frame) {
        if (!knightRef || !enemyRef) break;
        if (enemyRef->CharacterCurrentAction() == Character::ActionState::Defeated) break;
        pilot.Drive(*knightRef, *enemyRef);
        runtime.Step(kFrame);
        if (!knightRef) break;
        const bool nowInUltimate = knightRef->CharacterCurrentAction() == Character::ActionState::Ultimate;
        // Counts only the change into the ultimate state, so one that lasts many frames adds one.
        if (nowInUltimate && !inUltimate) {
            ++result.ultimates;
            if (out) std::fprintf(out, "t=%.2fs the knight fires his ultimate\n", static_cast<double>(eng::Time::time()));
        }
        inUltimate = nowInUltimate;
        if (!enemyRef) break;
        // All damage within a frame is one hit: a drop from 100 to 70 prints 30, however many
        // blows caused it. The killing blow is counted here before the next pass sees the defeat
        // and stops.
        if (enemyRef->CurrentHealth < health) {
            ++hits;
            if (out) std::fprintf(out, "t=%.2fs hit %d: %d damage by the %s, enemy health %d/%d\n",
                        static_cast<double>(eng::Time::time()), hits, health - enemyRef->CurrentHealth,
                        AbilityName(*knightRef), enemyRef->CurrentHealth,
                        enemyRef->CurrentCharacterStatus.MaxHealth);
            health = enemyRef->CurrentHealth;
        }
    }
    // The loop can end in the middle of a charge or with the stick tilted, so the scripted input
    // is let go here.
    Script::ReleaseAll();
    const bool defeated = enemyRef && enemyRef->CharacterCurrentAction() == Character::ActionState::Defeated;
    result.defeated = defeated;
    result.hits = hits;
    if (!out) return result;
    if (defeated) {
        std::fprintf(out, "outcome: enemy defeated after %d hits at t=%.2fs\n", hits, static_cast<double>(eng::Time::time()));
    } else {
        std::fprintf(out, "outcome: enemy still standing after %d hits (%d health left)\n", hits,
                    enemyRef ? enemyRef->CurrentHealth : 0);
    }
    return result;
}

}  // namespace game
