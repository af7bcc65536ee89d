/*
 * Shows speech lines one after another on a timer. ShowMessage either puts a line up or, while one
 * is showing, adds it to two parallel queues of texts and portraits; Update takes the next from
 * there once the time is up and hides the bubble when nothing is left. ShowStoryDialogue feeds a
 * whole table of lines through the same path and marks the run, so that Update can record it as
 * heard at the end. CanActive gates it all: while it is false, lines are dropped rather than
 * queued.
 */
#include "game/story/ShortDialogue.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweening.h"
#include "game/core/DataManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "game/story/ShortLineCsv.h"
#include "game/story/StoryProgress.h"

namespace game {

namespace {

// Restarts the pop from scale zero. An earlier tween on the same target is killed first, since
// otherwise both would drive its scale. During the delay the target stays at zero and so is
// invisible.
void PopScale(eng::Transform* target, float duration, float delay) {
    if (!target) return;
    target->SetLocalScale(eng::Vector3(0.0f, 0.0f, 0.0f));
    eng::tween::KillTarget(target);
    eng::tween::Scale(*target, 1.0f, duration).SetEase(eng::Ease::OutBack).SetDelay(delay);
}

}  // namespace

void ShortDialogue::Awake() {
    Singleton<ShortDialogue>::Awake();
    _speakerLookup.clear();
    for (const eng::AssetRef<eng::Sprite>& sprite : SpeakerSpriteList) {
        // Empty slots are skipped, and of two sprites with the same name the later one wins.
        if (sprite) _speakerLookup[sprite->name] = sprite;
    }
}

void ShortDialogue::OnEnable() {
    Singleton<ShortDialogue>::OnEnable();
    _storyDialogueDict.clear();
    for (size_t i = 0; i < StoryDialogueList.size(); ++i) {
        // try_emplace keeps the first entry of a step: if entries 0 and 3 share a StoryId, entry 0
        // is used and entry 3 is never reached through this lookup.
        _storyDialogueDict.try_emplace(StoryDialogueList[i].StoryId, static_cast<int>(i));
    }
}

void ShortDialogue::Update() {
    if (!_isShowing) return;
    _advanceTimer += eng::Time::deltaTime();
    // A sum within kTimerSlack of the duration counts as elapsed, so rounding in the added frame
    // times does not cost an extra frame.
    if (_advanceTimer + eng::kTimerSlack < AutoAdvanceDuration) return;
    _advanceTimer = 0.0f;
    // Has to be cleared before the ShowMessage call below, which would otherwise put the line back
    // at the end of the queue.
    _isShowing = false;
    if (!_toBeDisplayTextList.empty()) {
        // Text and portrait are copied out because ShowMessage takes the text by reference and the
        // erase would invalidate it. Both queues are popped together to keep their indices
        // matched.
        const std::string line = _toBeDisplayTextList.front();
        const eng::Ref<eng::Sprite> portrait = _toBeSpeakingCharaList.front();
        _toBeDisplayTextList.erase(_toBeDisplayTextList.begin());
        _toBeSpeakingCharaList.erase(_toBeSpeakingCharaList.begin());
        ShowMessage(line, portrait, TutorialDialogPosition::Bottom);
        return;
    }
    HideBubble();
    // Reached only once the queue has run empty, so a story run counts as heard after its last
    // line has had its time, not when it starts.
    if (_showingStory) {
        DataManager* data = DataManager::TryGetInstance();
        if (data && _saveSeenState) data->ActivePlayerData.TutorialIdList.push_back(_tutorialId);
        _showingStory = false;
    }
}

void ShortDialogue::ShowMessage(const std::string& message, const std::string& characterName,
                                TutorialDialogPosition position) {
    // An unknown speaker name is passed on as a null portrait.
    const auto it = _speakerLookup.find(characterName);
    ShowMessage(message, it != _speakerLookup.end() ? it->second : eng::Ref<eng::Sprite>(), position);
}

void ShortDialogue::ShowMessage(const std::string& message, eng::Ref<eng::Sprite> character,
                                TutorialDialogPosition position) {
    if (!CanActive) {
        ClearQueue();
        // A refused story run must not be remembered by a later, unrelated line.
        _showingStory = false;
        return;
    }
    // The position is not queued: a line that has to wait is shown at the bottom by Update,
    // whatever was asked for here.
    if (_isShowing) {
        _toBeDisplayTextList.push_back(message);
        _toBeSpeakingCharaList.push_back(character);
        return;
    }
    const bool bubbleUp = ShortDialogueParent && ShortDialogueParent->activeInHierarchy();
    const eng::Sprite* shown = CharacterImage ? CharacterImage->sprite().get() : nullptr;
    // Both values are read before the bubble and portrait are changed below. Update leaves the
    // bubble up between queued lines, so consecutive lines with the same portrait sprite change
    // the text without a new pop.
    if (!bubbleUp || character.get() != shown) PopIn();
    if (ShortDialogueParent) ShortDialogueParent->SetActive(true);
    if (CharacterImage) CharacterImage->SetSprite(character ? character : DefaultCharacterSprite);
    if (DescriptionWithCharacter) DescriptionWithCharacter->SetText(message);
    if (CharacterDialogue) CharacterDialogue->SetActive(true);
    Align(position);
    _isShowing = true;
    _advanceTimer = 0.0f;
}

// The portrait starts at once and takes 0.25 seconds; the text waits 0.3 and takes 0.2, so it is
// full size at 0.5. The parents are scaled, not the text and image themselves.
void ShortDialogue::PopIn() {
    if (DescriptionWithCharacter) PopScale(DescriptionWithCharacter->transform().parent(), 0.2f, 0.3f);
    if (CharacterImage) PopScale(CharacterImage->transform().parent(), 0.25f, 0.0f);
}

void ShortDialogue::Align(TutorialDialogPosition position) {
    if (!DescriptionGroup) return;
    switch (position) {
        case TutorialDialogPosition::Top: DescriptionGroup->childAlignment = eng::TextAnchor::UpperCenter; break;
        case TutorialDialogPosition::Mid: DescriptionGroup->childAlignment = eng::TextAnchor::MiddleCenter; break;
        case TutorialDialogPosition::Bottom: DescriptionGroup->childAlignment = eng::TextAnchor::LowerCenter; break;
    }
}

void ShortDialogue::ShowStoryDialogue() {
    // Counted before any check, so calls that end up showing nothing are included.
    ++_storyDialogueCalls;
    const int p = StoryProgress::Current();
    const auto found = _storyDialogueDict.find(p);
    if (found == _storyDialogueDict.end()) return;
    const size_t index = static_cast<size_t>(found->second);
    // The lookup was built in OnEnable and the list is public, so the stored index is checked
    // against the current size.
    if (index >= StoryDialogueList.size()) return;
    const StoryShortDialogue& e = StoryDialogueList[index];
    const LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    const bool place = stage && stage->ZoneId == e.ZoneIdRequirement && stage->StageId == e.StageIdRequirement &&
                       e.ShowAtNight == StageReference::Night;
    const DataManager* data = DataManager::TryGetInstance();
    if (data) {
        const std::vector<int>& seen = data->ActivePlayerData.TutorialIdList;
        if (std::find(seen.begin(), seen.end(), e.TutorialId) != seen.end()) return;
    }
    // A negative zone requirement lifts the stage and the time of day as well: such an entry can
    // play anywhere, even without a level.
    if (!place && e.ZoneIdRequirement >= 0) return;
    const int tutorialId = e.TutorialId;
    const bool saveSeen = e.SaveSeenState;
    // Set before the lines are sent, because ShowMessage clears it when the bubble is silenced;
    // set afterwards, it would outlive a refused run.
    _showingStory = true;
    LoadCSV(e.ShortDialogueAsset.get());
    const bool bahasa = StoryProgress::Indonesian();
    const std::vector<std::string> lines = bahasa ? BahasaDialogues : Dialogues;
    const std::vector<std::string> speakers = CharacterNameEachState;
    // Indexing speakers by line is in range because ShortLineCsv::Read adds one entry to all three
    // lists for each row, with empty strings for absent cells.
    for (size_t i = 0; i < lines.size(); ++i) ShowMessage(lines[i], speakers[i], TutorialDialogPosition::Bottom);
    _tutorialId = tutorialId;
    _saveSeenState = saveSeen;
}

void ShortDialogue::LoadCSV(const eng::TextAsset* asset) {
    CharacterNameEachState.clear();
    Dialogues.clear();
    BahasaDialogues.clear();
    // The lists are already cleared here, so a null asset leaves no lines of an earlier step
    // behind.
    if (!asset) return;
    ShortLineCsv csv = ShortLineCsv::Read(asset->text);
    CharacterNameEachState = std::move(csv.Speakers);
    Dialogues = std::move(csv.English);
    BahasaDialogues = std::move(csv.Bahasa);
}

// Silencing also drops the story mark, so an interrupted run is not recorded as heard and can be
// played again. Allowing only opens the gate; dropped lines do not come back.
void ShortDialogue::ChangeState(bool allow) {
    CanActive = allow;
    if (allow) return;
    ClearQueue();
    _isShowing = false;
    _advanceTimer = 0.0f;
    _showingStory = false;
    HideBubble();
}

void ShortDialogue::ClearQueue() {
    _toBeDisplayTextList.clear();
    _toBeSpeakingCharaList.clear();
}

void ShortDialogue::HideBubble() {
    if (ShortDialogueParent) ShortDialogueParent->SetActive(false);
}

void ShortDialogue::Reflect(eng::TypeBuilder<ShortDialogue>& b) {
    b.Field("ShortDialogueParent", &ShortDialogue::ShortDialogueParent)
        .Field("DescriptionWithCharacter", &ShortDialogue::DescriptionWithCharacter)
        .Field("AutoAdvanceDuration", &ShortDialogue::AutoAdvanceDuration)
        .Field("CharacterDialogue", &ShortDialogue::CharacterDialogue)
        .Field("DefaultCharacterSprite", &ShortDialogue::DefaultCharacterSprite)
        .Field("CharacterImage", &ShortDialogue::CharacterImage)
        .Field("DescriptionGroup", &ShortDialogue::DescriptionGroup)
        .Field("CanActive", &ShortDialogue::CanActive)
        .Field("SpeakerSpriteList", &ShortDialogue::SpeakerSpriteList)
        .Field("StoryDialogueList", &ShortDialogue::StoryDialogueList)
        .Field("CharacterNameEachState", &ShortDialogue::CharacterNameEachState)
        .Field("Dialogues", &ShortDialogue::Dialogues)
        .Field("BahasaDialogues", &ShortDialogue::BahasaDialogues)
        .Method("ShowStoryDialogue", &ShortDialogue::ShowStoryDialogue)
        .Method("ChangeState", &ShortDialogue::ChangeState);
}

ENG_REGISTER(ShortDialogue, eng::Behaviour)

}  // namespace game
