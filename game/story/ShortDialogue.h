#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/core/Singleton.h"
#include "game/story/StoryShortDialogue.h"
#include "game/story/TutorialDialogPosition.h"

namespace game {

// The speech bubble over the battle: one line with a speaker portrait at a time, each for
// AutoAdvanceDuration seconds, the rest queued. Play goes on meanwhile. A story step's lines
// can be remembered as heard in PlayerData.TutorialIdList.
class ShortDialogue : public Singleton<ShortDialogue> {
public:
    eng::Ref<eng::GameObject> ShortDialogueParent;  // the bubble
    eng::Ref<eng::Text> DescriptionWithCharacter;
    float AutoAdvanceDuration = 2.0f;
    eng::Ref<eng::GameObject> CharacterDialogue;
    eng::AssetRef<eng::Sprite> DefaultCharacterSprite;
    eng::Ref<eng::Image> CharacterImage;
    eng::Ref<eng::VerticalLayoutGroup> DescriptionGroup;
    bool CanActive = true;
    std::vector<eng::AssetRef<eng::Sprite>> SpeakerSpriteList;  // looked up by sprite name
    std::vector<StoryShortDialogue> StoryDialogueList;
    std::vector<std::string> CharacterNameEachState;
    std::vector<std::string> Dialogues;
    std::vector<std::string> BahasaDialogues;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void ShowMessage(const std::string& message, const std::string& characterName, TutorialDialogPosition position);
    // A null portrait shows the default one.
    void ShowMessage(const std::string& message, eng::Ref<eng::Sprite> character, TutorialDialogPosition position);
    // The lines of the current story step, when this stage and time of day are theirs.
    virtual void ShowStoryDialogue();
    // How often the stage run asked for the story lines.
    int StoryDialogueCalls() const { return _storyDialogueCalls; }
    void LoadCSV(const eng::TextAsset* asset);
    // Allows or silences the bubble; silencing drops what is queued.
    void ChangeState(bool allow);

    bool IsShowing() const { return _isShowing; }
    size_t QueuedCount() const { return _toBeDisplayTextList.size(); }

    static void Reflect(eng::TypeBuilder<ShortDialogue>& b);

private:
    void ClearQueue();
    void HideBubble();
    void PopIn();
    void Align(TutorialDialogPosition position);

    float _advanceTimer = 0.0f;
    bool _isShowing = false;
    std::vector<std::string> _toBeDisplayTextList;
    std::vector<eng::Ref<eng::Sprite>> _toBeSpeakingCharaList;
    bool _showingStory = false;
    int _tutorialId = -1;
    bool _saveSeenState = false;
    std::map<std::string, eng::Ref<eng::Sprite>> _speakerLookup;
    std::map<int, int> _storyDialogueDict;
    int _storyDialogueCalls = 0;
};

}  // namespace game
