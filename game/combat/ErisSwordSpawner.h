#pragma once
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/HitCandidates.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The sword circle, a child of its summon's root: after a delay it rains swords in batches
// over its area; the swords strike only the fighters standing in the circle.
class ErisSwordSpawner : public eng::Behaviour {
public:
    float SkillValue = 1.0f;
    CharacterStatus OwnerStatus;
    eng::Bounds SpawnArea;  // its centre is moved onto the spawner at every batch
    eng::Ref<eng::GameObject> SwordPrefab;
    int TargetLayer = 0;
    int AmountPerBatch = 5;
    float SpawnInterval = 0.2f;
    float Delay = 2.0f;
    float Lifespan = 2.0f;
    eng::Ref<eng::ParticleSystem> PulseParticle;
    HitCandidates::List HitCandidateList;  // read by the swords

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<ErisSwordSpawner>& t);

private:
    eng::Transform& SummonRoot();
    bool Qualifies(eng::Collider2D& other);
    void SpawnBatch();

    float _delayTimer = 0.0f;
    float _lifeTimer = 0.0f;
    float _spawnTimer = 0.0f;
    eng::Ref<eng::SpriteRenderer> _magicCircleSpriteRenderer;
    eng::Color _circleColor = eng::Color::white();
};

}  // namespace game
