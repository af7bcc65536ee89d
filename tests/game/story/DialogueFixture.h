#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/story/ChapterInformation.h"
#include "game/story/DialogueCharacter.h"
#include "game/story/DialogueManager.h"
#include "game/story/StoryTracker.h"
#include "game/story/VideoHandler.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// A dialogue screen built in code over bundles written to a temp content folder: the
// scripts ("dialogue"), the portrait atlas "Hero Atlas" with the sprites "Hero_Normal"
// (32 x 16 px) and "Hero_Angry" ("dialogue_character"), the background "Illustration -
// Forest" ("dialogue_background") and an empty cue bundle ("dialogue_audio").
// Frames are 0.1 s and a letter types in 0.1 s, so every typed step is one frame.
class DialogueFixture : public SaveFixture {
protected:
    using DialogueManager = DialogueEngine::DialogueManager;
    using DialogueCharacter = DialogueEngine::DialogueCharacter;

    static constexpr float kFrame = 0.1f;

    // Hero, Mira and Guard use the one atlas; Ghost names an atlas the bundle lacks.
    static constexpr const char* kLookup =
        "Id,Atlas,Pattern,Rotation,Scale,File,PivotX,PivotY\n"
        "Hero,Hero Atlas,Normal,0,1,Hero_Normal,0.5,0\n"
        ",,Angry,0,1,Hero_Angry,0.25,0.75\n"
        "Mira,Hero Atlas,Normal,0,1,Hero_Angry,,\n"
        "Guard,Hero Atlas,Normal,0,1,Hero_Normal,,\n"
        "Ghost,Missing Atlas,Normal,0,1,Ghost_Normal,,\n";

    DialogueFixture() {
        root_ = dataDir / "dialogue_content";
        eng::Application::SetContentRoot(root_);
        std::filesystem::create_directories(root_ / "StreamingAssets" / "dialogue_audio");
        std::filesystem::copy_file(ContentDir() / "StreamingAssets" / "looks" / "Hero.png",
                                   Bundle("dialogue_character") / "Hero.png");
        Write(Bundle("dialogue_character") / "Hero Atlas.atlas.json",
              R"({"image": "Hero.png", "pixelsPerUnit": 32, "sprites": {
                   "Hero_Normal": {"rect": [0, 0, 32, 16]}, "Hero_Angry": {"rect": [32, 16, 32, 16]}}})");
        Write(Bundle("dialogue_background") / "sprites.json",
              R"({"Illustration - Forest": {"size": [19.2, 10.8], "color": [0, 0.5, 0, 1]}})");
        lookup_ = std::make_unique<eng::TextAsset>("Character Lookup", kLookup);
    }
    ~DialogueFixture() override { eng::Localization::Reset(); }

    std::filesystem::path Bundle(const std::string& name) {
        std::filesystem::path p = root_ / "StreamingAssets" / name;
        std::filesystem::create_directories(p);
        return p;
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    // One script line: the given cells by column, every other of the 14 columns empty.
    static std::string Line(std::initializer_list<std::pair<int, std::string>> cells) {
        std::vector<std::string> row(14);
        for (const auto& [column, value] : cells) row[static_cast<size_t>(column)] = value;
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + row[i];
        return line;
    }
    // A line of text (English column; the Indonesian one says "ID " first).
    static std::string Say(const std::string& text) { return Line({{12, text}, {13, "ID " + text}}); }
    // A script file of the bundle "dialogue": the header, then the lines, no final line break.
    void Script(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text = "Command,P1,P2,P3,P4,P5,P6,S1,S2,S3,S4,Delay,English,Indonesian";
        for (const std::string& l : lines) text += "\n" + l;
        Write(Bundle("dialogue") / (name + ".csv"), text);
    }

    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* obj = eng::GameObject::Create(name);
        obj->transform().SetParent(&parent.transform(), false);
        return obj;
    }
    DialogueCharacter* Slot(eng::GameObject& parent, const std::string& name) {
        eng::GameObject* holder = Child(parent, name + " Holder");
        eng::GameObject* slotObj = Child(*holder, name);
        slotObj->AddComponent<eng::Image>();
        DialogueCharacter* slot = slotObj->AddComponent<DialogueCharacter>();
        slot->CharacterMask = slotObj->AddComponent<eng::Mask>();
        slot->MaskImage = Child(*slotObj, name + " Mask")->AddComponent<eng::Image>();
        slot->MaskCharacter(false);
        return slot;
    }

    // The screen and its manager, as the dialogue scene authors them.
    DialogueManager* Screen() {
        eng::GameObject* rootObj = MakeObject("Dialogue Manager");
        dm = rootObj->AddComponent<DialogueManager>();
        dm->DialogueBundleName = "dialogue";
        dm->CharacterAtlasBundleName = "dialogue_character";
        dm->BackgroundBundleName = "dialogue_background";
        dm->AudioBundleName = "dialogue_audio";
        dm->DialogueSecPerLetter = kFrame;
        dm->CharacterLookupCSV = lookup_.get();

        eng::GameObject* container = Child(*rootObj, "Container");
        container->SetActive(false);
        dm->Container = container;
        dm->BackgroundImage = Child(*container, "Background")->AddComponent<eng::Image>();
        dm->BlackBackgroundImage = Child(*container, "Black Background")->AddComponent<eng::Image>();
        dm->BlackBackgroundImage->gameObject().SetActive(false);
        dm->LeftCharacter = Slot(*container, "Left");
        dm->MidCharacter = Slot(*container, "Mid");
        dm->RightCharacter = Slot(*container, "Right");
        eng::GameObject* panel = Child(*container, "Panel");
        dm->DialoguePanel = panel;
        dm->CharacterNameText = Child(*panel, "Name")->AddComponent<eng::Text>();
        dm->DialogueText = Child(*panel, "Text")->AddComponent<eng::Text>();
        dm->EnterSymbol = Child(*panel, "Enter");
        dm->IllustrationText = Child(*container, "Illustration Text")->AddComponent<eng::Text>();
        dm->IllustrationText->gameObject().SetActive(false);
        dm->ChapterInfo = Child(*container, "Chapter")->AddComponent<DialogueEngine::ChapterInformation>();
        dm->BlackScreenImage = Child(*rootObj, "Black Screen")->AddComponent<eng::Image>();
        dm->BlackScreenImage->gameObject().SetActive(false);
        return dm;
    }

    // A tracker whose story waits for the given objective ids, one per step.
    StoryTracker* Story(const std::string& json) {
        Manager();
        StoryTracker* tracker = MakeObject("StoryTracker")->AddComponent<StoryTracker>();
        EXPECT_TRUE(tracker->LoadStoryText(json, "test"));
        return tracker;
    }
    int Progression() { return Manager()->ActivePlayerData.StoryProgression; }

    // Loads and starts a script, then runs through the 1.2 s opening.
    void Start(const std::string& name) {
        ASSERT_TRUE(dm->HasDialogue(name, true));
        dm->Interact();
        RunFor(1.2f, kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step(kFrame);
    }
    std::string Shown() const { return dm->DialogueText ? dm->DialogueText->text() : std::string(); }
    eng::Vector3 Local(const eng::GameObject& obj) const { return obj.transform().localPosition(); }

    DialogueManager* dm = nullptr;

private:
    std::filesystem::path root_;
    std::unique_ptr<eng::TextAsset> lookup_;
};

}  // namespace game::testing
