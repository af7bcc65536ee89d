#pragma once
#include <cstdint>

namespace game::DialogueEngine {

// What a dialogue script row does before (and after) its line of text. The numbers are
// part of the script format: keep them.
enum class Command : std::int32_t {
    Shake = 0,
    Highlight = 1,
    ChangeBackground = 2,
    RegisterCharacter = 3,
    SwitchCharacter = 4,
    CharacterIn = 5,
    CharacterOut = 6,
    FadeIn = 7,
    FadeOut = 8,
    MoveBy = 9,
    MoveTo = 10,
    Punch = 11,
    ReturnToInitialPosition = 12,
    ColorTo = 13,
    MaskCharacter = 14,
    FlipCharacter = 15,
    LoadScreen = 16,
    Wait = 17,
    AllOut = 18,
    IllustrationModeIn = 19,
    IllustrationModeOut = 20,
    ChangeCharacterState = 21,
    BlackBackground = 22,
    ChangeName = 23,
    ChangePosition = 24,
    NextDialogue = 25,
    PlayBGM = 26,
    StopBGM = 27,
    ShowChapterInfo = 28,
    HideChapterInfo = 29,
    PlayVideo = 30,
};

}  // namespace game::DialogueEngine
