/*
 * Fills one entry of the stage list from the saved score and hands its button presses to the
 * board. SetStageDisplay has to run first: it stores the data index and the order number that the
 * button methods pass on, and while the index is still -1 they return without a sound. One score
 * drives both the stars and the rank letter: 5 down to 2 give S, A, B and C, 1 and 0 give F, and a
 * negative score gives the blank letter. The sprites are taken from AbyssSelection, not held by
 * the entry.
 */
#include "game/stages/StageDisplayUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/stages/AbyssSelection.h"

namespace game {

void StageDisplayUI::SetStageDisplay(int zoneId, int stageId, int dataIndex, int stageOrder, bool story,
                                     int stageCodeId) {
    if (StageNameText) StageNameText->SetText("Stage " + std::to_string(stageOrder));
    _stageDataIndex = dataIndex;
    _stageOrder = stageOrder;
    DataManager* data = DataManager::TryGetInstance();
    // Without a DataManager the score is -1, which lights no star and picks the blank letter. That
    // differs from 0, which shows F.
    _stageScore = data ? data->ActivePlayerData.GetStageScore(zoneId, stageId, stageCodeId) : -1;

    AbyssSelection* board = AbyssSelection::TryGetInstance();
    eng::Sprite* lit = board ? board->ClearSprite.get() : nullptr;
    eng::Sprite* unlit = board ? board->NotClearSprite.get() : nullptr;
    // A failed run (1) earns no star; a clear earns one to three.
    const size_t litStars = _stageScore >= 5 ? StarScoreList.size() : _stageScore >= 3 ? 2 : _stageScore >= 2 ? 1 : 0;
    // Unlit stars are written too, because a reused entry still carries the sprites of its last
    // stage. A score of 3 or 4 lights the first two of the list, a score of 2 only the first.
    for (size_t i = 0; i < StarScoreList.size(); ++i) {
        if (StarScoreList[i]) StarScoreList[i]->SetSprite(i < litStars ? lit : unlit);
    }

    // The letter tells 4 from 3, which the stars show alike. Without the board the image keeps
    // what it had.
    if (StageRankImage && board) {
        eng::Sprite* letter = board->BlankRankSymbol.get();
        if (_stageScore >= 5) {
            letter = board->SRankSymbol.get();
        } else if (_stageScore == 4) {
            letter = board->ARankSymbol.get();
        } else if (_stageScore == 3) {
            letter = board->BRankSymbol.get();
        } else if (_stageScore == 2) {
            letter = board->CRankSymbol.get();
        } else if (_stageScore >= 0) {
            letter = board->FRankSymbol.get();
        }
        StageRankImage->SetSprite(letter);
    }
    if (StoryMark) StoryMark->gameObject().SetActive(story);
}

void StageDisplayUI::ShowStageDetail() {
    if (_stageDataIndex < 0) return;
    AudioManager::PlayIfPresent("Button Press Short");
    if (AbyssSelection* board = AbyssSelection::TryGetInstance()) board->EnterStage(_stageDataIndex);
}

void StageDisplayUI::ShowInformation() {
    if (_stageDataIndex < 0) return;
    AudioManager::PlayIfPresent("Button Press Short");
    // Passes the number shown on the entry besides the index; the two reach SetStageDisplay as
    // separate arguments and need not match.
    if (AbyssSelection* board = AbyssSelection::TryGetInstance()) board->ShowInfoDetail(_stageDataIndex, _stageOrder);
}

void StageDisplayUI::Reflect(eng::TypeBuilder<StageDisplayUI>& t) {
    t.Field("StageNameText", &StageDisplayUI::StageNameText)
        .Field("StageRankImage", &StageDisplayUI::StageRankImage)
        .Field("StoryMark", &StageDisplayUI::StoryMark)
        .Field("_stageScore", &StageDisplayUI::_stageScore)
        .Field("_stageDataIndex", &StageDisplayUI::_stageDataIndex)
        .Field("_stageOrder", &StageDisplayUI::_stageOrder)
        .Field("StarScoreList", &StageDisplayUI::StarScoreList)
        .Method("ShowStageDetail", &StageDisplayUI::ShowStageDetail)
        .Method("ShowInformation", &StageDisplayUI::ShowInformation);
}

ENG_REGISTER(StageDisplayUI, eng::Behaviour)

}  // namespace game
