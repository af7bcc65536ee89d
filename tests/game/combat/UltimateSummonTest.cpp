/*
 * Tests the summons that three finishers bring in: the shark, the judgement circle and the sword
 * spawner. A helper builds a template in code, puts a finisher beside a filled-in message and
 * calls CallSummon; the tests then examine the object in LastSummon. Timing tests advance in small
 * fixed frames and compare state just before and just after a threshold, while the depth and
 * listing tests call the trigger handlers directly. Hits arrive in one shared list through a
 * recording controller on the target, and status effects go to a log on the target itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/combat/AngelLaw.h"
#include "game/combat/AngelUltimate.h"
#include "game/combat/ErisSword.h"
#include "game/combat/ErisSwordSpawner.h"
#include "game/combat/ErisUltimate.h"
#include "game/combat/GeneralDamageArea.h"
#include "game/combat/IceShark.h"
#include "game/combat/Summon.h"
#include "tests/game/combat/UltimateFixture.h"

namespace game::testing {

// One record per hit a summon lands, with the frame it landed in.
struct Strike {
    std::string victim;
    float skill;
    DamageArea::ForceDirection direction;
    int frame;
};
// The list lives for the whole process, so the fixture constructor empties it before each test,
// and the row-driven tests empty it again for each row.
inline std::vector<Strike>& Strikes() {
    static std::vector<Strike> strikes;
    return strikes;
}

// Sits where a fighter's controller would, so a hit ends up in the shared list under the victim's
// object name; the status passed in is ignored.
class SummonStrikeCounter : public CharacterControllerBase {
public:
    void OnGetDamage(const CharacterStatus&, float skillVal, float, ForceDirection dir) override {
        Strikes().push_back({gameObject().name, skillVal, dir, static_cast<int>(eng::Time::frameCount())});
    }
    static void Reflect(eng::TypeBuilder<SummonStrikeCounter>&) {}
};
ENG_REGISTER(SummonStrikeCounter, CharacterControllerBase)

// Remembers the effects laid on its fighter, in order.
class EffectLog : public StatusEffectEquip {
public:
    std::vector<std::string> applied;
    void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                    int priority) override {
        // With duration -1, nonLifespan false, the icon on and priority 0, the text after the type
        // number is " -1 icon p0". The duration is cut to a whole number, so 1.9 would be logged
        // as 1.
        applied.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(duration)) +
                          (nonLifespan ? " forever" : "") + (showIcon ? " icon" : "") + " p" + std::to_string(priority));
    }
    static void Reflect(eng::TypeBuilder<EffectLog>&) {}
};
ENG_REGISTER(EffectLog, StatusEffectEquip)

namespace {

// 1/8 is exact in binary floating point, so summed frame times hit 2, 3 or 5 seconds exactly and a
// threshold is crossed in a predictable frame: 2 s is frame 16.
constexpr float kDt = 0.125f;
constexpr int kEnemyLayer = 9;

class UltimateSummonTest : public UltimateFixture {
protected:
    UltimateSummonTest() {
        Strikes().clear();
        knight = MakeFighter(CharacterTypes::Player, {}, "Knight");
    }

    // A fighter on the enemy layer whose root stands at (x, y), with a trigger body.
    eng::Collider2D* MakeTarget(const std::string& name, float x, float y, bool controller = true,
                                bool holder = false) {
        eng::GameObject* root = MakeObject(name + " Root");
        root->transform().SetPosition({x, y, 0});
        eng::GameObject* body = Child(*root, name);
        // The body stays inactive while it is put together and is switched on at the end, so it
        // becomes active with its layer, components and trigger box already in place.
        body->SetActive(false);
        body->layer = kEnemyLayer;
        if (controller) {
            body->AddComponent<Character>()->CharacterType = CharacterTypes::Enemy;
            body->AddComponent<SummonStrikeCounter>();
        }
        if (holder) body->AddComponent<EffectLog>();
        auto* box = body->AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        body->SetActive(true);
        return box;
    }

    // The object a finisher sits on, with a message as the ultimate ability leaves it.
    template <class T>
    T* MakeFinisher(Character* owner) {
        eng::GameObject* holder = MakeObject("Ultimate");
        auto* message = holder->AddComponent<UltimateMessage>();
        // The message is filled in before a test calls CallSummon, because the summon takes its
        // owner, skill value and layer mask from it.
        message->Owner = owner;
        message->SkillValue = 2.0f;
        message->TargetLayer = 1 << kEnemyLayer;
        return holder->AddComponent<T>();
    }

    // Root, the shark's parent, the shark; the circle and the spark beside them.
    std::unique_ptr<eng::GameObject> SharkTemplate() {
        auto root = std::make_unique<eng::GameObject>("Ice Shark Summon");
        eng::GameObject* parent = Child(*root, "Shark Parent");
        eng::GameObject* sharkObject = Child(*parent, "Shark");
        sharkObject->AddComponent<eng::SpriteRenderer>();
        sharkObject->AddComponent<eng::Animator>();
        sharkObject->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        eng::GameObject* circle = Child(*root, "Magic Circle");
        circle->AddComponent<eng::SpriteRenderer>();
        eng::GameObject* spark = Child(*root, "Ice Spark");
        Child(*spark, "Spark Area")->AddComponent<GeneralDamageArea>();
        // The shark is added once the circle and the spark exist, since it is given pointers to
        // both; the tests read the same fields on the summoned object.
        auto* shark = sharkObject->AddComponent<IceShark>();
        shark->MagicCircle = circle;
        shark->IceSpark = spark;
        return root;
    }
    IceShark* SummonShark(Character* owner) {
        // The template is kept in a member because the finisher is only given its address; a local
        // would be gone when this returns.
        sharkTemplate = SharkTemplate();
        auto* summon = MakeFinisher<Summon>(owner);
        summon->SummonPrefab = sharkTemplate.get();
        summon->CallSummon();
        return summon->LastSummon() ? summon->LastSummon()->GetComponentInChildren<IceShark>(true) : nullptr;
    }

    std::unique_ptr<eng::GameObject> CircleTemplate(std::vector<StatusEffectType> effects = {}) {
        auto root = std::make_unique<eng::GameObject>("Angel Law Summon");
        eng::GameObject* circle = Child(*root, "Judgement Circle");
        circle->AddComponent<eng::SpriteRenderer>();
        circle->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        circle->AddComponent<AngelLaw>()->StatusEffectList = std::move(effects);
        return root;
    }
    AngelLaw* SummonCircle(Character* owner, std::vector<StatusEffectType> effects = {}) {
        circleTemplate = CircleTemplate(std::move(effects));
        auto* angel = MakeFinisher<AngelUltimate>(owner);
        angel->AngelLawPrefab = circleTemplate.get();
        angel->CallSummon();
        angelFinisher = angel;
        return angel->LastSummon() ? angel->LastSummon()->GetComponentInChildren<AngelLaw>(true) : nullptr;
    }

    std::unique_ptr<eng::GameObject> SpawnerTemplate() {
        // The sword template is a second object beside the returned root, and the spawner points
        // at it, so both must stay alive while swords are spawned.
        swordTemplate = std::make_unique<eng::GameObject>("Eris Sword");
        swordTemplate->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        // A long life keeps swords from expiring during a test; the longest sword run here is
        // under five seconds.
        swordTemplate->AddComponent<ErisSword>()->Lifespan = 100.0f;
        auto root = std::make_unique<eng::GameObject>("Sword Summon");
        eng::GameObject* circle = Child(*root, "Sword Circle");
        circle->AddComponent<eng::SpriteRenderer>();
        circle->AddComponent<eng::BoxCollider2D>()->isTrigger = true;
        auto* spawner = circle->AddComponent<ErisSwordSpawner>();
        spawner->SwordPrefab = swordTemplate.get();
        return root;
    }
    ErisSwordSpawner* SummonSwords(Character* owner, eng::Vector3 relative = {0, 0, 0}) {
        spawnerTemplate = SpawnerTemplate();
        auto* eris = MakeFinisher<ErisUltimate>(owner);
        eris->SwordSummonPrefab = spawnerTemplate.get();
        eris->RelativePosToOwner = relative;
        eris->CallSummon();
        erisFinisher = eris;
        return eris->LastSummon() ? eris->LastSummon()->GetComponentInChildren<ErisSwordSpawner>(true) : nullptr;
    }
    static int ActiveSwords() { return static_cast<int>(eng::FindObjectsOfType<ErisSword>().size()); }

    Fighter knight;
    std::unique_ptr<eng::GameObject> sharkTemplate;
    std::unique_ptr<eng::GameObject> circleTemplate;
    std::unique_ptr<eng::GameObject> spawnerTemplate;
    std::unique_ptr<eng::GameObject> swordTemplate;
    AngelUltimate* angelFinisher = nullptr;
    ErisUltimate* erisFinisher = nullptr;
};

// Walks one summon through its whole life: following, burst at 2 s, spark at 3 s, gone at 5 s.
// Each threshold is checked one frame early and again on time, so a shift of a single frame fails.
TEST_F(UltimateSummonTest, TheSharkFollowsBurstsSparksAndLeavesOnItsDefaults) {
    IceShark* shark = SummonShark(knight.character);
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->Target(), &knight.body->transform());
    EXPECT_FLOAT_EQ(shark->SkillValue, 2.0f);  // the message's
    EXPECT_EQ(shark->TargetLayer, 1 << kEnemyLayer);
    EXPECT_EQ(shark->OwnerStatus, knight.character->CurrentCharacterStatus);
    EXPECT_EQ(shark->ForceDirection, DamageArea::ForceDirection::Right);
    auto* spark = shark->IceSpark->GetComponentInChildren<GeneralDamageArea>(true);
    EXPECT_EQ(spark->TargetLayer, 1 << kEnemyLayer);
    EXPECT_FLOAT_EQ(spark->SkillValue, 2.0f);
    eng::GameObject* root = shark->transform().root()->gameObject().IsAlive() ? &shark->transform().root()->gameObject()
                                                                                : nullptr;
    ASSERT_NE(root, nullptr);

    // The circle eases toward the knight: half the gap per second.
    knight.root->transform().SetPosition({4, 0, 0});
    Step(kDt);
    // The gap is 4, so one frame covers 4 * 0.5 * 0.125 = 0.25.
    EXPECT_FLOAT_EQ(shark->MagicCircle->transform().position().x, 0.25f);
    RunFor(1.75f, kDt);  // t = 1.875
    EXPECT_FALSE(shark->Attacking());
    EXPECT_FALSE(shark->DamageBox()->enabled());
    Step(kDt);  // t = 2
    EXPECT_TRUE(shark->Attacking());
    EXPECT_TRUE(shark->DamageBox()->enabled());
    RunFor(0.875f, kDt);  // t = 2.875
    EXPECT_FALSE(shark->IceSpark->activeSelf());
    Step(kDt);  // t = 3
    EXPECT_TRUE(shark->IceSpark->activeSelf());
    RunFor(1.875f, kDt);  // t = 4.875
    EXPECT_TRUE(root->activeSelf());
    Step(kDt);  // t = 5
    EXPECT_FALSE(root->activeSelf());
    // The summon is returned to the pool instead of being destroyed, so its pointers remain usable
    // for the checks below.
    EXPECT_TRUE(eng::Pool::IsPooled(root));
    // Back in the pool, ready for the next use.
    EXPECT_FALSE(shark->DamageBox()->enabled());
    EXPECT_FALSE(shark->MagicCircle->activeSelf());
}

TEST_F(UltimateSummonTest, AFighterInTheSharksBoxIsStruckEveryHalfSecond) {
    MakeTarget("Slime", 0, 0);
    IceShark* shark = SummonShark(knight.character);
    ASSERT_NE(shark, nullptr);
    RunFor(5.0f, kDt);
    // Burst at 2 s (frame 16 of 1/8 s), the first touch in the next frame's physics, then
    // re-armed 0.5 s (4 frames) after each hit and touched in that frame's successor, until
    // the summon leaves at 5 s (frame 40).
    ASSERT_EQ(Strikes().size(), 6u);
    const int first = Strikes()[0].frame;
    // With the first hit in frame 17 the others fall in 21, 25, 29, 33 and 37; a seventh would be
    // due in frame 41, after the summon has left in frame 40.
    for (size_t i = 0; i < Strikes().size(); ++i) EXPECT_EQ(Strikes()[i].frame - first, 4 * static_cast<int>(i));
    EXPECT_FLOAT_EQ(Strikes()[0].skill, 2.0f);
    EXPECT_EQ(Strikes()[0].direction, DamageArea::ForceDirection::Right);
}

TEST_F(UltimateSummonTest, ALeftFacingOwnerMirrorsTheShark) {
    // Facing is set before the summon and no frame is run afterwards, so the direction must
    // already be decided when CallSummon returns.
    knight.character->SetCurrentFacing(CharacterFacing::Left);
    IceShark* shark = SummonShark(knight.character);
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->ForceDirection, DamageArea::ForceDirection::Left);
    EXPECT_TRUE(shark->GetComponent<eng::SpriteRenderer>()->flipX);
}

// Enter compares the depth of the striker's parent, stay that of the striker itself.
struct DepthRow {
    const char* name;
    float parentY;
    float ownLocalY;
    float rootY;
    size_t strikesOnEnter;
    // A running total, not an extra count: 1 after a strike on enter means that stay added none.
    size_t strikesOnStay;
    size_t candidatesAfter;
};
// A striker counts as behind when its y is greater than the y of the target's root, and equal
// heights count as not behind. The root is at 0.5 throughout. In the second row the striker itself
// ends at 1 - 1 = 0, in front, but its parent at 1 is still behind, so there is no strike and one
// candidate remains.
const DepthRow kDepthRows[] = {
    {"parent and striker behind", 1, 0, 0.5f, 0, 0, 1},
    {"parent behind, striker not", 1, -1, 0.5f, 0, 0, 1},  // enter lists it again, stay drops one
    {"parent in front", 0, 1, 0.5f, 1, 1, 0},
    {"level with the root", 0.5f, 0, 0.5f, 1, 1, 0},
};

TEST_F(UltimateSummonTest, TheSharksDepthCandidates) {
    for (const DepthRow& row : kDepthRows) {
        SCOPED_TRACE(row.name);
        Strikes().clear();
        IceShark* shark = SummonShark(knight.character);
        ASSERT_NE(shark, nullptr);
        eng::Collider2D* target = MakeTarget("Slime", 0, row.rootY);
        // The handlers are called by hand with no frame run in between, so the heights set here
        // are exactly those compared.
        shark->transform().parent()->SetPosition({0, row.parentY, 0});
        shark->transform().SetLocalPosition({0, row.ownLocalY, 0});
        shark->OnTriggerEnter2D(*target);
        EXPECT_EQ(Strikes().size(), row.strikesOnEnter);
        shark->OnTriggerStay2D(*target);
        EXPECT_EQ(Strikes().size(), row.strikesOnStay);
        EXPECT_EQ(shark->Candidates().size(), row.candidatesAfter);
        shark->OnTriggerExit2D(*target);
        EXPECT_TRUE(shark->Candidates().empty());
    }
}

TEST_F(UltimateSummonTest, TheCirclesDepthCandidates) {
    for (const DepthRow& row : kDepthRows) {
        SCOPED_TRACE(row.name);
        Strikes().clear();
        AngelLaw* circle = SummonCircle(knight.character);
        ASSERT_NE(circle, nullptr);
        eng::Collider2D* target = MakeTarget("Slime", 0, row.rootY);
        circle->transform().parent()->SetPosition({0, row.parentY, 0});
        circle->transform().SetLocalPosition({0, row.ownLocalY, 0});
        circle->OnTriggerEnter2D(*target);
        EXPECT_EQ(Strikes().size(), row.strikesOnEnter);
        circle->OnTriggerStay2D(*target);
        EXPECT_EQ(Strikes().size(), row.strikesOnStay);
        EXPECT_EQ(circle->Candidates().size(), row.candidatesAfter);
    }
}

TEST_F(UltimateSummonTest, AFighterBehindTheSharkIsStruckOnceItIsNoLongerBehind) {
    IceShark* shark = SummonShark(knight.character);
    ASSERT_NE(shark, nullptr);
    eng::Collider2D* target = MakeTarget("Slime", 0, 0.5f);
    // Parent and striker are both at 1, above the root's 0.5, so enter only lists the fighter and
    // the first stay does not strike.
    shark->transform().parent()->SetPosition({0, 1, 0});
    shark->OnTriggerEnter2D(*target);
    shark->OnTriggerStay2D(*target);
    EXPECT_TRUE(Strikes().empty());
    // Raising the root to 1.5 puts the striker, still at 1, in front; the next stay strikes and
    // takes the fighter off the list.
    target->transform().parent()->SetPosition({0, 1.5f, 0});
    shark->OnTriggerStay2D(*target);
    EXPECT_EQ(Strikes().size(), 1u);
    EXPECT_TRUE(shark->Candidates().empty());
}

TEST_F(UltimateSummonTest, SomethingWithoutAControllerLeavesTheSummonsArmed) {
    IceShark* shark = SummonShark(knight.character);
    AngelLaw* circle = SummonCircle(knight.character);
    ASSERT_NE(shark, nullptr);
    ASSERT_NE(circle, nullptr);
    // The rock stands at y 5, so depth cannot be why it is spared; it carries an effect log to
    // show that no effects reach it either.
    eng::Collider2D* rock = MakeTarget("Rock", 0, 5, false, true);
    // The boxes are enabled by hand so that the checks below mean something: a box that stays on
    // shows that the rock did not use up a strike.
    shark->DamageBox()->SetEnabled(true);
    circle->DamageBox()->SetEnabled(true);
    shark->OnTriggerEnter2D(*rock);
    circle->OnTriggerEnter2D(*rock);
    EXPECT_TRUE(shark->DamageBox()->enabled());
    EXPECT_TRUE(circle->DamageBox()->enabled());
    EXPECT_TRUE(rock->GetComponent<EffectLog>()->applied.empty());
    EXPECT_TRUE(Strikes().empty());
}

TEST_F(UltimateSummonTest, TheJudgementLaysItsEffectsInOrderOnEveryStrike) {
    AngelLaw* circle = SummonCircle(knight.character, {StatusEffectType::Poison, StatusEffectType::Slow});
    ASSERT_NE(circle, nullptr);
    // Both fighters stand in front of the circle at y 0 and are struck on enter. The second has no
    // effect log, so the hit must not depend on one.
    eng::Collider2D* held = MakeTarget("Held", 0, 5, true, true);
    eng::Collider2D* bare = MakeTarget("Bare", 0, 5, true, false);
    circle->OnTriggerEnter2D(*held);
    circle->OnTriggerEnter2D(*bare);
    ASSERT_EQ(Strikes().size(), 2u);
    EXPECT_EQ(Strikes()[0].direction, DamageArea::ForceDirection::SameAsCharacterFacing);
    const std::string poison = std::to_string(static_cast<int>(StatusEffectType::Poison));
    const std::string slow = std::to_string(static_cast<int>(StatusEffectType::Slow));
    EXPECT_EQ(held->GetComponent<EffectLog>()->applied,
              (std::vector<std::string>{poison + " -1 icon p0", slow + " -1 icon p0"}));
}

TEST_F(UltimateSummonTest, TheCircleFollowsThenJudgesAndLeaves) {
    AngelLaw* circle = SummonCircle(knight.character);
    ASSERT_NE(circle, nullptr);
    eng::GameObject* root = &circle->transform().parent()->gameObject();
    EXPECT_EQ(root->transform().position(), eng::Vector3(0, 0, 0));
    knight.root->transform().SetPosition({4, 0, 0});
    Step(kDt);
    EXPECT_FLOAT_EQ(root->transform().position().x, 0.25f);
    // One step plus these fifteen frames makes frame 16, and the box is still off because arming
    // waits for DamageInterval.
    RunFor(1.875f, kDt);  // t = 2: judgement begins
    EXPECT_FALSE(circle->DamageBox()->enabled());
    RunFor(0.5f, kDt);  // re-armed after DamageInterval
    EXPECT_TRUE(circle->DamageBox()->enabled());
    // The frame that reaches the delay already judges: 3 s of judgement end at 4.875 s.
    RunFor(2.25f, kDt);  // t = 4.75
    EXPECT_TRUE(root->activeSelf());
    // Judgement covers frames 16 to 39, that is 24 frames of 0.125 s = 3 s, and frame 39 is t =
    // 4.875.
    Step(kDt);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(UltimateSummonTest, WithoutAKnightTheCircleWaits) {
    eng::Destroy(&knight.root->transform().gameObject());
    // A frame runs after each Destroy, so the old object is gone before its replacement is made.
    Step(kDt);
    Fighter boss = MakeFighter(CharacterTypes::Boss, {}, "Boss");
    registry = nullptr;
    // A fresh registry knows no knight.
    eng::Destroy(&CharacterManager::TryGetInstance()->gameObject());
    Step(kDt);
    MakeObject("Characters")->AddComponent<CharacterManager>();
    AngelLaw* circle = SummonCircle(boss.character);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Target(), nullptr);
    eng::GameObject* root = &circle->transform().parent()->gameObject();
    root->transform().SetPosition({3, 3, 0});
    // Ten seconds is more than twice the time in which a circle with a knight has come and gone,
    // so one that did not wait would have left by now.
    RunFor(10.0f, kDt);
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(root->transform().position(), eng::Vector3(3, 3, 0));
}

TEST_F(UltimateSummonTest, TheOwnersPermitSwitchOfTheFinishers) {
    const int layer = knight.body->layer;
    auto* early = MakeFinisher<AngelUltimate>(knight.character);
    early->ChangeControlPermit(false);  // no owner before the first summon
    EXPECT_TRUE(knight.controller->ControlPermited);

    SummonCircle(knight.character);
    // Withdrawing the permit does three things: it clears ControlPermited, sets Invincible and
    // moves the body to layer 23. Granting it again must undo all three, including the return to
    // the earlier layer.
    angelFinisher->ChangeControlPermit(false);
    EXPECT_FALSE(knight.controller->ControlPermited);
    EXPECT_TRUE(knight.controller->Invincible);
    EXPECT_EQ(knight.body->layer, 23);
    angelFinisher->ChangeControlPermit(true);
    EXPECT_TRUE(knight.controller->ControlPermited);
    EXPECT_FALSE(knight.controller->Invincible);
    EXPECT_EQ(knight.body->layer, layer);

    SummonSwords(knight.character);
    erisFinisher->ChangeControlPermit(false);
    EXPECT_EQ(knight.body->layer, 23);
    erisFinisher->ChangeControlPermit(true);
    EXPECT_EQ(knight.body->layer, layer);
}

TEST_F(UltimateSummonTest, TheSwordCircleGoesToTheOwnersFacingSide) {
    knight.root->transform().SetPosition({1, 2, 0});
    knight.character->SetCurrentFacing(CharacterFacing::Left);
    ErisSwordSpawner* spawner = SummonSwords(knight.character, {3, 0, 0});
    ASSERT_NE(spawner, nullptr);
    // Facing left turns the offset of 3 into -3: 1 - 3 = -2, and y stays at 2.
    EXPECT_EQ(spawner->transform().parent()->position(), eng::Vector3(-2, 2, 0));
    EXPECT_FLOAT_EQ(spawner->SkillValue, 2.0f);
    EXPECT_EQ(spawner->OwnerStatus, knight.character->CurrentCharacterStatus);
}

TEST_F(UltimateSummonTest, SwordsComeOneBatchPerIntervalInsideHalfTheArea) {
    // The template is built here instead of through SummonSwords, because its values have to be
    // changed before CallSummon uses it.
    spawnerTemplate = SpawnerTemplate();
    swordTemplate->GetComponent<ErisSword>()->MoveSpeed = 0.0f;  // they stay where they start
    auto* spawnerTemplateComponent = spawnerTemplate->GetComponentInChildren<ErisSwordSpawner>(true);
    spawnerTemplateComponent->SpawnInterval = 0.25f;
    // The centre of (50, 50) must play no part: swords appear around the owner at (1, 2). Size 10
    // by 4 halved is 5 by 2, which allows 2.5 to either side and 1 up or down.
    spawnerTemplateComponent->SpawnArea = eng::Bounds(eng::Vector3(50, 50, 0), eng::Vector3(10, 4, 0));
    auto* eris = MakeFinisher<ErisUltimate>(knight.character);
    eris->SwordSummonPrefab = spawnerTemplate.get();
    knight.root->transform().SetPosition({1, 2, 0});
    eris->CallSummon();
    eng::GameObject* root = eris->LastSummon();
    ASSERT_NE(root, nullptr);
    RunFor(2.0f, kDt);  // the delay
    EXPECT_EQ(ActiveSwords(), 0);
    // From 2 s on the spawn timer reaches 0.25 every second frame (batches in frames 17 to
    // 31); the life timer reaches 2 s in frame 31 (t = 3.875), which starts the fade.
    RunFor(2.0f, kDt);
    // Frames 17, 19 and so on to 31 make 8 batches of 5 swords, 40 in all, and the long Lifespan
    // means that none has expired.
    EXPECT_EQ(ActiveSwords(), 8 * 5);
    for (ErisSword* sword : eng::FindObjectsOfType<ErisSword>()) {
        const eng::Vector3 p = sword->transform().position();
        EXPECT_LE(std::fabs(p.x - 1.0f), 2.5f);
        EXPECT_LE(std::fabs(p.y - 2.0f), 1.0f);
    }
    RunFor(0.125f, kDt);  // t = 4.125: fading out for 0.25 s
    EXPECT_TRUE(root->activeSelf());
    Step(kDt);
    EXPECT_FALSE(root->activeSelf());
    // The circle's departure does not take its swords along.
    EXPECT_EQ(ActiveSwords(), 8 * 5);
}

TEST_F(UltimateSummonTest, TheCircleListsOnlyFightersItIsNotBehind) {
    ErisSwordSpawner* spawner = SummonSwords(knight.character);
    ASSERT_NE(spawner, nullptr);
    // With the circle at y 1, Front at 1.5 is listed and Back at 0.5 is not.
    spawner->transform().parent()->SetPosition({0, 1, 0});
    eng::Collider2D* front = MakeTarget("Front", 0, 1.5f);
    eng::Collider2D* back = MakeTarget("Back", 0, 0.5f);
    spawner->OnTriggerEnter2D(*front);
    spawner->OnTriggerEnter2D(*back);
    ASSERT_EQ(spawner->HitCandidateList.size(), 1u);
    EXPECT_EQ(spawner->HitCandidateList[0].get(), front);

    // The two swap sides of the circle, so stay has to add one and remove the other; enter alone
    // would leave a stale list.
    back->transform().parent()->SetPosition({0, 2, 0});
    front->transform().parent()->SetPosition({0, 0, 0});
    spawner->OnTriggerStay2D(*back);
    spawner->OnTriggerStay2D(*front);
    ASSERT_EQ(spawner->HitCandidateList.size(), 1u);
    EXPECT_EQ(spawner->HitCandidateList[0].get(), back);
    spawner->OnTriggerExit2D(*back);
    EXPECT_TRUE(spawner->HitCandidateList.empty());

    spawner->OnTriggerEnter2D(*front);  // at y 0, behind the circle
    front->transform().parent()->SetPosition({0, 3, 0});
    spawner->OnTriggerEnter2D(*front);
    EXPECT_EQ(spawner->HitCandidateList.size(), 1u);
    spawner->gameObject().SetActive(false);
    spawner->gameObject().SetActive(true);
    EXPECT_TRUE(spawner->HitCandidateList.empty());  // a new use starts with nobody listed
}

TEST_F(UltimateSummonTest, ASwordStrikesEveryListedFighterItPasses) {
    ErisSwordSpawner* spawner = SummonSwords(knight.character);
    ASSERT_NE(spawner, nullptr);
    eng::Collider2D* a = MakeTarget("A", 0, 5);
    eng::Collider2D* b = MakeTarget("B", 0, 5);
    eng::Collider2D* outside = MakeTarget("Outside", 0, 5);
    eng::Collider2D* rock = MakeTarget("Rock", 0, 5, false);
    // The list is filled by hand so that the sword is tested apart from the depth rule. Outside is
    // left off it, and Rock is on it but has no controller, so both must be passed over.
    spawner->HitCandidateList = {a, b, rock};
    auto* sword = eng::Pool::Spawn(*swordTemplate->GetComponent<ErisSword>(), eng::Vector3(0, 0, 0));
    ASSERT_NE(sword, nullptr);
    sword->OnTriggerEnter2D(*a);  // no spawner yet
    EXPECT_TRUE(Strikes().empty());
    // The skill value 3 differs from the message's 2, so the later check shows that the sword uses
    // what Initialize gave it.
    sword->Initialize(spawner, knight.character->CurrentCharacterStatus, 3.0f);
    for (eng::Collider2D* c : {a, b, outside, rock}) sword->OnTriggerEnter2D(*c);
    ASSERT_EQ(Strikes().size(), 2u);
    EXPECT_EQ(Strikes()[0].victim, "A");
    EXPECT_EQ(Strikes()[1].victim, "B");
    EXPECT_FLOAT_EQ(Strikes()[1].skill, 3.0f);
    EXPECT_EQ(Strikes()[1].direction, DamageArea::ForceDirection::SameAsCharacterFacing);
}

TEST_F(UltimateSummonTest, ASwordFliesTheSameAtAnyFrameRateAndHoldsWhilePaused) {
    swordTemplate = std::make_unique<eng::GameObject>("Eris Sword");
    swordTemplate->transform().SetRotation(eng::Quaternion::Euler(0, 0, 90));  // up is -x
    swordTemplate->AddComponent<ErisSword>()->Lifespan = 100.0f;
    auto* fast = eng::Pool::Spawn(*swordTemplate->GetComponent<ErisSword>(), eng::Vector3(0, 0, 0),
                                  swordTemplate->transform().rotation());
    // At 60 units a second, four frames of 0.125 s move the sword 7.5 each, 30 in all.
    RunFor(0.5f, kDt);  // 0.5 s at 8 frames a second: 30 steps of 1 at 60 frames a second
    EXPECT_NEAR(fast->transform().position().x, -30.0f, 1e-3f);
    EXPECT_NEAR(fast->transform().position().y, 0.0f, 1e-3f);
    auto* slow = eng::Pool::Spawn(*swordTemplate->GetComponent<ErisSword>(), eng::Vector3(0, 0, 0),
                                  swordTemplate->transform().rotation());
    // 32 frames of 1/64 s move it 0.9375 each, the same 30; a fixed step of 1 per frame would give
    // 32.
    RunFor(0.5f, 1.0f / 64.0f);
    EXPECT_NEAR(slow->transform().position().x, -30.0f, 1e-3f);
    eng::Time::SetTimeScale(0.0f);
    const eng::Vector3 held = slow->transform().position();
    RunFor(0.5f, kDt);
    EXPECT_EQ(slow->transform().position(), held);
    // The time scale is global, so it is put back for whatever runs next.
    eng::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace game::testing
