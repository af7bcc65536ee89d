#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A zone inside which fighters of the chosen layers are not knocked back.
class NoKnockbackArea : public eng::Behaviour {
public:
    int TargetLayer = 0;  // layer mask

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<NoKnockbackArea>& t);

private:
    void Mark(eng::Collider2D& other, bool noKnockback) const;
};

}  // namespace game
