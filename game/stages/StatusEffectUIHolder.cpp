/*
 * Keeps a row of pooled status icons as children of this object, with a dictionary from status
 * name to icon. AddStatus takes an icon from the pool or refreshes the one already shown, and
 * RemoveStatus clears it and gives it back. Both recount the children afterwards, and Update uses
 * that count to decide whether the icons must take turns. The template comes from
 * GeneralObjectManager, without which neither adding nor removing does anything.
 */
#include "game/stages/StatusEffectUIHolder.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

void StatusEffectUIHolder::Start() {
    _switchTimer = 0.0f;
    // Counts actual children rather than dictionary entries, so objects already placed under the
    // holder take part in the turns.
    _currentIconNum = ChildCount();
}

void StatusEffectUIHolder::Update() {
    // The timer stands still while all icons fit.
    if (_currentIconNum <= MaxIconToShow) return;
    _switchTimer += eng::Time::deltaTime();
    if (_switchTimer <= SwitchInterval) return;
    _switchTimer = 0.0f;
    // Moves one icon per interval: with seven icons, 1 to 7 become 2 to 7 and then 1. Only the
    // sibling order changes; the dictionary is not touched.
    if (eng::Transform* first = transform().childCount() > 0 ? transform().GetChild(0) : nullptr) first->SetAsLastSibling();
}

void StatusEffectUIHolder::AddStatus(const std::string& statusName, eng::Sprite* icon) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects) {
        eng::Log::Warning("No General Object Manager found");
        return;
    }
    const auto stored = _currentEffectDict.find(statusName);
    if (stored != _currentEffectDict.end()) {
        if (eng::GameObject* shown = stored->second.get()) {
            // A second icon under the name could never be removed: refresh the one there is.
            ShowSprite(*shown, icon);
            return;
        }
        // The icon object is gone but its entry remains. It has to be erased, since emplace below
        // does not replace an existing key and the new icon would go unrecorded.
        _currentEffectDict.erase(stored);
    }
    // Checked only after the refresh above, so a status already shown can change its sprite even
    // without a template.
    if (!objects->StatusIconHolder) {
        eng::Log::Warning("StatusEffectUIHolder on '" + gameObject().name +
                          "': the General Object Manager has no StatusIconHolder template; '" + statusName +
                          "' is not shown");
        return;
    }
    eng::GameObject* iconObject =
        eng::Pool::Spawn(*objects->StatusIconHolder, transform().position(), std::nullopt, &transform());
    if (!iconObject) return;
    iconObject->name = statusName;
    ShowSprite(*iconObject, icon);
    if (auto* rect = iconObject->GetComponent<eng::RectTransform>()) rect->SetSizeDelta(IconSize);
    iconObject->transform().SetParent(&transform(), false);
    iconObject->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Counted once the icon is parented here, so that it is included.
    _currentIconNum = ChildCount();
    _currentEffectDict.emplace(statusName, iconObject);
}

void StatusEffectUIHolder::RemoveStatus(const std::string& statusName) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects) return;
    const auto stored = _currentEffectDict.find(statusName);
    if (stored == _currentEffectDict.end()) return;
    // A copy of the reference, because erasing the entry destroys the one stored in the map.
    eng::Ref<eng::GameObject> iconObject = stored->second;
    _currentEffectDict.erase(stored);
    // If the object no longer exists there is nothing to give back; dropping the entry was enough.
    if (!iconObject) return;
    // The icon goes back to the pool blank and disabled, so its next use does not start with the
    // old sprite. ShowSprite enables it again.
    if (auto* image = iconObject->GetComponent<eng::Image>()) {
        image->SetEnabled(false);
        image->SetSprite(eng::Ref<eng::Sprite>());
    }
    // Takes off the status name given by AddStatus before the object returns to the pool.
    if (objects->StatusIconHolder) iconObject->name = objects->StatusIconHolder->name;
    eng::Pool::Despawn(iconObject.get());
    _currentIconNum = ChildCount();
}

// Asks for a live icon, not just an entry, so a name whose object was destroyed counts as absent.
bool StatusEffectUIHolder::HasStatus(const std::string& statusName) const { return IconOf(statusName) != nullptr; }

eng::GameObject* StatusEffectUIHolder::IconOf(const std::string& statusName) const {
    const auto stored = _currentEffectDict.find(statusName);
    return stored != _currentEffectDict.end() ? stored->second.get() : nullptr;
}

void StatusEffectUIHolder::ShowSprite(eng::GameObject& iconObject, eng::Sprite* icon) {
    if (auto* image = iconObject.GetComponent<eng::Image>()) {
        // The sprite is set before the image is enabled, so a reused icon is not switched on
        // without its picture. An object without an Image is left alone.
        image->SetSprite(eng::Ref<eng::Sprite>(icon));
        image->SetEnabled(true);
    }
}

int StatusEffectUIHolder::ChildCount() const { return transform().childCount(); }

void StatusEffectUIHolder::Reflect(eng::TypeBuilder<StatusEffectUIHolder>& t) {
    t.Field("IconSize", &StatusEffectUIHolder::IconSize)
        .Field("MaxIconToShow", &StatusEffectUIHolder::MaxIconToShow)
        .Field("SwitchInterval", &StatusEffectUIHolder::SwitchInterval);
}

ENG_REGISTER(StatusEffectUIHolder, eng::Behaviour)

}  // namespace game
