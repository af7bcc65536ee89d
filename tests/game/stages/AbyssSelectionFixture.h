/*
 * Builds a complete selection board in memory, with no scene file, for tests to drive. The
 * constructor prepares the player record, the entry template and the zone CSV, and a test may
 * change these before it calls MakeBoard. MakeBoard wires the parts on an inactive object, lets
 * the test's callback adjust them and then activates it. The board lists stages as it starts, so
 * whatever decides that first list must be set by then. Sprites, stages, template and CSV are
 * owned here, and the board only refers to them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/stages/AbyssSelection.h"
#include "game/stages/StageData.h"
#include "game/stages/StageDisplayUI.h"
#include "game/stages/StageReference.h"
#include "game/stages/UIStageObjective.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// A selection board with every part the board reads: an entry template with three stars,
// the rank letters, the information window with three enemy rows, two item rows and three
// objective rows, and a zone CSV that opens all five zones at progression 0.
class AbyssSelectionFixture : public SaveFixture {
protected:
    // The first row is a heading, so zone 0 is the second line. The last line has no line break on
    // purpose: with one, an empty row would follow and the zone after the castle would read as
    // open from story 0.
    static constexpr const char* kOpenZones =
        "Zone,Story,Name,English,Indonesian\n"
        "0,0,Forest,Green woods,Hutan hijau\n"
        "1,0,Snowfield,White hills,Bukit putih\n"
        "2,0,Lava,Hot rock,Batu panas\n"
        "3,0,Temple,Old stones,Batu tua\n"
        "4,0,Castle,High walls,Tembok tinggi";

    // The record is replaced by a default one, so each test starts from the same progress and sets
    // only what it cares about.
    AbyssSelectionFixture() {
        data = PlacedManager([](DataManager& m) { AuthorRanks(m); });
        data->ActivePlayerData = PlayerData();
        entryTemplate = MakeEntryTemplate();
        csv = std::make_unique<eng::TextAsset>("Zone Description", kOpenZones);
    }
    // The chosen stage is kept in static state that outlives the test, while the stage itself dies
    // with this fixture. Without the reset the next test could start with a stale choice.
    ~AbyssSelectionFixture() override { StageReference::ResetForTests(); }

    // Growing the vector moves the owning pointers, not the sprites, so the raw pointers handed
    // out stay valid.
    eng::Sprite* Sprite(const std::string& name) {
        auto s = std::make_unique<eng::Sprite>();
        s->name = name;
        sprites.push_back(std::move(s));
        return sprites.back().get();
    }

    // The defaults admit story 0 to 99 from rank 0 on, so a test names only the bounds it checks.
    // Each call makes a new stage, even for a zone and id already used, which lets tests list
    // duplicates.
    StageData* Stage(int zone, int stageId, int minStory = 0, int maxStory = 99, int minRank = 0) {
        auto s = std::make_unique<StageData>();
        s->name = "Zone " + std::to_string(zone) + " Stage " + std::to_string(stageId);
        s->ZoneId = zone;
        s->StageId = stageId;
        s->MinStory = minStory;
        s->MaxStory = maxStory;
        s->MinKnightRank = minRank;
        stages.push_back(std::move(s));
        return stages.back().get();
    }

    // The raw pointer is taken before the move, because the unique pointer is empty afterwards and
    // the parent's hierarchy owns the child.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // The result belongs to no scene hierarchy. The caller must keep it alive for as long as a
    // board uses it as its entry prefab.
    std::unique_ptr<eng::GameObject> MakeEntryTemplate() {
        auto root = std::make_unique<eng::GameObject>("Stage Entry");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Image>();
        root->AddComponent<eng::Button>();
        auto* entry = root->AddComponent<StageDisplayUI>();
        entry->StageNameText = Child(*root, "Name")->AddComponent<eng::Text>();
        entry->StageRankImage = Child(*root, "Rank")->AddComponent<eng::Image>();
        entry->StoryMark = Child(*root, "Story")->AddComponent<eng::Image>();
        for (int i = 0; i < 3; ++i) entry->StarScoreList.emplace_back(Child(*root, "Star " + std::to_string(i))->AddComponent<eng::Image>());
        return root;
    }

    // Builds the board inactive, lets the test author it, then creates it.
    template <class F>
    AbyssSelection* MakeBoard(F author) {
        eng::GameObject* root = MakeObject("Abyss Selection");
        // Switched off before the component is added. On an active object the board would start at
        // once, with its references still unset.
        root->SetActive(false);
        board = root->AddComponent<AbyssSelection>();
        board->BoardCanvas = Child(*root, "Board Canvas")->AddComponent<eng::Canvas>();
        // Starts disabled, so a test can tell that opening the board is what enabled it.
        board->BoardCanvas->SetEnabled(false);
        board->BackgroundPanel = Child(*root, "Backdrop")->AddComponent<eng::Image>();
        board->BlackoutImage = Child(*root, "Blackout")->AddComponent<eng::Image>();
        board->BackgroundImage = Child(*root, "Background")->AddComponent<eng::Image>();
        board->StageDisplayContent = Child(*root, "Stage Display Content")->AddComponent<eng::RectTransform>();
        board->ZoneButtonParent = Child(*root, "Zone Buttons");
        board->ZoneBannerParent = Child(*root, "Banner Holder");
        board->ZoneBanner = Child(*board->ZoneBannerParent, "Banner");
        board->ZoneBanner->AddComponent<eng::Image>();
        board->ZoneDetailSegment = Child(*root, "Zone Detail");
        board->StageDetailContent = Child(*board->ZoneDetailSegment, "Stage Detail Content")->AddComponent<eng::RectTransform>();
        board->ZoneNameText = Child(*board->ZoneDetailSegment, "Zone Name")->AddComponent<eng::Text>();
        board->ZoneDescriptionText = Child(*board->ZoneDetailSegment, "Zone Description")->AddComponent<eng::Text>();
        board->StageDisplayPrefab = entryTemplate.get();
        board->ZoneDescriptionCSV = csv.get();

        eng::GameObject* holder = Child(*root, "Information Holder");
        board->InformationWindow = Child(*holder, "Information Window");
        board->InformationWindow->AddComponent<eng::Image>();
        // The holder is switched off, not the window. Tests read whether the window is open from
        // its parent's active flag.
        holder->SetActive(false);
        board->StageNameText = Child(*board->InformationWindow, "Title")->AddComponent<eng::Text>();
        board->DetailPanel = Child(*board->InformationWindow, "Detail");
        board->EnterButton = Child(*board->InformationWindow, "Enter")->AddComponent<eng::Button>();
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* row = Child(*board->DetailPanel, "Enemy " + std::to_string(i));
            // The enemy icon sits two levels down, row to frame to icon, and is reached by child
            // index, so another child placed before either would break the lookup. The item icon
            // below hangs directly under its row.
            Child(*Child(*row, "Frame"), "Icon")->AddComponent<eng::Image>();
            board->EnemyList.emplace_back(row);
        }
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* row = Child(*board->DetailPanel, "Item " + std::to_string(i));
            Child(*row, "Icon")->AddComponent<eng::Image>();
            board->ItemList.emplace_back(row);
        }
        for (int i = 0; i < 3; ++i) {
            eng::GameObject* row = Child(*board->DetailPanel, "Objective " + std::to_string(i));
            row->AddComponent<UIStageObjective>()->ObjectiveText = Child(*row, "Text")->AddComponent<eng::Text>();
            board->ObjectiveList.emplace_back(row);
        }

        board->ClearSprite = lit;
        board->NotClearSprite = unlit;
        board->SRankSymbol = rankS;
        board->ARankSymbol = rankA;
        board->BRankSymbol = rankB;
        board->CRankSymbol = rankC;
        board->FRankSymbol = rankF;
        board->BlankRankSymbol = blank;
        // Runs after the defaults are wired, so the callback can replace any of them, for example
        // set the CSV to null, and still comes before the board starts.
        author(*board);
        // Starts the board, which selects and lists zone 0 straight away.
        root->SetActive(true);
        return board;
    }

    // Reads the panels afresh in display order and needs a board from MakeBoard. Call it again
    // after a change of zone or mode, since a kept result shows the earlier list.
    std::vector<StageDisplayUI*> Entries() const {
        std::vector<StageDisplayUI*> out;
        for (const auto& panel : board->DisplayPanels()) out.push_back(panel->GetComponent<StageDisplayUI>());
        return out;
    }
    static std::string Label(const StageDisplayUI* e) { return e->StageNameText->text(); }
    // Compares sprite identity, so it counts whichever sprite is passed in. With two lit stars and
    // one unlit, lit gives 2 and unlit gives 1.
    static int LitStars(const StageDisplayUI* e, const eng::Sprite* litSprite) {
        int n = 0;
        for (const auto& star : e->StarScoreList) n += star->sprite().get() == litSprite ? 1 : 0;
        return n;
    }

    DataManager* data = nullptr;
    // Null until MakeBoard has run.
    AbyssSelection* board = nullptr;
    // Must stay declared above the sprite pointers below. Members are initialised in declaration
    // order, and each of those initialisers pushes into this vector.
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    std::vector<std::unique_ptr<StageData>> stages;
    std::unique_ptr<eng::GameObject> entryTemplate;
    std::unique_ptr<eng::TextAsset> csv;
    eng::Sprite* lit = Sprite("Star - Lit");
    eng::Sprite* unlit = Sprite("Star - Unlit");
    eng::Sprite* rankS = Sprite("Rank S");
    eng::Sprite* rankA = Sprite("Rank A");
    eng::Sprite* rankB = Sprite("Rank B");
    eng::Sprite* rankC = Sprite("Rank C");
    eng::Sprite* rankF = Sprite("Rank F");
    eng::Sprite* blank = Sprite("Rank Blank");
};

}  // namespace game::testing
