/*
 * Keeps the player's place in the story and moves it on when a reported objective id matches the
 * one the current step waits for. Awake copies the saved progress and version, then reads the step
 * table if ReadFromFile is set; EvaluateObjective looks the current step up in that table. The
 * progress saved in the data manager is what decides, while CurrentStory is a copy of it. The
 * chapter queries compare the same saved progress with ChapterEndList and do not need the table.
 */
#include "game/story/StoryTracker.h"

#include <charconv>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// A member name that is a 32-bit decimal integer, as the story file writes step numbers:
// an optional sign and digits, with blanks around allowed ("07" is step 7).
std::optional<int> ParseStepNumber(std::string_view name) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so a plus is removed by hand. The test below
    // then refuses "+-3", which would otherwise pass as -3.
    const bool plus = !name.empty() && name.front() == '+';
    if (plus) name.remove_prefix(1);
    if (name.empty() || (plus && name.front() == '-')) return std::nullopt;
    int value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // The whole name has to be used up: "12a" stops at the letter and is refused, as is a number
    // too large for int.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<int> AsInt(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<unsigned long long>();
        if (v > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

// A string comes back without its quotes; other values come back as JSON text, so the number 12
// becomes "12".
std::string ValueText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The top-level members in document order, repeated names included: the parsed object
// itself keeps only one member per name.
struct StoryMembers {
    bool isObject = false;
    std::vector<std::pair<std::string, Json>> members;
};

// Collects the members through the parser's callback, which sees each one before repeated names
// are merged. Malformed text throws nothing here: it gives isObject false and no members.
StoryMembers ReadMembers(std::string_view text) {
    StoryMembers read;
    std::string lastKey;
    auto collect = [&](int depth, Json::parse_event_t event, Json& parsed) {
        // Depth 1 is the inside of the outermost object. A nested object or array reports its end
        // at this depth too, so it is collected whole under lastKey, while its own members lie
        // deeper and are passed over.
        if (depth != 1) return true;
        switch (event) {
            case Json::parse_event_t::key:
                lastKey = parsed.get<std::string>();
                break;
            case Json::parse_event_t::value:
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                read.members.emplace_back(lastKey, parsed);
                break;
            default:
                break;
        }
        return true;
    };
    const Json doc = Json::parse(text.begin(), text.end(), collect, false);
    read.isObject = doc.is_object();
    // Elements of a top-level array also arrive at depth 1, with an empty key, so they are dropped
    // here.
    if (!read.isObject) read.members.clear();
    return read;
}

DataManager* LiveData() { return DataManager::TryGetInstance(); }

}  // namespace

// The saved version has to be copied before the file is read, because LoadStoryText compares it
// with the version in the file. Without a data manager both values keep what they had.
void StoryTracker::Awake() {
    PersistentSingleton<StoryTracker>::Awake();
    if (TryGetInstance() != this) return;  // a duplicate on its way out
    if (DataManager* data = LiveData()) {
        _playerStoryVersion = data->ActivePlayerData.StoryVersionCode;
        CurrentStory = data->ActivePlayerData.StoryProgression;
    }
    if (ReadFromFile) LoadStoryFile();
}

// The debug objective takes the same path as a report from the game, so it advances the story only
// if the current step waits for it.
void StoryTracker::Update() {
    if (!eng::Input::GetDeveloperKey(eng::KeyCode::Q) || DebugObjective.empty()) return;
    EvaluateObjective(DebugObjective);
}

void StoryTracker::LoadStoryFile() {
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    if (!handler) {
        eng::Log::Warning("StoryTracker: no asset bundle handler, so the story file '" + StoryFileName +
                          "' is not read and the story cannot advance.");
        return;
    }
    // A bundle someone else loaded stays loaded; one opened here is closed again.
    const bool loadedHere = !handler->BundleContain(StoryBundleName, StoryFileName);
    if (loadedHere) handler->LoadBundle(StoryBundleName);
    eng::TextAsset* story = handler->LoadFromBundle<eng::TextAsset>(StoryBundleName, StoryFileName);
    if (!story) {
        eng::Log::Warning("StoryTracker: the bundle '" + StoryBundleName + "' holds no story file '" + StoryFileName +
                          "'; the story table stays empty. Check StoryBundleName and StoryFileName.");
    } else {
        LoadStoryText(story->text, StoryBundleName + "/" + StoryFileName);
    }
    // Closing comes last because the text belongs to the loaded asset until it is parsed; the
    // table then holds its own strings.
    if (loadedHere) handler->UnloadBundle(StoryBundleName, true);
}

bool StoryTracker::LoadStoryText(std::string_view text, std::string_view where) {
    const StoryMembers read = ReadMembers(text);
    if (!read.isObject) {
        eng::Log::Error("StoryTracker: the story file '" + std::string(where) +
                        "' is not a JSON object; the story table is left as it was.");
        return false;
    }
    // Cleared only once the text has proved to be an object, so a broken file cannot empty a
    // working table.
    _storyDict.clear();
    bool versionRead = false;
    for (const auto& [name, value] : read.members) {
        if (std::optional<int> step = ParseStepNumber(name)) {
            // Names are compared as numbers: "7" and "07" both mean step 7, and the first one in
            // the document stays.
            if (_storyDict.count(*step)) {
                eng::Log::Warning("StoryTracker: the story file '" + std::string(where) + "' gives step " +
                                  std::to_string(*step) + " twice (again as \"" + name +
                                  "\"); the later one is skipped.");
                continue;
            }
            _storyDict[*step] = StoryIdentity{*step, ValueText(value)};
        } else if (name == "Version") {
            if (versionRead) {
                eng::Log::Warning("StoryTracker: the story file '" + std::string(where) +
                                  "' gives \"Version\" twice; the later one is skipped.");
                continue;
            }
            // Set before the value is checked, so a first "Version" that is unusable still causes
            // a second one to be skipped.
            versionRead = true;
            std::optional<int> version = AsInt(value);
            if (!version) {
                eng::Log::Warning("StoryTracker: \"Version\" in the story file '" + std::string(where) +
                                  "' is not a 32-bit integer; the story version stays " +
                                  std::to_string(CurrentVersion) + ".");
                continue;
            }
            CurrentVersion = *version;
            // The player's version only rises: saved 3 with file version 5 stores 5, while saved 5
            // with file version 3 stays 5. The progress itself is not changed here.
            if (_playerStoryVersion < CurrentVersion) {
                eng::Log::Info("Revise");
                _playerStoryVersion = CurrentVersion;
                if (DataManager* data = LiveData()) data->ActivePlayerData.StoryVersionCode = CurrentVersion;
            }
        }
    }
    return true;
}

// Moves the story by at most one step per call. An id that does not match the current step, or a
// step missing from the table, changes no progress and raises no event, so callers may report ids
// freely.
void StoryTracker::EvaluateObjective(const std::string& objectiveId) {
    DataManager* data = LiveData();
    if (!data) {
        eng::Log::Warning("DataManager null");
        return;
    }
    const int p = data->ActivePlayerData.StoryProgression;
    CurrentStory = p;
    auto step = _storyDict.find(p);
    if (step == _storyDict.end() || step->second.StoryObjectiveId != objectiveId) return;
    // Progress is stored before anything is notified, because listeners such as
    // StoryInfo::CheckStory read it back from the player data and would otherwise show the old
    // step.
    data->ActivePlayerData.StoryProgression = p + 1;
    CurrentStory = p + 1;
    ReportMilestone(CurrentStory);
    OnStoryChange.Raise();
    OnStoryUpdate.Invoke();
}

// Receives the step just reached, not the one completed: finishing step 17 calls this with 18. The
// level-start report and the feedback check run for each step, the configured event just for 18,
// 28 and 49.
void StoryTracker::ReportMilestone(int story) {
    eng::Analytics::LevelStart(story);
    const char* eventKey = nullptr;
    if (story == 49) {
        eventKey = kStep49EventKey;
    } else if (story == 28) {
        eventKey = kStep28EventKey;
    } else if (story == 18) {
        eventKey = kStep18EventKey;
    }
    if (eventKey) {
        const std::string eventId = eng::Settings::ConfigString(eventKey);
        if (eventId.empty()) {
            eng::Log::Warning("StoryTracker: no game-service event id in the setting '" + std::string(eventKey) +
                              "', so reaching story step " + std::to_string(story) + " is not counted.");
        } else if (DataManager* data = LiveData()) {
            data->SendGoogleEvent(eventId);
        }
    }
    if (Feedback) Feedback->CheckFeedback(story);
}

// Returns a copy, so the result stays valid if the table is read again.
std::optional<std::string> StoryTracker::GetStoryObjective(int storyProgress) const {
    auto step = _storyDict.find(storyProgress);
    if (step == _storyDict.end()) return std::nullopt;
    return step->second.StoryObjectiveId;
}

std::optional<size_t> StoryTracker::ChapterIndex() const {
    DataManager* data = LiveData();
    if (!data) return std::nullopt;
    const int progression = data->ActivePlayerData.StoryProgression;
    // The first end not below the progression wins, which relies on ascending order. With ends 5,
    // 12 and 20, progression 5 gives index 0, 6 gives 1, and 21 gives none.
    for (size_t i = 0; i < ChapterEndList.size(); ++i) {
        if (ChapterEndList[i] >= progression) return i;
    }
    return std::nullopt;
}

// Counts from 0, and also gives 0 when there is no data manager or the progression lies past the
// last chapter end.
int StoryTracker::GetChapterNumber() const {
    std::optional<size_t> index = ChapterIndex();
    return index ? static_cast<int>(*index) : 0;
}

// Unlike the number, the name is absent when no chapter matches. It is also absent when the list
// of the current language is too short; the other language is not tried.
std::optional<std::string> StoryTracker::GetChapterName() const {
    std::optional<size_t> index = ChapterIndex();
    if (!index) return std::nullopt;
    const std::vector<std::string>& names =
        eng::Localization::CurrentLanguage() == "Indonesian" ? ChapterNameBahasaList : ChapterNameList;
    if (*index >= names.size()) return std::nullopt;
    return names[*index];
}

// OnStoryUpdate is exposed for scene reactions, whereas OnStoryChange is left out and is
// subscribed to in code.
void StoryTracker::Reflect(eng::TypeBuilder<StoryTracker>& b) {
    b.Field("Feedback", &StoryTracker::Feedback)
        .Field("DebugObjective", &StoryTracker::DebugObjective)
        .Field("CurrentVersion", &StoryTracker::CurrentVersion)
        .Field("CurrentStory", &StoryTracker::CurrentStory)
        .Field("ChapterNameList", &StoryTracker::ChapterNameList)
        .Field("ChapterNameBahasaList", &StoryTracker::ChapterNameBahasaList)
        .Field("ChapterEndList", &StoryTracker::ChapterEndList)
        .Field("ReadFromFile", &StoryTracker::ReadFromFile)
        .Field("StoryFileName", &StoryTracker::StoryFileName)
        .Field("StoryBundleName", &StoryTracker::StoryBundleName)
        .Field("OnStoryUpdate", &StoryTracker::OnStoryUpdate)
        .Method("EvaluateObjective", &StoryTracker::EvaluateObjective);
}

ENG_REGISTER(StoryTracker, eng::Behaviour)

}  // namespace game
