/*
 * DamagePopup shows one damage number as a flying particle. Awake prepares the texture, camera
 * target and stop listener once; each ShowDamageNumber call then sets the text, side and style and
 * starts the particles. When they stop, the popup returns itself to the pool, and OnDestroy undoes
 * what Awake set up.
 */
#include "game/combat/DamagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void DamagePopup::Awake() {
    _particleSystem = GetComponentInChildren<eng::ParticleSystem>(true);
    if (DamageText) _textColorGrad = DamageText->GetComponent<UITextGradient>();
    if (RenderTextureToCopy) {
        // Each popup needs a texture of its own: with a shared one, two numbers on screen together
        // would both show whichever was drawn last.
        _renderTexture = eng::RenderTexture::CopyOf(*RenderTextureToCopy);
        _renderTexture->Create();
    }
    if (PopupCamera && _renderTexture) PopupCamera->targetTexture = _renderTexture.get();
    if (_particleSystem) _particleSystem->onStopped.Add(this, &DamagePopup::OnParticleStopped);
}

void DamagePopup::OnDestroy() {
    if (_particleSystem) _particleSystem->onStopped.Remove(this, &DamagePopup::OnParticleStopped);
    // The camera lets go of the texture before it is released and freed, so it is not left with a
    // dangling target.
    if (PopupCamera) PopupCamera->targetTexture = nullptr;
    if (_renderTexture) _renderTexture->Release();
    _renderTexture.reset();
}

// A call with 125, an enemy, critical and Left gives the text "125", a turn of 180 and the
// CriticalHit style. The chosen values are written on every call, so a reused popup keeps nothing
// from its previous number.
void DamagePopup::ShowDamageNumber(int damage, CharacterTypes characterType, bool critical,
                                   DamageArea::ForceDirection dir) {
    if (DamageText) DamageText->SetText(std::to_string(damage));

    // SameAsCharacterFacing carries no side, so one is picked at random. In the other branch only
    // Right turns to 0, which means None flies left just as Left does.
    if (dir == DamageArea::ForceDirection::SameAsCharacterFacing) {
        _sideTurn = eng::Random::Range(0, 2) == 1 ? 180.0f : 0.0f;
    } else {
        _sideTurn = dir == DamageArea::ForceDirection::Right ? 0.0f : 180.0f;
    }

    // The player test comes first, so a critical hit on the player still uses the PlayerGetHit
    // style.
    _style = characterType == CharacterTypes::Player ? PopupStyle::PlayerGetHit
             : critical                              ? PopupStyle::CriticalHit
                                                     : PopupStyle::NormalHit;
    // Colours, gradients and curves are held by reference to avoid copying them. That is sound
    // because they refer to this popup's own fields and the struct does not outlive the call.
    struct Style {
        const eng::Color& top;
        const eng::Color& bottom;
        float angle, size;
        const eng::Gradient& color;
        const eng::AnimationCurve& sizeCurve;
        float speed, gravity;
    };
    const Style s = _style == PopupStyle::PlayerGetHit
                        ? Style{PlayerGetHitTopColor, PlayerGetHitBottomColor, PlayerGetHitGradAngle,
                                PlayerGetHitParticleSize, PlayerHitColorOverLifetime, PlayerHitSizeOverLifetime,
                                PlayerHitStartSpeed, PlayerHitGravity}
                    : _style == PopupStyle::CriticalHit
                        ? Style{CriticalHitTopColor, CriticalHitBottomColor, CriticalHitGradAngle,
                                CriticalHitParticleSize, CriticalHitColorOverLifetime, CriticalHitSizeOverLifetime,
                                CriticalHitStartSpeed, CriticalHitGravity}
                        : Style{NormalHitTopColor, NormalHitBottomColor, NormalHitGradAngle, NormalHitParticleSize,
                                NormalHitColorOverLifetime, NormalHitSizeOverLifetime, NormalHitStartSpeed,
                                NormalHitGravity};
    if (UITextGradient* grad = _textColorGrad.get()) {
        grad->m_color1 = s.top;
        grad->m_color2 = s.bottom;
        grad->m_angle = s.angle;
    }
    // Without a particle system the text, side, style and label colours are already set, but
    // nothing flies and no stop event will come to return the popup to the pool.
    eng::ParticleSystem* particles = _particleSystem.get();
    if (!particles) return;
    // The turn and the start values are set before Play because particles take their start size
    // and speed when they are emitted.
    particles->transform().SetLocalRotation(eng::Quaternion::Euler(0.0f, _sideTurn, 0.0f));
    particles->main.startSize = s.size;
    particles->main.startSpeed = s.speed;
    particles->main.gravityModifier = s.gravity;
    particles->colorOverLifetime.color = s.color;
    particles->sizeOverLifetime.size = s.sizeCurve;
    particles->Play();
}

void DamagePopup::OnParticleStopped(eng::ParticleSystem&) {
    // The check keeps a popup that was not spawned from the pool, or has already gone back, from
    // being despawned.
    if (eng::Pool::IsSpawned(&gameObject())) eng::Pool::Despawn(&gameObject());
}

// The player style is spread over two prefixes, PlayerGetHit for colours, angle and size and
// PlayerHit for the curves, speed and gravity. A new style value needs an entry here as well as in
// ShowDamageNumber.
void DamagePopup::Reflect(eng::TypeBuilder<DamagePopup>& t) {
    t.Field("PopupCamera", &DamagePopup::PopupCamera)
        .Field("RenderTextureToCopy", &DamagePopup::RenderTextureToCopy)
        .Field("DamageText", &DamagePopup::DamageText)
        .Field("NormalHitTopColor", &DamagePopup::NormalHitTopColor)
        .Field("NormalHitBottomColor", &DamagePopup::NormalHitBottomColor)
        .Field("NormalHitGradAngle", &DamagePopup::NormalHitGradAngle)
        .Field("NormalHitParticleSize", &DamagePopup::NormalHitParticleSize)
        .Field("NormalHitColorOverLifetime", &DamagePopup::NormalHitColorOverLifetime)
        .Field("NormalHitSizeOverLifetime", &DamagePopup::NormalHitSizeOverLifetime)
        .Field("NormalHitStartSpeed", &DamagePopup::NormalHitStartSpeed)
        .Field("NormalHitGravity", &DamagePopup::NormalHitGravity)
        .Field("CriticalHitTopColor", &DamagePopup::CriticalHitTopColor)
        .Field("CriticalHitBottomColor", &DamagePopup::CriticalHitBottomColor)
        .Field("CriticalHitGradAngle", &DamagePopup::CriticalHitGradAngle)
        .Field("CriticalHitParticleSize", &DamagePopup::CriticalHitParticleSize)
        .Field("CriticalHitColorOverLifetime", &DamagePopup::CriticalHitColorOverLifetime)
        .Field("CriticalHitSizeOverLifetime", &DamagePopup::CriticalHitSizeOverLifetime)
        .Field("CriticalHitStartSpeed", &DamagePopup::CriticalHitStartSpeed)
        .Field("CriticalHitGravity", &DamagePopup::CriticalHitGravity)
        .Field("PlayerGetHitTopColor", &DamagePopup::PlayerGetHitTopColor)
        .Field("PlayerGetHitBottomColor", &DamagePopup::PlayerGetHitBottomColor)
        .Field("PlayerGetHitGradAngle", &DamagePopup::PlayerGetHitGradAngle)
        .Field("PlayerGetHitParticleSize", &DamagePopup::PlayerGetHitParticleSize)
        .Field("PlayerHitColorOverLifetime", &DamagePopup::PlayerHitColorOverLifetime)
        .Field("PlayerHitSizeOverLifetime", &DamagePopup::PlayerHitSizeOverLifetime)
        .Field("PlayerHitStartSpeed", &DamagePopup::PlayerHitStartSpeed)
        .Field("PlayerHitGravity", &DamagePopup::PlayerHitGravity);
}

ENG_REGISTER(DamagePopup, eng::Behaviour)

}  // namespace game
