/*
 * Holds the script keywords as constants and turns a keyword into a Command. The constants are
 * compile-time values, so the lookup table is built from them and repeats no keyword text. A new
 * keyword needs both a constant here and a table row, as one without a row masks a portrait
 * instead.
 */
#pragma once
#include <string_view>

#include "game/story/Command.h"

namespace game::DialogueEngine {

// The keywords of column 0 of a dialogue script. Exact and case-sensitive.
class DialogueCommand {
public:
    DialogueCommand() = delete;

    static constexpr std::string_view ShakeId = "Shake";
    static constexpr std::string_view HighlightId = "Highlight";
    static constexpr std::string_view ChangeBackgroundId = "Change Bg";
    static constexpr std::string_view RegisterCharacterId = "Reg";
    static constexpr std::string_view SwitchCharacterId = "Switch";
    static constexpr std::string_view CharacterInId = "Chara In";
    static constexpr std::string_view CharacterOutId = "Chara Out";
    static constexpr std::string_view FadeInId = "Fade In";
    static constexpr std::string_view FadeOutId = "Fade Out";
    static constexpr std::string_view MoveById = "Move By";
    static constexpr std::string_view MoveToId = "Move To";
    static constexpr std::string_view PunchId = "Punch";
    static constexpr std::string_view ReturnToInitialPositionId = "Return";
    static constexpr std::string_view ColorToId = "Color To";
    // Has no row in the lookup table and gets its command through the fallback, so changing the
    // fallback would change this keyword too.
    static constexpr std::string_view MaskCharacterId = "Mask";
    static constexpr std::string_view FlipCharacterId = "Flip";
    static constexpr std::string_view LoadId = "Load";
    static constexpr std::string_view WaitId = "Wait";
    static constexpr std::string_view AllCharacterOutId = "All Out";
    static constexpr std::string_view IllustrationModeInId = "Illust In";
    static constexpr std::string_view IllustrationModeOutId = "Illust Out";
    // This is the keyword, not the enumerator Command::ChangeCharacterState it is paired with.
    // Three longer keywords begin with the same word, and only comparing whole strings keeps them
    // apart.
    static constexpr std::string_view ChangeCharacterState = "Change";
    static constexpr std::string_view BlackBackgroundId = "Black";
    static constexpr std::string_view ChangeNameId = "Change Name";
    static constexpr std::string_view ChangePositionId = "Change Pos";
    static constexpr std::string_view NextDialogueId = "Next Dialogue";
    // Not symmetrical with "Stop BGM": a script row with "Play BGM" would match nothing and mask a
    // portrait.
    static constexpr std::string_view PlayBGMId = "BGM";
    static constexpr std::string_view StopBGMId = "Stop BGM";
    static constexpr std::string_view ShowChapterInfoId = "Show Chapter";
    static constexpr std::string_view HideChapterInfoId = "Hide Chapter";
    static constexpr std::string_view PlayVideoId = "Video";

    // The command of a keyword; "Mask" and every keyword not listed mask a portrait.
    static Command GetDialogueCommand(std::string_view commandString);
};

}  // namespace game::DialogueEngine
