/*
 * Runs a reel of weighted sectors in quarter-second frames and checks which sector is drawn, whom
 * its callback touches, and when its effect and cool-down end. Sector() gives a sector two
 * persistent calls: the first records its id, the second invokes a reel method by name.
 * PlaceReel() wires the reel, overlay and info panel, activates the reel and steps one frame, so
 * without a level manager the first draw is over when it returns. Fighters, level state and
 * consumables are therefore set up before that call. Tests read the outcome from the reel, the
 * shared list `drawn`, the fighters and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Hierarchy.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/audio_ui/CounterUIText.h"
#include "game/combat/AtkDown.h"
#include "game/progression/ConsumableManager.h"
#include "game/progression/SlotGroup.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageData.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/combat/StatusFixture.h"

namespace game::testing {
namespace {

// Writes down the ids of the drawn sectors.
class DrawRecorder : public eng::Behaviour {
public:
    std::vector<int> ids;
    void Record(int id) { ids.push_back(id); }
    // Persistent calls find their method by name, so this string has to match the "Record" that
    // Sector() writes.
    static void Reflect(eng::TypeBuilder<DrawRecorder>& t) { t.Method("Record", &DrawRecorder::Record); }
};
ENG_REGISTER(DrawRecorder, eng::Behaviour)

// A reel on a HUD ("HUD" > "Reel Holder" > "Reel") with its overlay, and the status
// fixture's fighters on layers 8 "Player" and 9 "Enemy". Frames of a quarter second keep
// the summed timers exact.
class SlotGroupTest : public StatusFixture {
protected:
    // 0.25 is a power of two, so sums such as 120 * 0.25 = 30 carry no rounding error.
    static constexpr float kStep = 0.25f;  // frames are capped at a third of a second

    SlotGroupTest() {
        symbolTemplate = std::make_unique<eng::GameObject>("Symbol");
        symbolTemplate->AddComponent<eng::RectTransform>();
        symbolTemplate->AddComponent<eng::Image>();
    }

    // The raw pointer is taken before the move, because `made` is empty once Attach has received
    // it.
    static eng::GameObject* Under(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // Each sprite sits behind its own unique_ptr, so a growing vector moves the owners and
    // pointers handed out earlier stay valid.
    eng::Sprite* SpriteNamed(const std::string& name) {
        auto s = std::make_unique<eng::Sprite>();
        s->name = name;
        sprites.push_back(std::move(s));
        return sprites.back().get();
    }

    // A sector whose authored callback writes its id down, then runs a sector operation
    // of the reel (a method name and its argument).
    SlotSector Sector(int id, float duration, int weight, int mask, std::string method,
                      eng::MethodArg argument = std::monostate{}) {
        SlotSector s;
        s.Id = id;
        s.Duration = duration;
        s.SectorName = "Sector " + std::to_string(id);
        s.SectorSprite = SpriteNamed("Symbol " + std::to_string(id));
        s.TargetLayerMask = mask;
        s.Probability = weight;
        s.ChoosenCallback.persistentCalls.push_back(eng::PersistentCall{recorder, "", "Record", id, false});
        // The target stays empty because the reel does not exist yet; PlaceReel fills it in by
        // index 1, so this call has to stay the second one.
        s.ChoosenCallback.persistentCalls.push_back(eng::PersistentCall{{}, "", std::move(method), argument, false});
        return s;
    }

    SlotGroup* PlaceReel(std::vector<SlotSector> sectors, const std::function<void(SlotGroup&)>& author = {}) {
        hud = MakeObject("HUD");
        eng::GameObject* holder = Under(*hud, "Reel Holder");
        reelObject = Under(*holder, "Reel");
        // The reel stays inactive until its fields are set, so that activation finds it fully
        // wired.
        reelObject->SetActive(false);
        reel = reelObject->AddComponent<SlotGroup>();
        reel->SlotSectors = std::move(sectors);
        // Runs after the move, over the reel's own sectors, and points each second call at this
        // reel.
        for (SlotSector& sector : reel->SlotSectors) sector.ChoosenCallback.persistentCalls[1].target = reel;
        reel->SlotPrefab = symbolTemplate.get();
        // With a level manager present, this holds the first draw back until BattleReady is true.
        reel->WaitBattleReady = true;
        eng::GameObject* overlay = Under(*hud, "Overlay");
        ui = overlay->AddComponent<SlotUI>();
        eng::GameObject* counter = Under(*overlay, "Cooldown");
        cooldownLabel = counter->AddComponent<eng::Text>();
        ui->CooldownTimerText = counter->AddComponent<CounterUIText>();
        ui->CooldownTimerText->ShowZero = true;
        ui->BlackoutImage = Under(*overlay, "Blackout")->AddComponent<eng::Image>();
        ui->LockImage = Under(*overlay, "Lock")->AddComponent<eng::Image>();
        // Starts hidden, so a visible lock in the consumable test can only be the reel's doing.
        ui->LockImage->gameObject().SetActive(false);
        reel->SlotUIComponent = ui;
        reel->InfoPanel = Under(*hud, "Info");
        reel->SectorDisplayText = Under(*reel->InfoPanel, "Name")->AddComponent<eng::Text>();
        reel->TargetDisplayText = Under(*reel->InfoPanel, "Target")->AddComponent<eng::Text>();
        reel->SectorIconImage = Under(*reel->InfoPanel, "Icon")->AddComponent<eng::Image>();
        reel->InfoPanel->SetActive(false);
        // The hook comes last before activation and can override the wiring above.
        if (author) author(*reel);
        reelObject->SetActive(true);
        // This frame already counts towards an effect drawn at once, which the heal test's timing
        // includes.
        Step(kStep);
        return reel;
    }

    // Spin() reseeds from this clock, so the same second gives the same draw.
    void Seed(int second) { clock.now.second = second; }

    std::unique_ptr<eng::GameObject> symbolTemplate;
    std::vector<std::unique_ptr<eng::Sprite>> sprites;
    DrawRecorder* recorder = MakeObject("Recorder")->AddComponent<DrawRecorder>();
    // Members initialise in declaration order: this reference binds through `recorder` and must
    // stay below it.
    std::vector<int>& drawn = recorder->ids;
    // These pointers are null until PlaceReel runs, and a second call in the same test redirects
    // them to the new HUD and reel.
    eng::GameObject* hud = nullptr;
    eng::GameObject* reelObject = nullptr;
    SlotGroup* reel = nullptr;
    SlotUI* ui = nullptr;
    eng::Text* cooldownLabel = nullptr;
};

// Callback for sectors that matter only for their recorded id; the info panel stays hidden for
// them, as the Backspace test checks.
constexpr const char* Nothing = "NothingInEffect";
// Healing asks the object manager for its sparkle, which this fixture does not author.
constexpr const char* kNoSparkle =
    "GeneralObjectManager on 'Objects': HealParticle is not set; no sparkle is spawned. Assign the template in the "
    "scene.";

TEST_F(SlotGroupTest, TheDrumRepeatsTheShuffledSectorsOverTenSymbols) {
    PlaceReel({Sector(1, 5, 100, 0, Nothing), Sector(2, 5, 100, 0, Nothing), Sector(3, 5, 100, 0, Nothing)});
    ASSERT_NE(reel->Drum(), nullptr);
    EXPECT_EQ(reel->Drum()->gameObject().name, "Reel(Reel)");
    EXPECT_EQ(reel->Drum()->transform().parent(), &reelObject->transform());
    ASSERT_EQ(reel->SlotCount(), 10);
    ASSERT_EQ(reel->Slots().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const eng::GameObject& symbol = *reel->Slots()[static_cast<size_t>(i)];
        // The names run from "SlotSymbol: 00" to "SlotSymbol: 09".
        EXPECT_EQ(symbol.name, std::string("SlotSymbol: ") + (i < 10 ? "0" : "") + std::to_string(i));
        // Compares with the reel's own list, whose order is already shuffled, so the check holds
        // for any shuffle. With three sectors the symbols show 0, 1, 2, 0, 1, 2, 0, 1, 2, 0.
        EXPECT_EQ(symbol.GetComponent<eng::Image>()->sprite().get(),
                  reel->SlotSectors[static_cast<size_t>(i % 3)].SectorSprite.get());
    }
    EXPECT_EQ(reel->SumChance(), 300);
    ASSERT_EQ(drawn.size(), 1u);  // the first draw is at once: no level manager waits
}

TEST_F(SlotGroupTest, TheDrawIsReseededFromTheClockAndTheLastSectorKeepsItsWeight) {
    // The weights add up to 2, all of it on sectors 1 and 2, so sector 3 must not come up wherever
    // the shuffle puts it.
    PlaceReel({Sector(1, 5, 1, 0, Nothing), Sector(2, 5, 1, 0, Nothing), Sector(3, 5, 0, 0, Nothing)});
    // Indexed by sector id, 1 to 3; entry 0 stays unused.
    std::vector<int> counts(4, 0);
    for (int second = 0; second < 40; ++second) {
        drawn.clear();
        Seed(second);
        // Spin() draws within the call, with no frame stepped, although the effect drawn in
        // PlaceReel is still running.
        reel->Spin();
        ASSERT_EQ(drawn.size(), 1u);
        const int first = drawn[0];
        ++counts[static_cast<size_t>(first)];
        // The same clock reading draws the same sector.
        drawn.clear();
        reel->Spin();
        EXPECT_EQ(drawn, std::vector<int>{first});
    }
    EXPECT_EQ(counts[3], 0);  // weight 0 is never drawn
    EXPECT_GT(counts[1], 0);  // both weight-1 sectors are drawn, whichever comes last
    EXPECT_GT(counts[2], 0);
}

TEST_F(SlotGroupTest, AHealSectorHealsAtOnceThenHoldsItsEffectThenCoolsDown) {
    Unit knight = MakeKnight();
    knight.character->CurrentHealth = 10;
    Unit enemy = MakeUnit(CharacterTypes::Enemy, 9);
    enemy.character->CurrentHealth = 10;
    PlaceReel({Sector(4, 30, 100, 1 << 8, "HealCharacter", true)});
    EXPECT_EQ(knight.character->CurrentHealth, 40);  // 30 % of 100
    // The enemy stands on layer 9, outside the mask 1 << 8, and keeps its 10 points.
    EXPECT_EQ(enemy.character->CurrentHealth, 10);
    EXPECT_TRUE(reel->InSlotEffect());
    EXPECT_EQ(reel->TargetDisplayText->text(), "Self");
    EXPECT_EQ(reel->SectorDisplayText->text(), "Sector 4");
    // PlaceReel's frame counted the first quarter second, so this reaches 0.25 + 29.5 = 29.75 s,
    // one frame short of the end.
    RunFor(29.5f, kStep);
    EXPECT_TRUE(reel->InSlotEffect());
    EXPECT_FALSE(reel->IsCoolingDown());
    Step(kStep);  // 30 s of effect
    EXPECT_TRUE(reel->IsCoolingDown());
    EXPECT_TRUE(ui->BlackoutImage->enabled());
    EXPECT_EQ(cooldownLabel->text(), "30");
    // After 120 more frames the reel still cools down; the 121st brings the next draw.
    RunFor(30.0f, kStep);
    EXPECT_TRUE(reel->IsCoolingDown());
    // Still 40: the heal comes once per draw, not during the effect or the cool-down.
    EXPECT_EQ(knight.character->CurrentHealth, 40);
    Step(kStep);  // past the 30 s cool-down: the next draw
    EXPECT_FALSE(reel->IsCoolingDown());
    EXPECT_EQ(knight.character->CurrentHealth, 70);
    EXPECT_EQ(cooldownLabel->text(), "0");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kNoSparkle));
}

TEST_F(SlotGroupTest, DoubleGoldLastsUntilTheEffectEndsAndTimersStandWhileTheBattleIsNotReady) {
    // Made before the reel, so that its first draw waits for this level's BattleReady.
    LevelManager* level = MakeStateOnlyLevel(log);
    level->BattleReady = false;
    PlaceReel({Sector(5, 5, 100, 0, "DoubleGold")});
    RunFor(3.0f, kStep);
    EXPECT_TRUE(drawn.empty());  // waits for the battle
    level->BattleReady = true;
    Step(kStep);
    EXPECT_TRUE(level->DoubleGold);
    level->BattleReady = false;
    // Ten seconds would outlast the 5 s effect twice over, yet the remaining time does not move
    // while the battle is not ready.
    RunFor(10.0f, kStep);
    EXPECT_FLOAT_EQ(reel->CurrentSlotDuration(), 5.0f);
    EXPECT_TRUE(level->DoubleGold);
    level->BattleReady = true;
    // The frame of the draw took nothing off the 5 s here, so 4.75 s leaves one frame to go.
    RunFor(4.75f, kStep);
    EXPECT_TRUE(level->DoubleGold);
    Step(kStep);
    EXPECT_FALSE(level->DoubleGold);
    EXPECT_TRUE(reel->IsCoolingDown());
    level->BattleReady = false;
    RunFor(40.0f, kStep);
    // The cool-down counts up from zero, so a standing timer reads 0 and no second draw follows.
    EXPECT_FLOAT_EQ(reel->CooldownTimer(), 0.0f);
    EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(SlotGroupTest, HealingTheKnightWithoutAKnightStillStartsTheEffect) {
    // Nobody stands on layer 8, so the heal has no one to reach, but the effect has to begin all
    // the same.
    PlaceReel({Sector(4, 10, 100, 1 << 8, "HealCharacter", true)});
    EXPECT_TRUE(reel->InSlotEffect());
}

TEST_F(SlotGroupTest, HealAllSkipsFamiliarsAndNature) {
    Unit knight = MakeKnight();
    Unit enemy = MakeUnit(CharacterTypes::Enemy, 9);
    Unit familiar = MakeUnit(CharacterTypes::Familiar, 8);
    // A common start of 50 makes the 20 healed points visible. The familiar shares layer 8 with
    // the mask, so its type, not its layer, leaves it out.
    for (Unit* u : {&knight, &enemy, &familiar}) u->character->CurrentHealth = 50;
    PlaceReel({Sector(6, 20, 100, (1 << 8) | (1 << 9), "HealAll")});
    EXPECT_EQ(knight.character->CurrentHealth, 70);
    EXPECT_EQ(enemy.character->CurrentHealth, 70);
    EXPECT_EQ(familiar.character->CurrentHealth, 50);
    EXPECT_EQ(reel->TargetDisplayText->text(), "All");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, kNoSparkle));
}

TEST_F(SlotGroupTest, AStatusSectorReachesTheTargetLayerButNoBoss) {
    AtkDown* weaken = AddTemplate<AtkDown>(10.0f);
    Unit knight = MakeKnight();
    Unit enemy = MakeUnit(CharacterTypes::Enemy, 9);
    Unit boss = MakeUnit(CharacterTypes::Boss, 9);
    eng::GameObject* statusTemplate = &weaken->gameObject();
    // The effect's template travels as the callback's argument, cast to the base pointer
    // eng::Object*.
    PlaceReel({Sector(7, 8, 100, 1 << 9, "GiveStatusEffect", static_cast<eng::Object*>(statusTemplate))});
    EXPECT_NE(Active(enemy, StatusEffectType::AtkDown), nullptr);
    // The boss is on layer 9 like the enemy, so only its type keeps the effect off; the knight is
    // off the mask.
    EXPECT_EQ(Active(boss, StatusEffectType::AtkDown), nullptr);
    EXPECT_EQ(Active(knight, StatusEffectType::AtkDown), nullptr);
    EXPECT_EQ(reel->TargetDisplayText->text(), "Foe");
    EXPECT_TRUE(reel->InSlotEffect());
}

TEST_F(SlotGroupTest, AStageCanSwitchTheReelOffOrReweightItsSectors) {
    LevelManager* level = MakeStateOnlyLevel(log);
    level->BattleReady = true;
    auto stage = std::make_unique<StageData>();
    stage->NoSoulEssence = true;
    // The level gets the address of this stage, so the edits further down reach it without
    // assigning it again.
    level->Stage = stage.get();
    PlaceReel({Sector(1, 5, 100, 0, Nothing)});
    // The whole HUD goes inactive, not just the reel, and this happens before any draw.
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_TRUE(drawn.empty());

    stage->NoSoulEssence = false;
    // One entry for sector 2: mask 1 << 9 and weight 7. Sector 1 is not listed and drops to weight
    // 0 and mask 0, despite its authored 100 and 1 << 8.
    stage->SlotSectorDataList = {SlotSectorData{2, 1 << 9, 7}};
    level->LoadStageData = true;
    PlaceReel({Sector(1, 5, 100, 1 << 8, Nothing), Sector(2, 5, 100, 0, Nothing)});
    // Looks sectors up by id, since their order in the list is shuffled.
    for (const SlotSector& s : reel->SlotSectors) {
        SCOPED_TRACE(s.Id);
        EXPECT_EQ(s.Probability, s.Id == 2 ? 7 : 0);
        EXPECT_EQ(s.TargetLayerMask, s.Id == 2 ? 1 << 9 : 0);
    }
    // 0 + 7, which leaves sector 2 as the only possible draw.
    EXPECT_EQ(reel->SumChance(), 7);
    EXPECT_EQ(drawn, std::vector<int>{2});
}

TEST_F(SlotGroupTest, TheLockConsumableShowsTheLockAndKeepsTheReelFromDrawing) {
    // The id 10009 ties three things together: the item owned, the consumable marked as used, and
    // the identity that makes it a LockSoulEssence.
    Manager()->ActivePlayerData.AddItemToInventory(CollectibleItem{10009, CollectibleType::Consumable, 1, 0},
                                                   CollectibleType::Consumable);
    StageReference::ConsumableUsedUniqueId = 10009;
    eng::GameObject* holder = MakeObject("Consumables");
    holder->SetActive(false);
    holder->AddComponent<ConsumableManager>()->ConsumableIdentities = {
        {10009, ConsumableType::LockSoulEssence, 0, {}}};
    holder->SetActive(true);
    PlaceReel({Sector(4, 30, 100, 0, "DoubleGold")});
    // This is static and would otherwise carry the used consumable into later tests.
    StageReference::ConsumableUsedUniqueId = -1;
    // No knight here to carry the consumable's icon.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "ConsumableManager on 'Consumables' finds no status icon row on the knight; "
                             "LockSoulEssence is in use without its icon"));
    EXPECT_TRUE(reel->IsLocked());
    EXPECT_TRUE(ui->LockImage->gameObject().activeSelf());
    EXPECT_EQ(reel->Slots().size(), 10u);  // the drum is built
    RunFor(40.0f, kStep);
    eng::Settings::SetDeveloperKeys(true);
    // Even a direct Spin() with developer keys on must not draw while the reel is locked.
    reel->Spin();
    eng::Settings::SetDeveloperKeys(false);
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(reel->InSlotEffect());
}

TEST_F(SlotGroupTest, WithoutSectorsNothingIsDrawn) {
    PlaceReel({});
    EXPECT_EQ(reel->Slots().size(), 10u);
    EXPECT_TRUE(reel->SelectedSectorIndex().empty());
    EXPECT_FALSE(reel->InSlotEffect());
    // Eight frames with no sector selected have to pass without trouble.
    RunFor(2.0f, kStep);
}

TEST_F(SlotGroupTest, BackspaceSpinsOnlyWithDeveloperKeys) {
    // The 100 s effect outlasts the test, so a second draw can only come from the key.
    PlaceReel({Sector(0, 100, 100, 0, Nothing)});
    ASSERT_EQ(drawn.size(), 1u);
    eng::InputSource::PressKey(eng::KeyCode::Backspace);
    Step(kStep);
    eng::InputSource::ReleaseKey(eng::KeyCode::Backspace);
    Step(kStep);
    EXPECT_EQ(drawn.size(), 1u);
    eng::Settings::SetDeveloperKeys(true);
    eng::InputSource::PressKey(eng::KeyCode::Backspace);
    Step(kStep);
    eng::InputSource::ReleaseKey(eng::KeyCode::Backspace);
    // The setting is static, so it is switched off again for later tests.
    eng::Settings::SetDeveloperKeys(false);
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_FALSE(reel->InfoPanel->activeSelf());  // the empty sector shows no panel
}

TEST_F(SlotGroupTest, TheTargetCaptionNamesWhoTheMaskHolds) {
    // Bit 8 is the player's layer and bit 9 the enemy's; a mask with neither gives an empty
    // caption.
    EXPECT_EQ(SlotGroup::GetTargetDisplayName((1 << 8) | (1 << 9)), "All");
    EXPECT_EQ(SlotGroup::GetTargetDisplayName(1 << 8), "Self");
    EXPECT_EQ(SlotGroup::GetTargetDisplayName(1 << 9), "Foe");
    EXPECT_EQ(SlotGroup::GetTargetDisplayName(0), "");
}

}  // namespace
}  // namespace game::testing
