#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/SequenceAsset.h"
#include "engine/sequence/SequenceBinding.h"
#include "engine/sequence/SequenceClipBehaviour.h"
#include "engine/sequence/SequenceMixerBehaviour.h"
#include "engine/sequence/SequenceOutput.h"
#include "engine/sequence/SequenceState.h"
#include "engine/sequence/SequenceUpdateMode.h"
#include "engine/sequence/SequenceWrapMode.h"

namespace eng {

template <class T>
class TypeBuilder;

// Plays a sequence asset on its object: each frame (SequenceSystem, after the animators)
// it moves the time on, runs every track's mixer and then its clips' behaviours, and
// fires the markers the time passed. Tracks are bound to objects by stream name.
class SequencePlayer : public Behaviour {
public:
    bool playOnAwake = true;  // plays whenever the player is enabled
    SequenceWrapMode wrapMode = SequenceWrapMode::None;
    SequenceUpdateMode updateMode = SequenceUpdateMode::ScaledTime;
    std::vector<SequenceBinding> bindings;  // authored, by stream name

    Event<SequencePlayer&> played;
    Event<SequencePlayer&> paused;
    Event<SequencePlayer&> stopped;

    Ref<SequenceAsset> sequence() const { return sequence_; }
    // Another sequence stops the player and forgets the bindings set by code.
    void SetSequence(Ref<SequenceAsset> value);

    // From the start. A player that is playing or paused is stopped first (stopped, then
    // played, are raised). Refused with a warning on a disabled player.
    void Play();
    // Clips and mixers get OnBehaviourPause and OnGraphStop, the time goes back to 0 and
    // stopped is raised. Nothing when already stopped.
    void Stop();
    void Pause();
    void Resume();

    SequenceState state() const { return state_; }
    bool isPlaying() const { return state_ == SequenceState::Playing; }
    double time() const { return time_; }
    // Jumps while playing or paused (kept within 0..duration; markers passed over do not
    // fire). Nothing while stopped: Play starts from 0.
    void SetTime(double seconds);
    double duration() const;

    // Every track of the sequence, in order; empty without a sequence.
    std::vector<SequenceOutput> outputs() const;
    // By stream name: the first track of that name. False, with a warning, for an unknown
    // name or track. A binding set by code wins over the authored one; null unbinds.
    bool SetBinding(std::string_view streamName, Object* target);
    bool SetBinding(int track, Object* target);
    bool SetBinding(const SequenceOutput& output, Object* target) { return SetBinding(output.track, target); }
    Object* GetBinding(std::string_view streamName) const;
    Object* GetBinding(int track) const;

    // A binding seen as T: the object itself, the T on a bound object or beside a bound
    // component, or a bound component's object.
    template <class T>
    static T* BindingAs(Object* o) {
        if (!o || !o->IsAlive()) return nullptr;
        if (auto* t = dynamic_cast<T*>(o)) return t;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
        } else if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
            if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject().GetComponent<T>();
        }
        return nullptr;
    }

    // One frame of playback: the system calls it with the frame's delta.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<SequencePlayer>& t);

private:
    struct ClipPlay {
        std::unique_ptr<SequenceClipBehaviour> behaviour;
        bool playing = false;
    };
    struct TrackPlay {
        std::unique_ptr<SequenceMixerBehaviour> mixer;
        std::vector<ClipPlay> clips;
        bool mixerPlaying = false;
        std::vector<bool> emitted;  // markers fired during this play
    };
    struct Graph {
        std::shared_ptr<const SequenceData> data;
        std::vector<TrackPlay> tracks;
        std::vector<bool> emitted;  // the sequence's own markers
        int frameId = 0;
    };
    struct Span {
        double from;
        double to;
        bool includeFrom;
    };
    struct RuntimeBinding {
        bool set = false;
        Ref<Object> target;
    };

    const SequenceData* CurrentData() const;
    void Build(Graph& g);
    void ReadFields(SequenceBehaviour& b, const nlohmann::json& fields, const std::string& where);
    void StopGraph(Graph& g, double at);
    void FireMarkers(Graph& g, const std::vector<Span>& spans, unsigned gen);
    void SendSignal(const SequenceMarker& m, int track);
    SequenceFrame ClipFrame(const Graph& g, int track, int clip, double t, float weight, float dt, bool looped);
    SequenceFrame MixerFrame(const Graph& g, int track, double t, float dt, bool looped);
    void Retire();
    void FreeRetired();
    void WarnOnce(const std::string& key, const std::string& text);

    Ref<SequenceAsset> sequence_;
    SequenceState state_ = SequenceState::Stopped;
    double time_ = 0.0;
    bool fresh_ = false;   // played, not evaluated yet: the first evaluation runs no time
    bool seeked_ = false;  // the time was set: markers at the new time fire
    unsigned generation_ = 0;  // bumped by Play, Stop, Pause and Resume
    std::unique_ptr<Graph> graph_;
    std::vector<std::unique_ptr<Graph>> retired_;  // freed once no callback of theirs runs
    int busy_ = 0;
    std::vector<RuntimeBinding> runtimeBindings_;
    std::unordered_set<std::string> warned_;
};

}  // namespace eng
