#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One end of a teleporter pair: the knight who stands on it for Delay seconds, frozen and
// drawn behind the scenery, is moved to Destination. The arrival side stays Receive until
// he walks off it, so it cannot send him straight back.
class Teleporter : public eng::Behaviour {
public:
    float Delay = 1.0f;
    eng::Ref<eng::Transform> Destination;  // usually the partner teleporter
    bool Receive = false;

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    bool Teleporting() const { return _teleporting; }

    static void Reflect(eng::TypeBuilder<Teleporter>& t);

private:
    // The knight's root for a "Player" contact; null for anything else.
    static eng::Transform* KnightRoot(eng::Collider2D& other);
    static void PermitPlayers(bool permit);

    bool _teleporting = false;
    float _delayTimer = 0.0f;
    int _characterSortingOrder = 0;
};

}  // namespace game
