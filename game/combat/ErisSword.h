#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/characters/CharacterStatus.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class ErisSwordSpawner;

// One sword of the sword circle: flies along its own up axis and strikes every fighter the
// circle has listed that it passes through.
class ErisSword : public eng::Behaviour {
public:
    static constexpr float kReferenceFrameRate = 60.0f;  // MoveSpeed is a step per frame at this rate

    CharacterStatus OwnerStatus;
    float SkillValue = 0.0f;
    float KnockbackForce = 0.0f;
    float MoveSpeed = 1.0f;
    float Lifespan = 1.0f;

    void Initialize(ErisSwordSpawner* spawner, const CharacterStatus& ownerStatus, float skillVal);
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    ErisSwordSpawner* Spawner() const { return _spawner.get(); }

    static void Reflect(eng::TypeBuilder<ErisSword>& t);

private:
    float _lifeTimer = 0.0f;
    eng::Ref<ErisSwordSpawner> _spawner;
};

}  // namespace game
