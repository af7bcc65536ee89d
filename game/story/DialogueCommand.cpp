/*
 * Turns the keyword of a script row into a Command by searching a compile-time table from top to
 * bottom, with MaskCharacter as the answer when nothing matches.
 */
#include "game/story/DialogueCommand.h"

#include <array>
#include <utility>

namespace game::DialogueEngine {

// The array size must equal the number of rows. One row too many does not compile; one too few
// leaves a pair with an empty keyword, which an empty cell would then match instead of reaching
// the fallback.
Command DialogueCommand::GetDialogueCommand(std::string_view commandString) {
    // "Mask" is not listed: it shares the fallback with misspelled keywords.
    static constexpr std::array<std::pair<std::string_view, Command>, 30> kTable{{
        {ShakeId, Command::Shake},
        {HighlightId, Command::Highlight},
        {ChangeBackgroundId, Command::ChangeBackground},
        {RegisterCharacterId, Command::RegisterCharacter},
        {SwitchCharacterId, Command::SwitchCharacter},
        {CharacterInId, Command::CharacterIn},
        {CharacterOutId, Command::CharacterOut},
        {FadeInId, Command::FadeIn},
        {FadeOutId, Command::FadeOut},
        {MoveById, Command::MoveBy},
        {MoveToId, Command::MoveTo},
        {PunchId, Command::Punch},
        {ReturnToInitialPositionId, Command::ReturnToInitialPosition},
        {ColorToId, Command::ColorTo},
        {FlipCharacterId, Command::FlipCharacter},
        {LoadId, Command::LoadScreen},
        {WaitId, Command::Wait},
        {AllCharacterOutId, Command::AllOut},
        {IllustrationModeInId, Command::IllustrationModeIn},
        {IllustrationModeOutId, Command::IllustrationModeOut},
        {ChangeCharacterState, Command::ChangeCharacterState},
        {BlackBackgroundId, Command::BlackBackground},
        {ChangeNameId, Command::ChangeName},
        {ChangePositionId, Command::ChangePosition},
        {NextDialogueId, Command::NextDialogue},
        {PlayBGMId, Command::PlayBGM},
        {StopBGMId, Command::StopBGM},
        {ShowChapterInfoId, Command::ShowChapterInfo},
        {HideChapterInfoId, Command::HideChapterInfo},
        {PlayVideoId, Command::PlayVideo},
    }};
    // Whole strings are compared without trimming, so "Shake " with a trailing blank falls
    // through. Row order does not matter as long as the keywords differ.
    for (const auto& [keyword, command] : kTable) {
        if (keyword == commandString) return command;
    }
    return Command::MaskCharacter;
}

}  // namespace game::DialogueEngine
