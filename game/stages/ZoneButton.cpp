/*
 * Hides its object when the story progression lies outside the button's range, and otherwise hooks
 * a sound to the click. The range is tested on each enable, not while the button stays enabled.
 */
#include "game/stages/ZoneButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/DataManager.h"

namespace game {

void ZoneButton::Awake() { _button = GetComponent<eng::Button>(); }

void ZoneButton::OnEnable() {
    const DataManager* data = DataManager::TryGetInstance();
    // Without a DataManager the progression counts as 0, so only ranges that include 0 stay
    // visible.
    const int story = data ? data->ActivePlayerData.StoryProgression : 0;
    if (story < StoryMin || story > StoryMax) {
        gameObject().SetActive(false);
        return;
    }
    if (!_button) return;
    // Dropping the previous connection first keeps one press from playing the sound twice.
    _button->onClick.RemoveListener(_click);
    eng::Ref<ZoneButton> self(this);
    _click = _button->onClick.AddListener([self] {
        if (self) self->PlaySfx();
    });
}

void ZoneButton::OnDisable() {
    if (_button) _button->onClick.RemoveListener(_click);
    _click = {};
}

void ZoneButton::PlaySfx() { AudioManager::PlayIfPresent("Button Press Short"); }

void ZoneButton::Reflect(eng::TypeBuilder<ZoneButton>& t) {
    t.Field("StoryMin", &ZoneButton::StoryMin)
        .Field("StoryMax", &ZoneButton::StoryMax)
        .Method("PlaySfx", &ZoneButton::PlaySfx);
}

ENG_REGISTER(ZoneButton, eng::Behaviour)

}  // namespace game
