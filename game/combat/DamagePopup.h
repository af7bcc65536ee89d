#pragma once
#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterTypes.h"
#include "game/combat/DamageArea.h"
#include "game/combat/UITextGradient.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A floating damage number: the label is rendered by the popup's own camera into its own
// texture, and the particle system flies that image in one of three styles. Pooled; it
// goes back to the pool when its particles have stopped.
class DamagePopup : public eng::Behaviour {
public:
    enum class PopupStyle : int { NormalHit = 0, CriticalHit = 1, PlayerGetHit = 2 };

    eng::Ref<eng::Camera> PopupCamera;
    eng::Ref<eng::RenderTexture> RenderTextureToCopy;
    eng::Ref<eng::Text> DamageText;

    eng::Color NormalHitTopColor = eng::Color::white();
    eng::Color NormalHitBottomColor = eng::Color::white();
    float NormalHitGradAngle = 0.0f;
    float NormalHitParticleSize = 4.0f;
    eng::Gradient NormalHitColorOverLifetime;
    eng::AnimationCurve NormalHitSizeOverLifetime = eng::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float NormalHitStartSpeed = 4.0f;
    float NormalHitGravity = 1.0f;

    eng::Color CriticalHitTopColor = eng::Color::white();
    eng::Color CriticalHitBottomColor = eng::Color::white();
    float CriticalHitGradAngle = 0.0f;
    float CriticalHitParticleSize = 4.0f;
    eng::Gradient CriticalHitColorOverLifetime;
    eng::AnimationCurve CriticalHitSizeOverLifetime = eng::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float CriticalHitStartSpeed = 4.0f;
    float CriticalHitGravity = 1.0f;

    eng::Color PlayerGetHitTopColor = eng::Color::white();
    eng::Color PlayerGetHitBottomColor = eng::Color::white();
    float PlayerGetHitGradAngle = 0.0f;
    float PlayerGetHitParticleSize = 4.0f;
    eng::Gradient PlayerHitColorOverLifetime;
    eng::AnimationCurve PlayerHitSizeOverLifetime = eng::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float PlayerHitStartSpeed = 4.0f;
    float PlayerHitGravity = 1.0f;

    void Awake() override;
    // The private texture goes with the popup.
    void OnDestroy() override;

    void ShowDamageNumber(int damage, CharacterTypes characterType, bool critical, DamageArea::ForceDirection dir);

    // What the last number showed: its text, its side (a turn of 0 flies right, 180 left)
    // and its style.
    std::string ShownText() const { return DamageText ? DamageText->text() : std::string(); }
    float SideTurn() const { return _sideTurn; }
    PopupStyle ShownStyle() const { return _style; }
    eng::RenderTexture* PrivateTexture() const { return _renderTexture.get(); }

    static void Reflect(eng::TypeBuilder<DamagePopup>& t);

private:
    void OnParticleStopped(eng::ParticleSystem& system);

    eng::Ref<eng::ParticleSystem> _particleSystem;
    eng::Ref<UITextGradient> _textColorGrad;
    std::unique_ptr<eng::RenderTexture> _renderTexture;
    float _sideTurn = 0.0f;
    PopupStyle _style = PopupStyle::NormalHit;
};

}  // namespace game
