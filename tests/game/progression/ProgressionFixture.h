/*
 * Supplies tests with a small item database that needs no asset files. A test adds its items first
 * and then calls PlaceDatabase, which lists them together with one character and the rarity frames
 * and activates the result. The fixture owns the items, the character and the sprites, while the
 * database is given plain pointers to them, so these objects must stay alive as long as the
 * database uses them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "game/core/CharacterLookupData.h"
#include "game/core/CollectibleItemData.h"
#include "game/core/EntityDatabase.h"
#include "game/core/RuneItemLookup.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// The save fixture with a small hand-made catalogue: a database placed in the scene with
// the six rarity frames and the items the test lists.
class ProgressionFixture : public SaveFixture {
protected:
    // The sprite has a name and no picture, which is enough for tests that compare pointers or
    // names.
    static std::unique_ptr<eng::Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_unique<eng::Sprite>();
        s->name = name;
        return s;
    }

    // The returned reference stays valid when more items are added, because the vector moves only
    // the owning pointers. An item added after PlaceDatabase is not listed by itself: the test
    // must append it to ListOfItemData and call LoadItemData, as the shop tests do.
    CollectibleItemData& AddItem(int id, CollectibleType kind, const std::string& name) {
        auto item = std::make_unique<CollectibleItemData>();
        item->ItemUniqueId = id;
        item->ItemType = kind;
        item->ItemName = name;
        item->IconName = "Icon - " + name;
        item->IconBundleName = "icon_item";
        items_.push_back(std::move(item));
        return *items_.back();
    }

    // Meant to be called once per test: a second call would replace character_ and destroy the one
    // the first database points to. The object is activated last, when all lists and frames are
    // filled.
    EntityDatabase& PlaceDatabase() {
        eng::GameObject* go = MakeObject("Entity Database");
        go->SetActive(false);
        EntityDatabase* db = go->AddComponent<EntityDatabase>();
        for (const auto& item : items_) db->ListOfItemData.emplace_back(item.get());
        character_ = std::make_unique<CharacterLookupData>();
        character_->CharacterUniqueId = 1;
        db->ListOfCharacterLookup.emplace_back(character_.get());
        db->ItemDefaultSprite = defaultFrame.get();
        db->ItemCommonSprite = common.get();
        db->ItemUncommonSprite = uncommon.get();
        db->ItemRareSprite = rare.get();
        db->ItemEpicSprite = epic.get();
        db->ItemLegendarySprite = legendary.get();
        go->SetActive(true);
        return *db;
    }

    // The caller owns the result. The five amounts are plain ints in the order life, knowledge,
    // courage, endurance, control, so a mix-up would go unnoticed by the compiler.
    static std::unique_ptr<RuneItemLookup> MakeRuneLookup(int id, Affinity affinity, int life, int knowledge,
                                                          int courage, int endurance, int control) {
        auto r = std::make_unique<RuneItemLookup>();
        r->name = "Rune " + std::to_string(id);
        r->UniqueId = id;
        r->RuneAffinity = affinity;
        r->LifeAff = life;
        r->KnowledgeAff = knowledge;
        r->CourageAff = courage;
        r->EnduranceAff = endurance;
        r->ControlAff = control;
        return r;
    }

    std::unique_ptr<eng::Sprite> defaultFrame = MakeSprite("Frame - Default");
    std::unique_ptr<eng::Sprite> common = MakeSprite("Frame - Common");
    std::unique_ptr<eng::Sprite> uncommon = MakeSprite("Frame - Uncommon");
    std::unique_ptr<eng::Sprite> rare = MakeSprite("Frame - Rare");
    std::unique_ptr<eng::Sprite> epic = MakeSprite("Frame - Epic");
    std::unique_ptr<eng::Sprite> legendary = MakeSprite("Frame - Legendary");

private:
    std::vector<std::unique_ptr<CollectibleItemData>> items_;
    std::unique_ptr<CharacterLookupData> character_;
};

}  // namespace game::testing
