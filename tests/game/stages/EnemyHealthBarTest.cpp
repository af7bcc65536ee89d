/*
 * Checks how floating enemy health bars turn into quads on a UI canvas, and how enemy name tags
 * and the boss name are shown. The bar tests place enemies in the world, rebuild the bar mesh on
 * demand and compare its vertices with canvas coordinates worked out beforehand. The screen size
 * is static state shared with other tests, so the bar fixture saves it and puts it back. The name
 * tests instead advance frames, because tag visibility follows the level manager's ultimate lock
 * from one step to the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/stages/HealthBar.h"
#include "game/stages/LevelManager.h"
#include "game/stages/UIEnemyName.h"
#include "game/stages/UIHealthBars.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

constexpr int kEnemyLayer = 9;  // "Enemy" in the test settings

// The enemy health canvas over a 200 x 100 screen, seen through a camera at the origin, so
// with the content settings' layers; an enemy 2 below the origin (the bar's default offset) lands on canvas point (100, 50).
class EnemyHealthBarTest : public SaveFixture {
protected:
    // The initializer reads the static screen size before the body replaces it; the destructor
    // depends on that order to restore the real former value.
    EnemyHealthBarTest() : _screen(eng::Canvas::screenSize()) {
        eng::Canvas::SetScreenSize({200.0f, 100.0f});
        eng::GameObject* canvasObject = MakeObject("Enemy Health Canvas");
        canvas = canvasObject->AddComponent<eng::Canvas>();
        eng::GameObject* barsObject = MakeObject("Health Bars");
        barsObject->transform().SetParent(&canvasObject->transform(), false);
        bars = barsObject->AddComponent<UIHealthBars>();
        bars->Background = eng::Color(0.2f, 0.2f, 0.2f, 1.0f);
        camera = MakeObject("Battle Camera")->AddComponent<eng::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        bars->Cam = camera;
    }
    ~EnemyHealthBarTest() override { eng::Canvas::SetScreenSize(_screen); }

    // An enemy of the given health at (0, -2).
    HealthBar* Enemy(int health, int maxHealth) {
        eng::GameObject* enemy = MakeObject("Enemy");
        enemy->layer = kEnemyLayer;
        enemy->transform().SetPosition({0.0f, -2.0f, 0.0f});
        auto* character = enemy->AddComponent<Character>();
        character->CurrentCharacterStatus.MaxHealth = maxHealth;
        character->CurrentHealth = health;
        auto* bar = enemy->AddComponent<HealthBar>();
        bar->Owner = character;
        return bar;
    }
    // Rebuilding first makes each call reflect the health, mask and canvas state of that moment.
    // For one bar the result holds the background's four corners and then, if there is health to
    // show, the fill's four. An empty result means nothing was drawn.
    std::vector<eng::Vector2> Corners() {
        bars->Rebuild();
        std::vector<eng::Vector2> corners;
        for (const eng::UIVertex& v : bars->mesh().vertices()) corners.emplace_back(v.position.x, v.position.y);
        return corners;
    }

    eng::Canvas* canvas = nullptr;
    UIHealthBars* bars = nullptr;
    eng::Camera* camera = nullptr;

private:
    eng::Vector2 _screen;
};

using CornerList = std::vector<eng::Vector2>;

TEST_F(EnemyHealthBarTest, AFullBarAtCanvasPointHundredFiftyHasTheSlantedCornersAndInsetFill) {
    Enemy(100, 100);
    // The bar is 50 wide and 8 high around (100, 50), with its second edge shifted 10 to the
    // right: x runs 70 to 120 at y 46 and 80 to 130 at y 54. The fill is 2 inside on each side, so
    // it is 46 wide and 4 high.
    EXPECT_EQ(Corners(), (CornerList{{70, 46}, {120, 46}, {130, 54}, {80, 54},  // background
                                  {72, 48}, {118, 48}, {128, 52}, {82, 52}}));  // fill
    const std::vector<eng::UIVertex>& v = bars->mesh().vertices();
    EXPECT_EQ(v[0].color, eng::Color32(eng::Color(0.2f, 0.2f, 0.2f, 1.0f)));
    EXPECT_EQ(v[4].color, eng::Color32(0, 255, 0, 255));
    // Two quads of two triangles each take 2 * 6 = 12 indices.
    EXPECT_EQ(bars->mesh().currentIndexCount(), 12);
}

TEST_F(EnemyHealthBarTest, HalfHealthEndsTheFillHalfwayAtTopAndBottom) {
    Enemy(50, 100);
    const CornerList c = Corners();
    ASSERT_EQ(c.size(), 8u);
    // Half of the 46 wide fill is 23, so the moving corners land at 72 + 23 = 95 and 82 + 23 =
    // 105. The slant of the end is kept, and the starting corners 4 and 7 stay where a full bar
    // has them.
    EXPECT_EQ(c[5], eng::Vector2(95, 48));
    EXPECT_EQ(c[6], eng::Vector2(105, 52));
    EXPECT_EQ(c[4], eng::Vector2(72, 48));
    EXPECT_EQ(c[7], eng::Vector2(82, 52));
}

TEST_F(EnemyHealthBarTest, AnEnemyAtNoHealthShowsOnlyTheBackground) {
    Enemy(0, 100);
    EXPECT_EQ(Corners().size(), 4u);
}

TEST_F(EnemyHealthBarTest, NothingIsDrawnWithoutEnemiesInTheCameraMaskOrWithTheCanvasOff) {
    Enemy(100, 100);
    // Clearing bit 9 hides just the enemy layer; the -1 below sets all bits again. Each condition
    // is restored before the next one is tried, so each empty result has a single cause.
    camera->cullingMask = ~(1 << kEnemyLayer);
    EXPECT_TRUE(Corners().empty());
    camera->cullingMask = -1;
    canvas->SetEnabled(false);  // the knight is blinded
    EXPECT_TRUE(Corners().empty());
    canvas->SetEnabled(true);
    bars->Cam = nullptr;
    EXPECT_TRUE(Corners().empty());
}

TEST_F(EnemyHealthBarTest, TheQuadArraysStartAtSixtyFourAndGrowWithTheBars) {
    EXPECT_TRUE(Corners().empty());
    // A rebuild with no bars already reserves 64 quads. The 65th quad then raises the capacity to
    // exactly 65, not to a doubled size.
    EXPECT_EQ(bars->QuadCapacity(), 64u);
    // At zero health a bar contributes its background alone, so 65 enemies need 65 quads and 260
    // vertices.
    for (int i = 0; i < 65; ++i) Enemy(0, 100);
    EXPECT_EQ(Corners().size(), 65u * 4u);
    EXPECT_EQ(bars->QuadCapacity(), 65u);
}

TEST_F(EnemyHealthBarTest, TheShareIsNoneWithoutAnOwnerOrAMaximumAndStaysWithinTheBar) {
    struct Row {
        int health, maxHealth;
        float share;
    };
    // A maximum of zero or below gives 0 instead of a division, 150 of 100 is held at 1, and -5 of
    // 100 at 0. Only the last row, 25 of 100, is a plain quotient.
    for (const Row& r : {Row{50, 0, 0.0f}, Row{50, -10, 0.0f}, Row{150, 100, 1.0f}, Row{-5, 100, 0.0f},
                         Row{25, 100, 0.25f}}) {
        SCOPED_TRACE(r.health);
        EXPECT_FLOAT_EQ(Enemy(r.health, r.maxHealth)->HealthPercentage(), r.share);
    }
    HealthBar* orphan = Enemy(10, 100);
    orphan->Owner = nullptr;
    EXPECT_FLOAT_EQ(orphan->HealthPercentage(), 0.0f);
}

TEST_F(EnemyHealthBarTest, BarsLeaveTheListWhenDisabledOrDestroyed) {
    HealthBar* first = Enemy(100, 100);
    HealthBar* second = Enemy(100, 100);
    ASSERT_EQ(HealthBar::Active.size(), 2u);
    first->gameObject().SetActive(false);
    ASSERT_EQ(HealthBar::Active.size(), 1u);
    EXPECT_EQ(HealthBar::Active[0].get(), second);
    // Enabling again appends to the end: the list goes from first, second to second alone, then to
    // second, first.
    first->gameObject().SetActive(true);
    EXPECT_EQ(HealthBar::Active[1].get(), first);  // in the order they were enabled
    eng::Destroy(&second->gameObject());
    // The destroyed object is checked after a frame has passed, when its bar has left the list.
    Step();
    ASSERT_EQ(HealthBar::Active.size(), 1u);
    EXPECT_EQ(HealthBar::Active[0].get(), first);
    EXPECT_EQ(Corners().size(), 8u);
}

class EnemyNameTest : public GameFixture {
protected:
    EnemyNameTest() {
        names = MakeObject("Enemy Names")->AddComponent<UIEnemyName>();
        names->NameCanvas = MakeObject("Name Canvas")->AddComponent<eng::Canvas>();
    }
    UIEnemyName* names = nullptr;
};

// Adding a tag also reparents it under the name canvas. One removal empties the list even after
// two adds, so adds are not counted.
TEST_F(EnemyNameTest, ATagAddedTwiceIsListedOnceUnderTheNameCanvas) {
    eng::GameObject* tag = MakeObject("Name Tag");
    names->AddEnemy(tag);
    names->AddEnemy(tag);
    EXPECT_EQ(names->ActiveEnemyNameList.size(), 1u);
    EXPECT_EQ(tag->transform().parent(), &names->NameCanvas->transform());
    names->RemoveEnemy(tag);
    EXPECT_TRUE(names->ActiveEnemyNameList.empty());
}

TEST_F(EnemyNameTest, TagsHideWhileAnUltimateHoldsTheBattleAndShowWithoutAStageRun) {
    names->NameCanvas->SetEnabled(false);
    Step();  // no stage run: nothing holds the battle
    EXPECT_TRUE(names->NameCanvas->enabled());
    eng::GameObject* holder = MakeObject("Level Manager");
    // The holder is inactive while the component is added, so LockUltimate is already set when the
    // level manager is activated.
    holder->SetActive(false);
    auto* level = holder->AddComponent<LevelManager>();
    level->LockUltimate = true;
    holder->SetActive(true);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));  // a bare stage run
    Step();
    EXPECT_FALSE(names->NameCanvas->enabled());
    level->LockUlti(false);
    Step();
    EXPECT_TRUE(names->NameCanvas->enabled());
}

TEST_F(EnemyNameTest, TheBossNameIsSetAndCleared) {
    names->BossNameText = MakeObject("Boss Name")->AddComponent<eng::Text>();
    names->UpdateBossName("Golem");
    EXPECT_EQ(names->BossNameText->text(), "Golem");
    names->UpdateBossName("");
    EXPECT_EQ(names->BossNameText->text(), "");
}

}  // namespace
}  // namespace game::testing
