/*
 * Turns a drop table into pickables in the field, money in the run's takings and, on request,
 * health orbs. A single roll is compared with each row that fits the current stage, zone and time
 * of day, and rows that pass may report quest progress and spawn an item. Money follows, from a
 * range that is fixed on first use, and the orbs come last with a roll of their own. Missing
 * managers or templates skip just the part that needs them.
 */
#include "game/stages/ItemDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/CollectibleType.h"
#include "game/core/EntityDatabase.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/InclusiveDraw.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"
#include "game/stages/PickableItem.h"
#include "game/stages/PickableOrb.h"
#include "game/stages/StageReference.h"
#include "game/story/QuestManager.h"

namespace game {

namespace {

struct FlingRange {
    float xMin = 0.0f, xMax = 0.0f, yMin = 0.0f, yMax = 0.0f;
};

// Gives the x and y limits of the throw for a direction. None, and a value outside the enum, fall
// through to all zeros, which means no throw on either axis.
FlingRange FlingFor(ItemDropper::DropDirection direction, bool shortDrop) {
    using D = ItemDropper::DropDirection;
    switch (direction) {
        case D::Right: return {1.5f, 2.0f, 0.0f, 0.0f};
        case D::Left: return {-2.0f, -1.5f, 0.0f, 0.0f};
        case D::Top: return {0.0f, 0.0f, 1.5f, 2.0f};
        case D::Bottom: return shortDrop ? FlingRange{0.0f, 0.0f, -1.0f, -1.0f} : FlingRange{0.0f, 0.0f, -2.0f, -1.5f};
        case D::Random: return {-1.5f, 1.5f, -1.5f, 1.5f};
        case D::None: break;
    }
    return {};
}

// A row whose requirement is left at 0..0 fits only id 0, which is also the id DropItem uses when
// there is no stage.
bool InRange(int value, int2 range) { return range.From <= value && value <= range.To; }

}  // namespace

void ItemDropper::SetDrop(const std::vector<ItemDrop>& itemListToSet, int2 moneyDrop) {
    ItemDropList = itemListToSet;
    MoneyDrop = moneyDrop;
    // Marks the range as decided, so DropMoneyRoll does not replace it with the stage's own range.
    _moneyDropHasSet = true;
}

void ItemDropper::DropItem(bool dropHP) {
    // Rolled once for the whole table, not per row, so the results are linked: a roll of 40 passes
    // the rows with chance 50 and 100 together and fails one with 30.
    const int roll = eng::Random::Range(1, 100);
    LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    const int stageId = stage ? stage->StageId : 0;
    const int zoneId = stage ? stage->ZoneId : 0;
    const FlingRange fling = FlingFor(ItemDropDirection, ShortDropDistance);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();

    for (const ItemDrop& row : ItemDropList) {
        if (!InRange(stageId, row.StageIdRequirement) || !InRange(zoneId, row.ZoneIdRequirement)) continue;
        if (row.NightOnly && !StageReference::Night) continue;
        const bool known = database && database->HasItemData(row.Item.UniqueId);
        int chance = row.Probability;
        if (known && database->GetItemType(row.Item.UniqueId) == CollectibleType::Material) {
            // Materials become likelier deeper into the game. In stage 5 of zone 2, a row that
            // starts at stage 3 gains 5 + 12 - 3 = 14 points.
            chance += stageId + 6 * zoneId - row.StageIdRequirement.From;
        }
        if (chance < roll) continue;
        // Reported before the item itself is checked, so a row can advance a quest even when its
        // item is unknown or is not placed in the field.
        if (!row.QuestObjectiveId.empty()) {
            if (QuestManager* quests = QuestManager::TryGetInstance()) quests->UpdateQuest(row.QuestObjectiveId, 1);
        }
        if (!known || !row.DropPhysical || !objects) continue;
        const eng::Ref<eng::GameObject>& pickTemplate = DropFlower ? objects->PickableFlowerDrop : objects->PickableDropItem;
        if (!pickTemplate) continue;
        eng::GameObject* spawned = eng::Pool::Spawn(*pickTemplate, transform().position() + SpawnRelativePos);
        PickableItem* pickable = spawned ? spawned->GetComponent<PickableItem>() : nullptr;
        if (!pickable) continue;
        _tempPickable = pickable;
        pickable->SetDirection(fling.xMin, fling.xMax, fling.yMin, fling.yMax);
        pickable->SetItem(row.Item, row.RandomLevel, row.RandomVariantId, row.IdRange, row.RandomAmount,
                          row.AmountRange);
    }

    DropMoneyRoll();
    if (dropHP) DropHealthOrbs();
}

// The first call settles the range, even when DropMoney is off: unless SetDrop ran before, a
// stage's range overwrites whatever MoneyDrop held. Later calls keep it and draw a new amount from
// it.
void ItemDropper::DropMoneyRoll() {
    LevelManager* level = LevelManager::TryGetInstance();
    if (!_moneyDropHasSet) {
        // Without a stage run the unset range stays 0..0.
        if (level && level->Stage) MoneyDrop = level->Stage->MoneyDropRange;
        _moneyDropHasSet = true;
    }
    ItemCollector* collector = ItemCollector::TryGetInstance();
    if (!collector || !DropMoney) return;
    const int amount = InclusiveDraw::Range(MoneyDrop.From, MoneyDrop.To);
    collector->CollectedMoney += ConsumableManager::MoneyDropAmount(amount, level && level->DoubleGold);
}

void ItemDropper::DropHealthOrbs() {
    // With HPDropProb at 10, rolls of 1 to 10 go on and higher ones leave nothing.
    if (eng::Random::Range(1, 100) > HPDropProb) return;
    const int count = HPDropAmount == 1 ? 1 : eng::Random::Range(1, HPDropAmount);
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->PickableHPDrop) return;
    eng::Transform* parent = transform().parent();
    // Orbs start from the parent's position when there is one, since the dropper may sit on a
    // child object. SpawnRelativePos is not applied to them.
    const eng::Vector3 at = parent ? parent->position() : transform().position();
    for (int i = 0; i < count; ++i) {
        eng::GameObject* orb = eng::Pool::Spawn(*objects->PickableHPDrop, at, eng::Quaternion::identity());
        if (PickableOrb* pickable = orb ? orb->GetComponent<PickableOrb>() : nullptr) {
            pickable->SetDirection(-0.7f, 0.7f, -0.7f, 0.7f);
        }
    }
}

void ItemDropper::Reflect(eng::TypeBuilder<ItemDropper>& t) {
    t.Field("ItemDropList", &ItemDropper::ItemDropList)
        .Field("ItemDropDirection", &ItemDropper::ItemDropDirection)
        .Field("SpawnRelativePos", &ItemDropper::SpawnRelativePos)
        .Field("ShortDropDistance", &ItemDropper::ShortDropDistance)
        .Field("DropFlower", &ItemDropper::DropFlower)
        .Field("DropMoney", &ItemDropper::DropMoney)
        .Field("MoneyDrop", &ItemDropper::MoneyDrop)
        .Field("HPDropAmount", &ItemDropper::HPDropAmount)
        .Field("HPDropProb", &ItemDropper::HPDropProb)
        .Method("DropItem", &ItemDropper::DropItem);
}

ENG_REGISTER(ItemDropper, eng::Behaviour)

}  // namespace game
