#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ItemPack.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class CharacterEmoticon;

// The taming of a wild Radoro Vud: while the knight stands in its reach the attack button
// turns into a taming button, every counted tap adds affection (more with a better brush),
// and enough affection tames it; running out of time or leaving the round lets it escape.
class FamiliarTamer : public eng::Behaviour {
public:
    static constexpr int kBestBrushId = 50002;
    static constexpr int kGoodBrushId = 50001;

    ItemPack FamiliarItemPack;
    eng::Ref<Character> FamiliarCharacter;
    eng::Ref<CharacterEmoticon> FamiliarEmoticon;
    int AffectionRequirement = 0;
    float InputInterval = 0.3f;  // taps closer together count once
    bool NoTimeLimit = false;
    float LifetimeInScene = 10.0f;
    eng::Ref<eng::GameObject> TamedParticle;

    void Awake() override;
    // A wild Radoro Vud taken back from the pool starts its taming over.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // The attack button comes back whatever took the Radoro Vud away.
    void OnDisable() override;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    int BrushLevel() const { return _brushLevel; }
    int CurrentAffection() const { return _currentAffection; }
    bool Tameable() const { return _tameable; }
    float LifeTimer() const { return _lifeTimer; }

    static void Reflect(eng::TypeBuilder<FamiliarTamer>& t);

private:
    void Finish(bool tamed);
    void ShowTamingButton(bool shown);

    float _lifeTimer = 0.0f;
    int _currentAffection = 0;
    float _inputTimer = 0.0f;
    eng::Ref<eng::GameObject> _tamingButtonGameObject;
    eng::Ref<eng::GameObject> _attackButtonGameObject;
    eng::Ref<eng::Button> _tamingButton;
    eng::Ref<eng::Image> _tamingButtonImage;
    bool _tameable = false;
    int _activeRoundId = 0;
    int _brushLevel = 0;
    bool _done = false;  // tamed or escaped: the outcome happens once
};

}  // namespace game
