/*
 * Carries an item pack from its drop to its collection. SetItem stores the pack and the rules for
 * randomising it, SetDirection launches the flight, and Update steps that flight each frame. A
 * touch by an object tagged "Player" then settles the final level, id and amount, passes them to
 * the collector and returns this object to the pool.
 */
#include "game/stages/PickableItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/core/EntityDatabase.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/InclusiveDraw.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"

namespace game {

// Overwrites every rule, so a reused object keeps nothing from its last drop. A range counts only
// when its flag is set.
void PickableItem::SetItem(const ItemPack& pack, bool randomLevel, bool randomId, int2 idRange, bool randomAmount,
                           int2 amountRange) {
    Pack = pack;
    _randomLevel = randomLevel;
    _randomizeId = randomId;
    _idRandomBetween = idRange;
    _randomAmount = randomAmount;
    _amountRange = amountRange;
}

void PickableItem::SetDirection(float xVelMin, float xVelMax, float yVelMin, float yVelMax) {
    _flight.Launch(gameObject().GetComponent<eng::Rigidbody2D>(), xVelMin, xVelMax, yVelMin, yVelMax);
}

void PickableItem::Update() {
    // Runs on after the item has come to rest, which keeps it inside the area if something pushes
    // it.
    _flight.Step(transform(), gameObject().GetComponent<eng::Rigidbody2D>(), eng::Time::deltaTime());
}

void PickableItem::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::GameObject& picker = other.gameObject();
    if (!picker.CompareTag("Player")) return;
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    // An unknown item stops here, before any sound or draw, and stays in the field.
    if (!database || !database->HasItemData(Pack.UniqueId)) {
        eng::Log::Warning("Pickable not found in database");
        return;
    }
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) {
        sounds->PlaySound("Pick Up Drops", false, &transform());
    }
    // The sparkle sits on a fighter; anything else tagged "Player" just collects.
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (objects && picker.GetComponent<Character>()) {
        const auto* box = picker.GetComponent<eng::BoxCollider2D>();
        // Half the collider's height, so a box 3 high passes 1.5; without a box the offset is 0.
        objects->SpawnPickupParticle(picker.transform(), box ? box->size->y * 0.5f : 0.0f);
    }

    LevelManager* level = LevelManager::TryGetInstance();
    // Without a stage run there is no level range: the pack keeps its own level.
    const int itemLevel =
        _randomLevel && level ? InclusiveDraw::Range(level->ItemDropLevel.From, level->ItemDropLevel.To) : Pack.Level;
    // Both ends can be drawn: a range from 2 to 4 gives 2, 3 or 4.
    const int id = _randomizeId ? InclusiveDraw::Range(_idRandomBetween.From, _idRandomBetween.To) : Pack.Id;
    const int amount = _randomAmount ? InclusiveDraw::Range(_amountRange.From, _amountRange.To) : Pack.Amount;
    if (ItemCollector* collector = ItemCollector::TryGetInstance()) {
        // The drawn values go into a new pack, and Pack itself stays as it was set.
        collector->AddPackToCollection({Pack.UniqueId, itemLevel, id, amount});
    }
    // Kept last, since the steps above still read this object's transform and fields.
    eng::Pool::Despawn(&gameObject());
}

void PickableItem::Reflect(eng::TypeBuilder<PickableItem>& t) { t.Field("Pack", &PickableItem::Pack); }

ENG_REGISTER(PickableItem, eng::Behaviour)

}  // namespace game
