#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/sequence/SequencePlayer.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class UltimateAbility;
class UltimateMessage;

// The part of an ultimate object that binds its sequence to the fighter, freezes the
// battle around it and releases it at the end. Finishers derive from it.
class UltimateAttack : public eng::Behaviour {
public:
    std::string UltimateName;
    eng::Ref<eng::GameObject> AfterEffectParticle;  // placed by the main camera, at the start and at the end
    eng::Vector3 AfterEffectParticleRelativePos{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> IntroParticle;  // placed by the owner at the start
    eng::Vector3 IntroParticleRelativePos{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> Blackout;  // darkens the screen; follows the main camera

    // Binds the "Character Animation Track" output to the owner's animator.
    void Start() override;
    // Takes the fighter of the ability and sets up the follow-up abilities for it.
    virtual void SetUltimate(UltimateAbility& ownerAbility);
    // Freezes the battle and spends the energy; once per use.
    virtual void EarlyProcess();
    // Freezes the rest and plays the sequence from its beginning.
    virtual void UseUltimate(int targetLayer);
    // Gives the battle back.
    virtual void FinishProcess();
    // A fighter removed mid-ultimate releases the battle.
    void OnDisable() override;

    bool InUse() const { return _inUse; }
    Character* OwnerCharacter() const { return _owner.get(); }
    int OwnerLayer() const { return _ownerLayer; }
    UltimateMessage* FollowUp() const { return _followUp.get(); }
    eng::SequencePlayer* Director() const { return _cgDirector.get(); }

    static void Reflect(eng::TypeBuilder<UltimateAttack>& t);

protected:
    eng::Camera* MainCamera();

    eng::Ref<UltimateMessage> _followUp;
    eng::Ref<Character> _owner;
    int _ownerLayer = 0;
    eng::Ref<eng::SequencePlayer> _cgDirector;
    bool _inUse = false;
    eng::Ref<eng::Camera> _mainCam;

private:
    void PlaceAfterEffect();
};

}  // namespace game
