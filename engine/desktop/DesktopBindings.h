#pragma once
#include <string_view>

namespace eng {

// The on-screen joystick's buttons as a desktop player presses them. The keyboard and a
// game controller both drive them; the README lists the same table.
struct DesktopBindings {
    static constexpr std::string_view kHorizontal = "Horizontal";
    static constexpr std::string_view kVertical = "Vertical";
    static constexpr std::string_view kAttack = "Fire1";
    static constexpr std::string_view kDash = "Dash";
    static constexpr std::string_view kSkill1 = "Skill1";
    static constexpr std::string_view kSkill2 = "Skill2";
    static constexpr std::string_view kUltimate = "Ultimate";
    static constexpr std::string_view kTame = "Tame";
    // The knight's abilities listen for these; the attack and first skill keys press them too.
    static constexpr std::string_view kAbilityAttack = "Attack";
    static constexpr std::string_view kAbilitySkill = "Skill";
    // A stick pushed less than this counts as centred.
    static constexpr float kStickDeadZone = 0.2f;
};

}  // namespace eng
