/*
 * Hands out a limited number of controllers by priority and takes them back. GetController reuses
 * an idle one, makes a new one or takes over a live one; PutController moves it from the active
 * list to the end of the pool. Active controllers and their priorities sit in two parallel lists,
 * so an insertion or removal must touch both at the same index.
 */
#include "game/audio_ui/AudioPoolManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioSourceController.h"

namespace game {
namespace {

template <class List>
int IndexOf(const List& list, const AudioSourceController* controller) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == controller) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

AudioSourceController* AudioPoolManager::GetController(int priority) {
    // Destroyed controllers are dropped first, so they neither count towards the limit nor get
    // handed out.
    DropDead();
    const bool full = static_cast<int>(_activeControllerList.size()) >= MaxAudioSource;
    // With no room at all there is no live sound to give way either.
    if (full && _activeControllerList.empty()) return nullptr;
    const int largest = full ? *std::max_element(_activeControllerPriorityList.begin(),
                                                 _activeControllerPriorityList.end())
                             : 0;
    // With live priorities 10, 128 and 128 and a limit of 3, a request of 200 is refused, while
    // one of 128 takes over the first 128.
    if (full && largest < priority) return nullptr;  // every live sound is more important

    _tempOutController.reset();
    if (full) {
        // The least important live sound, the earliest handed out among equals; a tie evicts.
        const auto at = std::find(_activeControllerPriorityList.begin(), _activeControllerPriorityList.end(), largest);
        AudioSourceController* evicted = _activeControllerList[static_cast<size_t>(at - _activeControllerPriorityList.begin())].get();
        evicted->Stop(false, 0.0f);  // its owner is told and forgets it
        PutController(evicted);      // no-op when the stop already returned it
        // By now the stopped controller is back in the pool; it is taken out so that it cannot be
        // handed out twice.
        const int pooled = IndexOf(_pool, evicted);
        if (pooled >= 0) _pool.erase(_pool.begin() + pooled);
        _tempOutController = evicted;
    } else if (_pool.empty()) {
        _tempOutController = MakeController();
    } else {
        _tempOutController = _pool.front();
        _pool.erase(_pool.begin());
    }
    _activeControllerList.push_back(_tempOutController);
    _activeControllerPriorityList.push_back(priority);
    return _tempOutController.get();
}

AudioSourceController* AudioPoolManager::MakeController() {
    eng::GameObject* holder = eng::GameObject::Create("AudioController");
    holder->transform().SetParent(&transform(), false);
    return holder->AddComponent<AudioSourceController>();
}

void AudioPoolManager::PutController(AudioSourceController* controller) {
    // A repeated return is ignored, which lets both the controller's own release and GetController
    // call this for the same stop.
    if (!eng::IsAlive(controller) || IndexOf(_pool, controller) >= 0) return;
    _pool.push_back(controller);
    const int active = IndexOf(_activeControllerList, controller);
    if (active >= 0) {
        _activeControllerList.erase(_activeControllerList.begin() + active);
        _activeControllerPriorityList.erase(_activeControllerPriorityList.begin() + active);
    }
}

bool AudioPoolManager::IsHandedOut(const AudioSourceController& controller) const {
    // A controller asks this when it is stopped before Play has claimed it.
    return IndexOf(_activeControllerList, &controller) >= 0;
}

void AudioPoolManager::DropDead() {
    std::erase_if(_pool, [](const eng::Ref<AudioSourceController>& c) { return !c; });
    // Runs backwards, so that erasing an entry does not shift those still to be checked.
    for (size_t i = _activeControllerList.size(); i-- > 0;) {
        if (_activeControllerList[i]) continue;
        _activeControllerList.erase(_activeControllerList.begin() + static_cast<long>(i));
        _activeControllerPriorityList.erase(_activeControllerPriorityList.begin() + static_cast<long>(i));
    }
}

void AudioPoolManager::Reflect(eng::TypeBuilder<AudioPoolManager>& t) {
    // Only the limit is reflected; the lists are filled at run time.
    t.Field("MaxAudioSource", &AudioPoolManager::MaxAudioSource);
}

ENG_REGISTER(AudioPoolManager, eng::Behaviour)

}  // namespace game
