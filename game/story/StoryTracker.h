#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/FeedbackHandler.h"
#include "game/core/PersistentSingleton.h"
#include "game/story/StoryIdentity.h"

namespace game {

// The story is PlayerData.StoryProgression: the number of steps done. Each step waits for
// one objective id; a report of exactly that id advances the story by one step, tells the
// milestone services and raises the story-change events. The table of steps is read once,
// from a JSON text asset, when the tracker is made.
class StoryTracker : public PersistentSingleton<StoryTracker> {
public:
    eng::Ref<FeedbackHandler> Feedback;
    std::string DebugObjective;
    int CurrentVersion = 0;
    int CurrentStory = 0;
    // Chapter names by chapter number, English and Indonesian.
    std::vector<std::string> ChapterNameList;
    std::vector<std::string> ChapterNameBahasaList;
    // The last story step of each chapter, ascending.
    std::vector<int> ChapterEndList;
    bool ReadFromFile = false;
    std::string StoryFileName;
    std::string StoryBundleName;
    // Scene reactions, after OnStoryChange.
    eng::EventList<> OnStoryUpdate;
    // Story-bound components subscribe while enabled.
    eng::Event<> OnStoryChange;

    void Awake() override;
    void Update() override;

    void EvaluateObjective(const std::string& objectiveId);
    // None when the table has no such step.
    std::optional<std::string> GetStoryObjective(int storyProgress) const;
    int GetChapterNumber() const;
    std::optional<std::string> GetChapterName() const;

    // Reads the story table from a JSON text: members named by a step number give that
    // step's objective id, "Version" the story version; anything else is skipped. A step
    // number given twice keeps its first member. False (the table untouched) when the text
    // is not a JSON object.
    bool LoadStoryText(std::string_view text, std::string_view where);
    const std::map<int, StoryIdentity>& StoryTable() const { return _storyDict; }
    int PlayerStoryVersion() const { return _playerStoryVersion; }

    // Configuration keys of the game-service events sent when steps 18, 28 and 49 are reached.
    static constexpr const char* kStep18EventKey = "StoryEventStep18";
    static constexpr const char* kStep28EventKey = "StoryEventStep28";
    static constexpr const char* kStep49EventKey = "StoryEventStep49";

    static void Reflect(eng::TypeBuilder<StoryTracker>& b);

private:
    void LoadStoryFile();
    void ReportMilestone(int story);
    // The index of the first chapter end at or after the progression, if any.
    std::optional<size_t> ChapterIndex() const;

    int _playerStoryVersion = 0;
    std::map<int, StoryIdentity> _storyDict;
};

}  // namespace game
