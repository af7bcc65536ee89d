/*
 * Takes a breakable prop through its hits, its shake, its break and what follows: despawning a
 * pooled parent, switching itself off, setting off a bomb or taking over the stage's drop table.
 * Props come from two helpers, one under a pooled root and one standing alone, because the break
 * acts on the parent where there is one and on the prop otherwise. Hits are direct calls, and
 * frames are run where a shake has to move or end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/stages/BreakableObject.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ItemDropper.h"
#include "tests/game/stages/StageRunFixture.h"

namespace game::testing {
namespace {

using eng::LogLevel;

class BreakableObjectTest : public StageRunFixture {
protected:
    // A pooled "Box Root" at (2, 0) holding the prop "Box" at (3, 1); the template stays inactive.
    BreakableObject* PropWithParent(bool configure(BreakableObject&) = nullptr) {
        eng::GameObject* root = MakeObject("Box Root");
        root->SetActive(false);
        eng::GameObject* prop = MakeObject("Box");
        prop->transform().SetParent(&root->transform());
        prop->transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
        auto* b = prop->AddComponent<BreakableObject>();
        // The settings go onto the template's prop before the spawn, so the spawned one already
        // carries them.
        if (configure) configure(*b);
        eng::GameObject* spawned = eng::Pool::Spawn(*root, {2.0f, 0.0f, 0.0f});
        return spawned->GetComponentInChildren<BreakableObject>();
    }
    BreakableObject* LoneProp() {
        eng::GameObject* prop = MakeObject("Flower");
        prop->transform().SetPosition({5.0f, 1.0f, 0.0f});
        return prop->AddComponent<BreakableObject>();
    }
};

TEST_F(BreakableObjectTest, TheThirdHitBreaksAndAFourthIsIgnored) {
    BreakableObject* prop = LoneProp();
    // Keeps the prop in place after the break, so that there is still something for the fourth hit
    // to land on.
    prop->DespawnOnBreak = false;
    int breaks = 0;
    auto counter = [&breaks] { ++breaks; };
    prop->OnObjectBreak.AddListener(counter);
    prop->TakeDamage();
    prop->TakeDamage();
    EXPECT_EQ(breaks, 0);
    prop->TakeDamage();
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(prop->DamageTaken(), 3);
    RunFor(1.0f);  // the last shake ends
    EXPECT_FALSE(prop->IsShaking());
    // The fourth hit changes nothing: no event, no count above 3 and no new shake. The wait above
    // matters for the last check, since a shake left from the third hit would look like a new one.
    prop->TakeDamage();
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(prop->DamageTaken(), 3);
    EXPECT_FALSE(prop->IsShaking());
}

TEST_F(BreakableObjectTest, BreakingTakesAwayTheParentOrThePropItself) {
    BreakableObject* child = PropWithParent();
    // Taken before the hits, because the break sends the whole root back to the pool.
    eng::GameObject* root = child->transform().parent() ? &child->transform().parent()->gameObject() : nullptr;
    ASSERT_NE(root, nullptr);
    for (int i = 0; i < 3; ++i) child->TakeDamage();
    EXPECT_FALSE(root->activeSelf());  // despawned with its prop
    EXPECT_TRUE(eng::Pool::IsPooled(root));

    BreakableObject* lone = LoneProp();
    lone->DespawnOnBreak = false;
    lone->DeactivateOnBreak = true;
    for (int i = 0; i < 3; ++i) lone->TakeDamage();
    EXPECT_FALSE(lone->gameObject().activeSelf());
}

TEST_F(BreakableObjectTest, DespawnOnInvisibleWaitsUntilTheCamerasLoseIt) {
    // The helper takes a plain function pointer, so this lambda cannot capture anything. Its bool
    // only fits the parameter type; the helper does not read it.
    BreakableObject* child = PropWithParent([](BreakableObject& b) {
        b.DespawnOnBreak = false;
        b.DespawnOnInvisible = true;
        return true;
    });
    eng::GameObject* root = &child->transform().parent()->gameObject();
    for (int i = 0; i < 3; ++i) child->TakeDamage();
    EXPECT_TRUE(root->activeSelf());  // broken, still on screen
    // Called by hand in place of the engine's notification. DespawnOnBreak is off, so losing sight
    // of the broken prop is what returns the root to the pool.
    child->OnBecameInvisible();
    EXPECT_TRUE(eng::Pool::IsPooled(root));
}

TEST_F(BreakableObjectTest, AHitDuringAShakeRestartsFromTheRestPose) {
    BreakableObject* prop = LoneProp();
    const eng::Vector3 rest = prop->transform().position();
    prop->TakeDamage();
    RunFor(0.1f);
    EXPECT_TRUE(prop->IsShaking());
    EXPECT_NE(prop->transform().position(), rest);
    // The prop is put back before the new shake takes its rest pose, so it ends where it began.
    prop->TakeDamage();
    RunFor(1.0f);
    EXPECT_FALSE(prop->IsShaking());
    EXPECT_EQ(prop->transform().position(), rest);
}

TEST_F(BreakableObjectTest, AShakeThatFadesAtItsEndRefusesAndAZeroFadeGivesNoNaN) {
    BreakableObject* prop = LoneProp();
    prop->DecreasePoint = 0.5f;
    // 0.5 is not below the prop's shake duration, so the hit logs the error and no shake starts.
    prop->TakeDamage();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "decreasePoint must be less than totalShakeDuration...Exiting"));
    EXPECT_FALSE(prop->IsShaking());

    prop->DecreasePoint = 0.0f;
    const eng::Vector3 rest = prop->transform().position();
    prop->TakeDamage();
    RunFor(0.5f);
    const eng::Vector3 p = prop->transform().position();
    // A NaN would differ from the rest pose too; this check tells a division by zero from a prop
    // that merely ended in the wrong place.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_EQ(p, rest);
    EXPECT_FALSE(prop->IsShaking());
}

TEST_F(BreakableObjectTest, AnExplosivePropBlowsUpAtItsParentOrItselfAlone) {
    auto* objects = MakeObject("General Objects")->AddComponent<GeneralObjectManager>();
    objects->BombPrefab = MakeObject("Bomb");
    objects->BombPrefab->SetActive(false);
    BreakableObject* child = PropWithParent([](BreakableObject& b) {
        b.SelfDestruct = true;
        return true;
    });
    for (int i = 0; i < 3; ++i) child->TakeDamage();
    ASSERT_NE(child->LastBomb(), nullptr);
    // The bomb sits at the root's (2, 0), not at the prop's own (3, 1).
    EXPECT_EQ(child->LastBomb()->transform().position(), eng::Vector3(2.0f, 0.0f, 0.0f));

    BreakableObject* lone = LoneProp();
    lone->DespawnOnBreak = false;
    // Sets off the bomb without any hits; with no parent, the prop's own (5, 1) is used.
    lone->Destruct();
    ASSERT_NE(lone->LastBomb(), nullptr);
    EXPECT_EQ(lone->LastBomb()->transform().position(), eng::Vector3(5.0f, 1.0f, 0.0f));
}

TEST_F(BreakableObjectTest, WithoutAnObjectManagerTheExplosionIsSkipped) {
    BreakableObject* lone = LoneProp();
    // This scene places no GeneralObjectManager, so there is no bomb template to spawn from.
    lone->Destruct();
    EXPECT_EQ(lone->LastBomb(), nullptr);
}

TEST_F(BreakableObjectTest, BoxesAndChestsTakeTheStagesTableAndFlowersKeepTheirs) {
    ItemDrop boxRow;
    boxRow.Item.UniqueId = 11;
    ItemDrop chestRow;
    chestRow.Item.UniqueId = 22;
    stage->BoxDropList = {boxRow};
    stage->BoxMoneyDrop = {1, 2};
    stage->ChestDropList = {chestRow};
    stage->ChestMoneyDrop = {5, 9};
    Begin();
    // Drops whatever the start of the run logged, so the warning count at the end covers the props
    // alone.
    log.Clear();
    auto prop = [this](BreakableObject::BreakableType type, bool withDropper) {
        eng::GameObject* o = MakeObject("Prop");
        // Stays inactive until the dropper and the type are in place, because the prop takes over
        // the stage's table when it is activated.
        o->SetActive(false);
        ItemDropper* d = withDropper ? o->AddComponent<ItemDropper>() : nullptr;
        // One default row with item id 0 stands for the prop's own table: a box ends up with 11 in
        // its place, while a flower still shows 0.
        if (d) d->ItemDropList = {ItemDrop{}};
        o->AddComponent<BreakableObject>()->ObjectType = type;
        o->SetActive(true);
        return d;
    };
    ItemDropper* box = prop(BreakableObject::BreakableType::Box, true);
    ASSERT_EQ(box->ItemDropList.size(), 1u);
    EXPECT_EQ(box->ItemDropList[0].Item.UniqueId, 11);
    EXPECT_EQ(box->MoneyDrop, (int2{1, 2}));
    ItemDropper* chest = prop(BreakableObject::BreakableType::Chest, true);
    EXPECT_EQ(chest->ItemDropList[0].Item.UniqueId, 22);
    EXPECT_EQ(chest->MoneyDrop, (int2{5, 9}));
    ItemDropper* flower = prop(BreakableObject::BreakableType::Flower, true);
    EXPECT_EQ(flower->ItemDropList[0].Item.UniqueId, 0);
    // The money range stays unset as well, which leaves it to be filled at the first drop.
    EXPECT_FALSE(flower->MoneyDropHasSet());
    prop(BreakableObject::BreakableType::Box, false);  // no dropper: nothing to fill, no fault
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace game::testing
