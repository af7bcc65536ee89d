/*
 * Keeps the class-wide list of enabled health bars correct and works out how full each one is.
 * Enabling adds the bar to the end of the list, while disabling and destroying both take it out
 * through the same helper.
 */
#include "game/stages/HealthBar.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/core/TestReset.h"

namespace game {
namespace {

void ClearActive() { HealthBar::Active.clear(); }

}  // namespace

void HealthBar::OnEnable() {
    // The list is class-wide; a fresh test runtime must not inherit an earlier one's bars.
    [[maybe_unused]] static const bool tracked = (TestReset::Add(&ClearActive), true);
    // Removing the bar first keeps it from being listed twice and moves a bar that is enabled
    // again to the end.
    Unlist();
    Active.emplace_back(this);
}

void HealthBar::OnDisable() { Unlist(); }

void HealthBar::OnDestroy() { Unlist(); }

void HealthBar::Unlist() {
    // Entries whose bar is gone are dropped in the same pass.
    std::erase_if(Active, [this](const eng::Ref<HealthBar>& bar) { return !bar || bar.rawPointer() == this; });
}

float HealthBar::HealthPercentage() const {
    const Character* owner = Owner.get();
    // Tested before the division, so a maximum of zero cannot become a divisor. Otherwise 30 of
    // 120 gives 0.25, and 150 of 120 is held at 1.
    if (!owner || owner->CurrentCharacterStatus.MaxHealth <= 0) return 0.0f;
    return eng::Mathf::Clamp01(static_cast<float>(owner->CurrentHealth) /
                               static_cast<float>(owner->CurrentCharacterStatus.MaxHealth));
}

void HealthBar::Reflect(eng::TypeBuilder<HealthBar>& t) {
    t.Field("Owner", &HealthBar::Owner)
        .Field("HealthBarXOffset", &HealthBar::HealthBarXOffset)
        .Field("HealthBarYOffset", &HealthBar::HealthBarYOffset)
        .Field("HealthBarWidth", &HealthBar::HealthBarWidth)
        .Field("_opacity", &HealthBar::_opacity)
        .Field("_color", &HealthBar::_color);
}

ENG_REGISTER(HealthBar, eng::Behaviour)

}  // namespace game
