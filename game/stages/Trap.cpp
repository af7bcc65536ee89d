/*
 * Decides when a contact counts as standing on the trap and then applies the listed status
 * effects. Enter either hits at once or stores the collider as a candidate; Stay watches
 * candidates and sends them back through Enter once they have come up to the trap's line; Exit
 * forgets them. The _used flag links hitting with fading: a one-time trap that has acted fades out
 * on the next target's exit and is then disabled.
 */
#include "game/stages/Trap.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/combat/StatusEffectEquip.h"

namespace game {

void Trap::Awake() {
    _trapSpriteRenderer = GetComponent<eng::SpriteRenderer>();
    // Hidden until OnEnable has set the starting alpha.
    if (eng::SpriteRenderer* sprite = _trapSpriteRenderer.get()) sprite->SetEnabled(false);
}

void Trap::OnEnable() {
    _used = false;  // pooled hazards start armed
    eng::SpriteRenderer* sprite = _trapSpriteRenderer.get();
    if (!sprite) return;
    sprite->SetEnabled(true);
    if (FadeIn) {
        sprite->color.a = 0.0f;
        eng::tween::Fade(*sprite, 1.0f, kFadeInDuration);
    } else {
        // FadeOut leaves the alpha at 0, so a trap that is reused without a fade-in needs it
        // restored here.
        sprite->color.a = 1.0f;
    }
}

StatusEffectEquip* Trap::TargetOf(eng::Collider2D& other, eng::Transform*& root) const {
    // TargetLayer holds one bit per layer. An object on layer 3 tests bit 8, so a mask of 12 (8 +
    // 4) accepts it and a mask of 4 does not.
    if ((TargetLayer & (1 << other.gameObject().layer)) == 0) return nullptr;
    auto* equip = other.GetComponent<StatusEffectEquip>();
    if (!equip) return nullptr;
    root = other.transform().parent();
    // A fighter's body always hangs under its root; a loose one has no line to compare.
    return root ? equip : nullptr;
}

bool Trap::IsCandidate(const eng::Collider2D& other) const {
    return std::any_of(_hitCandidateList.begin(), _hitCandidateList.end(),
                       [&other](const eng::Ref<eng::Collider2D>& c) { return c.get() == &other; });
}

void Trap::DropCandidate(const eng::Collider2D& other) {
    // Entries whose collider has been destroyed are swept out in the same pass.
    std::erase_if(_hitCandidateList, [&other](const eng::Ref<eng::Collider2D>& c) { return !c || c.get() == &other; });
}

void Trap::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Transform* root = nullptr;
    StatusEffectEquip* equip = TargetOf(other, root);
    if (!equip) return;
    // With the trap at y 2, a root at 1.5 is still below the line and waits, while a root at 2 or
    // higher is hit at once.
    if (transform().position().y > root->position().y) {
        if (!IsCandidate(other)) _hitCandidateList.emplace_back(&other);
        _used = false;
        return;
    }
    HitTarget(other, *equip);
}

void Trap::HitTarget(eng::Collider2D&, StatusEffectEquip& equip) {
    // ForceDeactivate sets _used too, so a one-time trap cannot hit while it is fading away.
    if (OneTimeTrap && _used) return;
    _used = true;
    ApplyStatusList(equip);
}

void Trap::ApplyStatusList(StatusEffectEquip& equip) const {
    eng::Ref<StatusEffectEquip> target(&equip);
    for (StatusEffectType type : StatusEffectList) {
        // Applying one effect may destroy the target, so the Ref is tested again before each
        // further one.
        if (!target) return;
        target->ApplyStatusOnThisCharacter(type, StatusDuration, false, true, 0);
    }
}

void Trap::OnTriggerStay2D(eng::Collider2D& other) {
    if (!IsCandidate(other)) return;
    eng::Transform* root = nullptr;
    if (!TargetOf(other, root)) return;
    if (transform().position().y > root->position().y) return;
    // Dropped before the hit, so later Stay calls return at the candidate test and the fighter is
    // hit once per crossing. The height test in Enter now passes and leads on to HitTarget.
    DropCandidate(other);
    OnTriggerEnter2D(other);
}

void Trap::OnTriggerExit2D(eng::Collider2D& other) {
    eng::Transform* root = nullptr;
    if (!TargetOf(other, root)) return;
    DropCandidate(other);
    if (OneTimeTrap && _used) FadeOut(false);
}

void Trap::ForceDeactivate(bool despawn) {
    _used = true;
    FadeOut(despawn);
}

void Trap::FadeOut(bool despawn) {
    eng::tween::KillTarget(this);
    // Also cancels a removal still pending from an earlier FadeOut without a sprite, which is
    // tagged with this object.
    eng::tween::KillTarget(&gameObject());
    if (eng::SpriteRenderer* sprite = _trapSpriteRenderer.get()) eng::tween::KillTarget(sprite);
    eng::Ref<eng::GameObject> self(&gameObject());
    // The callback runs after the fade, when the trap may already be gone, so it holds a Ref and
    // not this.
    auto remove = [self, despawn] {
        eng::GameObject* trap = self.get();
        if (!trap) return;
        if (despawn) {
            eng::Pool::Despawn(trap);
        } else {
            trap->SetActive(false);
        }
    };
    if (eng::SpriteRenderer* sprite = _trapSpriteRenderer.get()) {
        eng::tween::Fade(*sprite, 0.0f, kFadeOutDuration).OnComplete(remove);
    } else {
        // With no sprite to fade, the removal still waits the same 0.7 s.
        eng::tween::DelayedCall(kFadeOutDuration, remove).SetTarget(&gameObject());
    }
}

void Trap::Reflect(eng::TypeBuilder<Trap>& t) {
    t.Field("TargetLayer", &Trap::TargetLayer)
        .Field("FadeIn", &Trap::FadeIn)
        .Field("StatusEffectList", &Trap::StatusEffectList)
        .Field("StatusDuration", &Trap::StatusDuration)
        .Field("OneTimeTrap", &Trap::OneTimeTrap)
        .Method("ForceDeactivate", &Trap::ForceDeactivate);
}

ENG_REGISTER(Trap, eng::Behaviour)

}  // namespace game
