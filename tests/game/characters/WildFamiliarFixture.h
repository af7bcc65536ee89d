/*
 * Sets up a small stage in which tests can spawn wild familiars from a template built in code. The
 * constructor makes the level and its floor; sounds are optional and come from MakeSounds.
 * MakeWildTemplate builds an inactive familiar and remembers it in wildTemplate, and SpawnWild
 * takes copies of it from the pool. The template must therefore be made before the first spawn.
 * Clips and audio data belong to the fixture, while the sound manager holds only pointers to them.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/characters/WildFamiliarController.h"
#include "game/stages/LevelManager.h"
#include "tests/game/StateOnlyLevel.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// One wild familiar spawned from a template made in code, as the spawner does.
struct Wild {
    // The pointers don't own anything, so copying a Wild gives a second view of the same familiar.
    // The root is what the pool spawns and takes back; the components sit on the body below it.
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    Character* character = nullptr;
    WildFamiliarController* controller = nullptr;
};

// A stage run ready for battle in round 0 on a floor of 20 × 10 around the origin, and
// the battle sounds "Poof", "Fanfare" and "To Familiar".
class WildFamiliarFixture : public FighterFixture {
protected:
    WildFamiliarFixture() {
        level = MakeStateOnlyLevel(log);
        // Familiars spawned in this stage get their control permit because the battle is ready;
        // without it they would stay frozen.
        level->BattleReady = true;
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = eng::Bounds({0, 0, 0}, {20, 10, 0});
        // The only floor has index 0 and so serves round 0.
        MakeObject("Walkable")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }

    void MakeSounds() {
        MakeObject("Listener")->AddComponent<eng::AudioListener>();
        sounds = MakeObject("Sounds")->AddComponent<GameplayAudioManager>();
        sounds->AudioListenerTransform = &MakeObject("Listener Point")->transform();
        for (const char* name : {"Poof", "Fanfare", "To Familiar"}) {
            // Each clip and data object is allocated on its own, so its address stays the same
            // when the vectors grow. The manager's raw pointers would dangle if the objects were
            // stored by value.
            clips.push_back(std::make_unique<eng::AudioClip>(name, 10.0f));
            auto data = std::make_unique<AudioData>();
            data->Name = name;
            data->AudioClipList.push_back(clips.back().get());
            sounds->OtherAudioDataList.push_back(data.get());
            soundData.push_back(std::move(data));
        }
    }
    // The battle sounds playing now, by name, oldest first.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        // Without MakeSounds there is no manager, and the list is empty. Entries that are null or
        // have no source or clip are skipped below.
        if (!sounds) return names;
        for (const auto& c : sounds->playingSounds()) {
            if (c && c->source() && c->source()->clip()) names.push_back(c->source()->clip()->name);
        }
        return names;
    }

    // The template: a root "Wild Radoro Vud" with a body of 1 × 1 and 50 health; configure
    // runs on the parts before anything is spawned.
    Wild MakeWildTemplate(const std::function<void(Wild&)>& configure = {}) {
        Wild t;
        t.root = MakeObject("Wild Radoro Vud");
        // The root is off before the body and its components are added, so the template itself
        // doesn't take part in the scene. Only spawned copies do.
        t.root->SetActive(false);
        t.body = MakeObject("Body");
        t.body->transform().SetParent(&t.root->transform(), false);
        t.body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
        t.character = t.body->AddComponent<Character>();
        t.character->CharacterType = CharacterTypes::Familiar;
        t.character->ExcludeFromActiveList = true;
        t.character->CurrentCharacterStatus.MaxHealth = 50;
        t.character->CurrentCharacterStatus.Speed = 2.0f;
        // The normal status is a copy, taken after health and speed are set; earlier it would miss
        // them. Changes configure makes to the current status don't reach it.
        t.character->CharacterStatusNormal = t.character->CurrentCharacterStatus;
        t.character->CurrentHealth = 50;
        t.controller = t.body->AddComponent<WildFamiliarController>();
        t.controller->UseColliderBounds = false;
        t.controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
        t.controller->PatrolArea = eng::Bounds({0, 0, 0}, {8, 4, 0});
        t.controller->PatrolExcludeArea = eng::Bounds({0, 0, 0}, {2, 2, 0});
        // By now every part exists, so configure can change any default above or add components,
        // and copies spawned later take over the result.
        if (configure) configure(t);
        wildTemplate = t;
        return t;
    }
    Wild SpawnWild(const eng::Vector3& at) {
        Wild w;
        // This dereferences the template's root, which is null until MakeWildTemplate has run.
        w.root = eng::Pool::Spawn(*wildTemplate.root, at);
        // The copy has objects of its own, so its body is looked up by name and its components are
        // fetched from there. Using the template's pointers would change the template instead.
        w.body = w.root->transform().Find("Body") ? &w.root->transform().Find("Body")->gameObject() : nullptr;
        w.character = w.body->GetComponent<Character>();
        w.controller = w.body->GetComponent<WildFamiliarController>();
        // An instance from the pool may have been defeated before, so its health is filled up
        // again, to 50 unless configure set another maximum.
        w.character->CurrentHealth = w.character->CurrentCharacterStatus.MaxHealth;
        return w;
    }
    static eng::Vector3 At(const Wild& w) { return w.body->transform().position(); }

    LevelManager* level = nullptr;
    GameplayAudioManager* sounds = nullptr;
    Wild wildTemplate;
    // These two own what MakeSounds creates. They are filled in step, one clip and one data object
    // for each sound name.
    std::vector<std::unique_ptr<eng::AudioClip>> clips;
    std::vector<std::unique_ptr<AudioData>> soundData;
};

}  // namespace game::testing
