/*
 * Plays a sequence by building a graph of mixer and clip behaviours and evaluating it once per
 * Advance. Play builds the graph, Advance moves the time, tells behaviours about clips left and
 * entered, processes them and fires markers, and Stop winds the graph down. Any callback may call
 * back into the player, so each change of play state raises generation_, and a loop that sees a
 * new value gives up. A graph replaced meanwhile is kept in retired_ until busy_ falls to 0,
 * because code further up the stack may still be using it.
 */
#include "engine/sequence/SequencePlayer.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/assets/AssetReadContext.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TimerSlack.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequenceSystem.h"
#include "engine/sequence/SequenceTrackRegistry.h"

namespace eng {
namespace {

// Summed float frame times land a hair off round values; this much slack lets a clip or
// marker at 0.7 s be reached on the frame that sums to 0.7.
constexpr double kSlack = kTimerSlack;
// A frame that spans more passes of a looping sequence fires the markers of this many.
constexpr int kMaxPasses = 1000;

// A clip covers its start but not its end, so with clips at 0-1 and 1-2 only the second is on at
// time 1. If the sequence ends at 2 and is held there, atEnd keeps that second clip on.
bool ClipActive(const SequenceClip& c, double t, bool atEnd, double duration) {
    const double s = t + kSlack;
    if (s < c.start) return false;
    if (s < c.end()) return true;
    // Held at the very end, a clip that reaches the end is still on.
    return atEnd && c.end() + kSlack >= duration;
}

// Spans leave out their start unless includeFrom is set, so a marker on the border of two frames
// fires once. With frames 0-0.5 and 0.5-1, a marker at 0.5 belongs to the first.
bool InSpan(double m, double from, double to, bool includeFrom) {
    const bool afterFrom = includeFrom ? m + kSlack >= from : m > from + kSlack;
    return afterFrom && m <= to + kSlack;
}

}  // namespace

// ---- binding and outputs ----

const SequenceData* SequencePlayer::CurrentData() const {
    // The graph's own data comes first: it stays valid and matches the built tracks even when the
    // asset has been unloaded during the play.
    if (graph_) return graph_->data.get();
    if (SequenceAsset* s = sequence_.get()) return s->data().get();
    return nullptr;
}

void SequencePlayer::SetSequence(Ref<SequenceAsset> value) {
    // Setting the same asset again neither stops the play nor drops the runtime bindings.
    if (value.get() == sequence_.get()) return;
    // Stopped before the swap, so the behaviours wind down with their old bindings still in place.
    Stop();
    sequence_ = value;
    // These are stored by track index, which means nothing in another sequence.
    runtimeBindings_.clear();
}

double SequencePlayer::duration() const {
    const SequenceData* d = CurrentData();
    return d ? d->duration : 0.0;
}

// Muted tracks are listed too, so an entry's place equals its track index.
std::vector<SequenceOutput> SequencePlayer::outputs() const {
    std::vector<SequenceOutput> out;
    const SequenceData* d = CurrentData();
    if (!d) return out;
    for (size_t i = 0; i < d->tracks.size(); ++i) {
        out.push_back(SequenceOutput{d->tracks[i].name, d->tracks[i].type, static_cast<int>(i)});
    }
    return out;
}

bool SequencePlayer::SetBinding(std::string_view streamName, Object* target) {
    const SequenceData* d = CurrentData();
    if (d) {
        for (size_t i = 0; i < d->tracks.size(); ++i) {
            // The first track of that name wins; later ones with the same name can be reached only
            // by index.
            if (d->tracks[i].name == streamName) return SetBinding(static_cast<int>(i), target);
        }
    }
    Log::Warning("SequencePlayer on '" + gameObject().name + "': no output named '" + std::string(streamName) + "'");
    return false;
}

bool SequencePlayer::SetBinding(int track, Object* target) {
    const SequenceData* d = CurrentData();
    if (!d || track < 0 || track >= static_cast<int>(d->tracks.size())) {
        Log::Warning("SequencePlayer on '" + gameObject().name + "': no track " + std::to_string(track));
        return false;
    }
    if (runtimeBindings_.size() < d->tracks.size()) runtimeBindings_.resize(d->tracks.size());
    // The set flag is stored apart from the target, so binding null deliberately hides the
    // authored binding instead of falling back to it.
    runtimeBindings_[static_cast<size_t>(track)] = RuntimeBinding{true, Ref<Object>(target)};
    return true;
}

Object* SequencePlayer::GetBinding(std::string_view streamName) const {
    const SequenceData* d = CurrentData();
    if (!d) return nullptr;
    for (size_t i = 0; i < d->tracks.size(); ++i) {
        if (d->tracks[i].name == streamName) return GetBinding(static_cast<int>(i));
    }
    return nullptr;
}

Object* SequencePlayer::GetBinding(int track) const {
    const SequenceData* d = CurrentData();
    if (!d || track < 0 || track >= static_cast<int>(d->tracks.size())) return nullptr;
    const auto index = static_cast<size_t>(track);
    // Once set, a runtime binding decides alone, even when its target is null.
    if (index < runtimeBindings_.size() && runtimeBindings_[index].set) return runtimeBindings_[index].target.get();
    for (const auto& b : bindings) {
        // The first entry with the track's name ends the search, whether or not its target is
        // null.
        if (b.streamName == d->tracks[index].name) return b.target.get();
    }
    return nullptr;
}

// ---- play control ----

void SequencePlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled sequence player ('" + gameObject().name + "')");
        return;
    }
    if (state_ != SequenceState::Stopped) {
        // Playing again restarts from 0, and the old play gets its full round of stop callbacks
        // first.
        Stop();
        if (state_ != SequenceState::Stopped) return;  // a stopped listener played it already
    }
    SequenceAsset* asset = sequence_.get();
    if (!asset) {
        WarnOnce("no sequence", "SequencePlayer on '" + gameObject().name + "' has no sequence to play");
        return;
    }
    // A graph is still here when Play is called from a stop callback, while StopGraph is walking
    // it. Retiring keeps it alive for that outer call.
    if (graph_) Retire();
    auto g = std::make_unique<Graph>();
    g->data = asset->data();
    Build(*g);
    state_ = SequenceState::Playing;
    time_ = 0.0;
    // Makes the first Advance evaluate the starting time without taking a step.
    fresh_ = true;
    seeked_ = false;
    // Kept to compare after each callback: a different generation_ means the callback played,
    // stopped, paused or resumed the player, and the rest of this start no longer applies.
    const unsigned gen = ++generation_;
    graph_ = std::move(g);
    Graph& graph = *graph_;
    Runtime::Current().System<SequenceSystem>().Add(*this);

    // While busy_ is above 0, FreeRetired destroys nothing, so a behaviour that calls Stop from
    // its own callback isn't deleted under itself.
    ++busy_;
    bool interrupted = false;
    // Every OnGraphStart comes before the first OnBehaviourPlay, and within a track the mixer's
    // comes before its clips'. Clips are not entered here but in the first Advance.
    for (size_t k = 0; k < graph.tracks.size() && !interrupted; ++k) {
        TrackPlay& tp = graph.tracks[k];
        const SequenceFrame mf = MixerFrame(graph, static_cast<int>(k), 0.0, 0.0f, false);
        if (tp.mixer) tp.mixer->OnGraphStart(mf);
        interrupted = generation_ != gen;
        for (size_t i = 0; i < tp.clips.size() && !interrupted; ++i) {
            if (!tp.clips[i].behaviour) continue;
            tp.clips[i].behaviour->OnGraphStart(
                ClipFrame(graph, static_cast<int>(k), static_cast<int>(i), 0.0, 0.0f, 0.0f, false));
            interrupted = generation_ != gen;
        }
    }
    for (size_t k = 0; k < graph.tracks.size() && !interrupted; ++k) {
        TrackPlay& tp = graph.tracks[k];
        if (!tp.mixer) continue;
        // Set before the call, so that a Stop made inside OnBehaviourPlay still sends the matching
        // pause.
        tp.mixerPlaying = true;
        tp.mixer->OnBehaviourPlay(MixerFrame(graph, static_cast<int>(k), 0.0, 0.0f, false));
        interrupted = generation_ != gen;
    }
    --busy_;
    if (!interrupted) played.Raise(*this);
    FreeRetired();
}

void SequencePlayer::Stop() {
    if (state_ == SequenceState::Stopped) return;
    // Changed before any callback, which makes a nested Stop return at once.
    state_ = SequenceState::Stopped;
    ++generation_;
    fresh_ = false;
    seeked_ = false;
    // Saved because time_ is reset now, while the stop callbacks must still report where the
    // sequence stood.
    const double at = time_;
    time_ = 0.0;
    if (Graph* g = graph_.get()) {
        ++busy_;
        StopGraph(*g, at);
        --busy_;
        // A stop callback may have called Play, in which case graph_ already holds the new graph
        // and must stay.
        if (graph_.get() == g) Retire();
    }
    stopped.Raise(*this);
    FreeRetired();
}

void SequencePlayer::Pause() {
    if (state_ != SequenceState::Playing) return;
    state_ = SequenceState::Paused;
    const unsigned gen = ++generation_;
    if (Graph* g = graph_.get()) {
        ++busy_;
        for (size_t k = 0; k < g->tracks.size() && generation_ == gen; ++k) {
            TrackPlay& tp = g->tracks[k];
            const auto& clips = g->data->tracks[k].clips;
            for (size_t i = 0; i < tp.clips.size() && generation_ == gen; ++i) {
                if (!tp.clips[i].playing) continue;
                // With the flag cleared, the next evaluation after Resume counts the clip as newly
                // entered and calls OnBehaviourPlay again.
                tp.clips[i].playing = false;
                if (tp.clips[i].behaviour) {
                    tp.clips[i].behaviour->OnBehaviourPause(ClipFrame(
                        *g, static_cast<int>(k), static_cast<int>(i), time_, clips[i].WeightAt(time_), 0.0f, false));
                }
            }
            if (tp.mixerPlaying && generation_ == gen) {
                tp.mixerPlaying = false;
                // No null check is needed: mixerPlaying is set only where a mixer exists.
                tp.mixer->OnBehaviourPause(MixerFrame(*g, static_cast<int>(k), time_, 0.0f, false));
            }
        }
        --busy_;
    }
    // Skipped when a callback has already changed the state, since the player may no longer be
    // paused.
    if (generation_ == gen) paused.Raise(*this);
    FreeRetired();
}

void SequencePlayer::Resume() {
    if (state_ != SequenceState::Paused) return;
    state_ = SequenceState::Playing;
    const unsigned gen = ++generation_;
    Runtime::Current().System<SequenceSystem>().Add(*this);
    // Clips still inside their time play again at the next evaluation.
    if (Graph* g = graph_.get()) {
        ++busy_;
        for (size_t k = 0; k < g->tracks.size() && generation_ == gen; ++k) {
            TrackPlay& tp = g->tracks[k];
            // A mixer already playing was not paused and must not be told to play twice.
            if (!tp.mixer || tp.mixerPlaying) continue;
            tp.mixerPlaying = true;
            tp.mixer->OnBehaviourPlay(MixerFrame(*g, static_cast<int>(k), time_, 0.0f, false));
        }
        --busy_;
    }
    FreeRetired();
}

void SequencePlayer::SetTime(double seconds) {
    if (state_ == SequenceState::Stopped || std::isnan(seconds)) return;
    const double d = duration();
    // Clamped to the sequence: with a duration of 5, 7 becomes 5 and -1 becomes 0.
    time_ = seconds < 0.0 ? 0.0 : (seconds > d ? d : seconds);
    // Nothing is evaluated until the next Advance, which then includes its starting point. A
    // marker exactly at the new time fires, while those jumped over do not.
    seeked_ = true;
}

void SequencePlayer::OnEnable() {
    // Runs on every enable, so a player that was disabled and enabled again starts over from 0.
    if (playOnAwake && sequence_) Play();
}

void SequencePlayer::OnDisable() { Stop(); }

// ---- the graph ----

void SequencePlayer::ReadFields(SequenceBehaviour& b, const nlohmann::json& fields, const std::string& where) {
    if (!fields.is_object() || fields.empty()) return;
    AssetReadContext ctx(where);
    // Behaviours that are also an Object are read through the object path; the others need the
    // struct registry below. Fields of a type found in neither way are left unread.
    if (auto* obj = dynamic_cast<Object*>(&b)) {
        ReadObjectFields(*obj, fields, ctx);
        return;
    }
    // A registered plain behaviour: the registry knows it by its own (most derived) type.
    if (const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(b)))) {
        // The cast to void* gives the address of the most derived object, which is the type that
        // was looked up. The address of the base part may differ from it.
        ReadStructFields(*t, dynamic_cast<void*>(&b), fields, ctx);
    }
}

void SequencePlayer::Build(Graph& g) {
    const SequenceData& d = *g.data;
    // Tracks that are muted or of unknown type get entries as well, so that index k means the same
    // track in the graph and in the data.
    g.tracks.resize(d.tracks.size());
    g.emitted.assign(d.markers.size(), false);
    for (size_t k = 0; k < d.tracks.size(); ++k) {
        const SequenceTrack& tr = d.tracks[k];
        TrackPlay& tp = g.tracks[k];
        tp.clips.resize(tr.clips.size());
        tp.emitted.assign(tr.markers.size(), false);
        if (tr.muted) continue;
        const SequenceTrackType* type = SequenceTrackRegistry::Find(tr.type);
        if (!type) {
            WarnOnce("type " + d.name + "/" + tr.type,
                     "Sequence '" + d.name + "': unknown track type '" + tr.type + "' (track '" + tr.name + "')");
            // The track stays without behaviours, but its markers still fire, because FireMarkers
            // leaves out only muted tracks.
            continue;
        }
        const std::string where = "sequence '" + d.name + "' track '" + tr.name + "'";
        if (type->createMixer) {
            tp.mixer = type->createMixer(tr);
            if (tp.mixer) ReadFields(*tp.mixer, tr.fields, where);
        }
        if (type->createClip) {
            for (size_t i = 0; i < tr.clips.size(); ++i) {
                tp.clips[i].behaviour = type->createClip(tr.clips[i]);
                if (tp.clips[i].behaviour) {
                    ReadFields(*tp.clips[i].behaviour, tr.clips[i].fields,
                               where + " clip " + std::to_string(i));
                }
            }
        }
    }
}

SequenceFrame SequencePlayer::ClipFrame(const Graph& g, int track, int clip, double t, float weight, float dt,
                                        bool looped) {
    const SequenceClip& c = g.data->tracks[static_cast<size_t>(track)].clips[static_cast<size_t>(clip)];
    SequenceFrame f;
    f.player = this;
    f.track = track;
    f.clip = clip;
    f.time = t;
    const double local = t - c.start;
    // Keeps localTime within the clip when t lies just before the start or past the end. For a
    // clip from 2 to 5, a time of 6 gives 3.
    f.localTime = local < 0.0 ? 0.0 : (local > c.duration ? c.duration : local);
    f.duration = c.duration;
    f.deltaTime = dt;
    f.weight = weight;
    f.looped = looped;
    f.frameId = g.frameId;
    return f;
}

SequenceFrame SequencePlayer::MixerFrame(const Graph& g, int track, double t, float dt, bool looped) {
    SequenceFrame f;
    f.player = this;
    f.track = track;
    f.clip = -1;
    f.time = t;
    f.localTime = t;
    f.duration = g.data->duration;
    f.deltaTime = dt;
    f.weight = 1.0f;
    f.looped = looped;
    f.frameId = g.frameId;
    return f;
}

// Deliberately ignores generation_: every behaviour must get its stop, even if a callback starts a
// new play. Per track the order is clip pauses, mixer pause, clip stops, mixer stop, so a mixer
// ends after its clips. The caller holds busy_ to keep g alive.
void SequencePlayer::StopGraph(Graph& g, double at) {
    const SequenceData& d = *g.data;
    for (size_t k = 0; k < g.tracks.size(); ++k) {
        TrackPlay& tp = g.tracks[k];
        const int track = static_cast<int>(k);
        for (size_t i = 0; i < tp.clips.size(); ++i) {
            if (!tp.clips[i].playing) continue;
            tp.clips[i].playing = false;
            if (tp.clips[i].behaviour) {
                tp.clips[i].behaviour->OnBehaviourPause(
                    ClipFrame(g, track, static_cast<int>(i), at, d.tracks[k].clips[i].WeightAt(at), 0.0f, false));
            }
        }
        if (tp.mixerPlaying) {
            tp.mixerPlaying = false;
            tp.mixer->OnBehaviourPause(MixerFrame(g, track, at, 0.0f, false));
        }
        for (size_t i = 0; i < tp.clips.size(); ++i) {
            if (tp.clips[i].behaviour) {
                tp.clips[i].behaviour->OnGraphStop(ClipFrame(g, track, static_cast<int>(i), at, 0.0f, 0.0f, false));
            }
        }
        if (tp.mixer) tp.mixer->OnGraphStop(MixerFrame(g, track, at, 0.0f, false));
    }
}

void SequencePlayer::Retire() {
    // Only the pointer moves; the Graph stays at its address, so references held further up the
    // stack remain valid.
    if (graph_) retired_.push_back(std::move(graph_));
}

void SequencePlayer::FreeRetired() {
    if (busy_ == 0) retired_.clear();
}

// ---- a frame ----

void SequencePlayer::Advance(float deltaTime) {
    if (state_ != SequenceState::Playing || !graph_) return;
    if (!sequence_) {  // the asset went with its bundle
        Stop();
        return;
    }
    Graph& g = *graph_;
    const SequenceData& d = *g.data;
    const unsigned gen = generation_;
    // Copied, so that a callback changing wrapMode takes effect only from the next frame.
    const SequenceWrapMode mode = wrapMode;
    const double end = d.duration;

    const bool fresh = fresh_;
    // The start of the span counts on the first evaluation and after a seek, because no earlier
    // frame has covered that point.
    const bool include = fresh_ || seeked_;
    fresh_ = false;
    seeked_ = false;
    const double prev = time_;
    // A zero, negative, infinite or NaN frame time evaluates the current time again without moving
    // it.
    const double step = (fresh || !(deltaTime > 0.0f) || !std::isfinite(deltaTime)) ? 0.0 : deltaTime;
    double t = prev + step;
    bool looped = false;
    bool ended = false;
    std::vector<Span> spans;
    if (mode == SequenceWrapMode::Loop && end > 0.0) {
        if (t + kSlack >= end) {
            // Each pass gets its own span for the markers. With a length of 2, a time of 1.5 and a
            // step of 5, the spans are 1.5-2, 0-2, 0-2 and 0-0.5, and the new time is 0.5.
            spans.push_back({prev, end, include});
            double rest = t - end;
            for (int pass = 0; rest + kSlack >= end && pass < kMaxPasses; ++pass) {
                spans.push_back({0.0, end, true});
                rest -= end;
            }
            if (rest + kSlack >= end) {
                // Past the limit the whole passes still left are dropped, but the position within
                // the loop is kept.
                rest = std::fmod(rest, end);
                Log::Warning("SequencePlayer on '" + gameObject().name + "': the sequence looped more than " +
                             std::to_string(kMaxPasses) + " times in one frame; the rest of the loops were skipped");
            }
            // The slack can wrap a time just short of the end, which leaves a tiny negative rest.
            if (rest < 0.0) rest = 0.0;
            spans.push_back({0.0, rest, true});
            t = rest;
            looped = true;
        } else {
            spans.push_back({prev, t, include});
        }
    } else {
        // Hold, None, and a looping sequence of no length (nothing to repeat).
        if (t + kSlack >= end) {
            // Cut to the exact end. A held sequence keeps playing there and is evaluated each
            // frame, but its span is then empty, so end markers don't fire again.
            t = end;
            ended = true;
        }
        spans.push_back({prev, t, include});
    }
    // Written before the callbacks, so they read the new time and a SetTime made by one of them
    // isn't overwritten.
    time_ = t;
    ++g.frameId;
    const float dt = static_cast<float>(step);

    ++busy_;
    bool interrupted = false;
    auto check = [&] { return interrupted = interrupted || generation_ != gen; };
    std::vector<SequenceMixerInput> inputs;
    std::vector<bool> active;
    for (size_t k = 0; k < d.tracks.size() && !interrupted; ++k) {
        const SequenceTrack& tr = d.tracks[k];
        TrackPlay& tp = g.tracks[k];
        if (tr.muted) continue;
        const int track = static_cast<int>(k);
        inputs.assign(tr.clips.size(), SequenceMixerInput{});
        active.assign(tr.clips.size(), false);
        // Clips are judged only at the new time t. One that lies wholly within a single step is
        // not entered, whereas markers are matched against the whole span.
        for (size_t i = 0; i < tr.clips.size(); ++i) {
            const SequenceClip& c = tr.clips[i];
            active[i] = ClipActive(c, t, ended, end);
            inputs[i].active = active[i];
            // The slack can switch a clip on just before its start, where WeightAt would answer 0.
            // Clamping into the clip gives a clip without ease-in its full weight there.
            inputs[i].weight = active[i] ? c.WeightAt(std::clamp(t, c.start, c.end())) : 0.0f;
            inputs[i].behaviour = tp.clips[i].behaviour.get();
            inputs[i].clip = &c;
        }
        // Leaving first (a wrap ends every pass), then entering, then the mixer, then the clips.
        for (size_t i = 0; i < tp.clips.size() && !interrupted; ++i) {
            ClipPlay& cp = tp.clips[i];
            // After a wrap even a clip that is active again is left first, so one that fills the
            // whole loop gets a pause and then a play on each wrap.
            if (!cp.playing || (active[i] && !looped)) continue;
            cp.playing = false;
            if (!cp.behaviour) continue;
            const SequenceClip& c = tr.clips[i];
            // After a wrap t already belongs to the next pass, so the clip reports its own end,
            // cut to the sequence. A clip from 1 to 3 in a loop of 4 reports 3.
            const double at = looped ? std::min(c.end(), end) : t;
            cp.behaviour->OnBehaviourPause(ClipFrame(g, track, static_cast<int>(i), at, 0.0f, dt, looped));
            check();
        }
        for (size_t i = 0; i < tp.clips.size() && !interrupted; ++i) {
            ClipPlay& cp = tp.clips[i];
            if (!active[i] || cp.playing) continue;
            // Set before the callback, so a Stop from inside it pauses this clip too.
            cp.playing = true;
            if (!cp.behaviour) continue;
            cp.behaviour->OnBehaviourPlay(ClipFrame(g, track, static_cast<int>(i), t, inputs[i].weight, dt, looped));
            check();
        }
        if (!interrupted && tp.mixer) {
            // The binding is looked up for each call, so one changed by an earlier callback
            // already counts here.
            tp.mixer->ProcessFrame(MixerFrame(g, track, t, dt, looped), inputs, GetBinding(track));
            check();
        }
        for (size_t i = 0; i < tp.clips.size() && !interrupted; ++i) {
            ClipPlay& cp = tp.clips[i];
            if (!active[i] || !cp.playing || !cp.behaviour) continue;
            cp.behaviour->ProcessFrame(ClipFrame(g, track, static_cast<int>(i), t, inputs[i].weight, dt, looped),
                                       GetBinding(track));
            check();
        }
    }
    // Markers fire after all tracks are processed, so the methods they call see the state of this
    // frame.
    if (!interrupted) FireMarkers(g, spans, gen);
    interrupted = interrupted || generation_ != gen;
    --busy_;
    // A callback that called SetTime during this frame has set seeked_ again, and the sequence
    // then goes on from there instead of stopping.
    if (!interrupted && ended && mode == SequenceWrapMode::None && !seeked_) Stop();
    FreeRetired();
}

// Handles the spans in order and sorts only within each, so a marker late in one pass fires before
// an early one of the next.
void SequencePlayer::FireMarkers(Graph& g, const std::vector<Span>& spans, unsigned gen) {
    const SequenceData& d = *g.data;
    struct Due {
        double time;
        int track;  // -1: the sequence's own
        size_t index;
    };
    std::vector<Due> due;
    for (const Span& s : spans) {
        due.clear();
        for (size_t i = 0; i < d.markers.size(); ++i) {
            if (InSpan(d.markers[i].time, s.from, s.to, s.includeFrom)) due.push_back({d.markers[i].time, -1, i});
        }
        for (size_t k = 0; k < d.tracks.size(); ++k) {
            if (d.tracks[k].muted) continue;
            const auto& ms = d.tracks[k].markers;
            for (size_t i = 0; i < ms.size(); ++i) {
                if (InSpan(ms[i].time, s.from, s.to, s.includeFrom)) due.push_back({ms[i].time, static_cast<int>(k), i});
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
            if (a.time != b.time) return a.time < b.time;
            // At equal times the sequence's own markers, with track -1, come before those of the
            // tracks.
            if (a.track != b.track) return a.track < b.track;
            return a.index < b.index;
        });
        for (const Due& e : due) {
            const SequenceMarker& m = e.track < 0 ? d.markers[e.index]
                                                  : d.tracks[static_cast<size_t>(e.track)].markers[e.index];
            std::vector<bool>& emitted =
                e.track < 0 ? g.emitted : g.tracks[static_cast<size_t>(e.track)].emitted;
            // The flags belong to the graph, so a new Play lets the marker fire again.
            if (m.emitOnce && emitted[e.index]) continue;
            emitted[e.index] = true;
            SendSignal(m, e.track);
            // The called method changed the play state, so the markers still due in this frame are
            // dropped. A SetTime alone doesn't change generation_ and lets them fire.
            if (generation_ != gen) return;
        }
    }
}

void SequencePlayer::SendSignal(const SequenceMarker& m, int track) {
    // The sequence's own markers, and those of an unbound track, go to the player's object.
    GameObject* target = &gameObject();
    if (track >= 0) {
        if (Object* b = GetBinding(track)) {
            target = BindingAs<GameObject>(b);
            if (!target) {
                WarnOnce("bind " + std::to_string(track), "Signal '" + m.method + "': the binding of track " +
                                                              std::to_string(track) + " is not an object or component");
                return;
            }
        }
    }
    // A list of references taken beforehand, because a called method may add or destroy components
    // while the loop runs. Destroyed ones come back null and are skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    bool received = false;
    for (const auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        const MethodInfo* method = type ? type->FindMethod(m.method) : nullptr;
        if (!method) continue;
        received = true;
        // An object parameter with nothing authored receives the player.
        MethodArg arg = m.argument;
        if (method->argKind == ArgKind::Object && std::holds_alternative<std::monostate>(arg)) {
            arg = static_cast<Object*>(this);
        }
        TypeRegistry::Get().CallMethod(*c, m.method, arg);
        // The method may have destroyed the player or the target. received is already true here,
        // so nothing after the loop touches the target.
        if (!IsAlive() || !eng::IsAlive(target)) break;
    }
    if (!received) {
        WarnOnce("signal " + m.method + "@" + std::to_string(target->GetInstanceID()),
                 "Signal '" + m.method + "' on '" + target->name + "' has no receiver");
    }
}

void SequencePlayer::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports whether the key was new. Play and Stop don't clear the set, so a warning
    // isn't repeated when the same player plays again.
    if (warned_.insert(key).second) Log::Warning(text);
}

void SequencePlayer::Reflect(TypeBuilder<SequencePlayer>& t) {
    // Goes through the setter, so assigning another sequence by reflection also stops the play and
    // drops the runtime bindings.
    t.Property("sequence", &SequencePlayer::sequence, &SequencePlayer::SetSequence)
        .Field("playOnAwake", &SequencePlayer::playOnAwake)
        .Field("wrapMode", &SequencePlayer::wrapMode)
        .Field("updateMode", &SequencePlayer::updateMode)
        .Field("bindings", &SequencePlayer::bindings)
        .Method("Play", &SequencePlayer::Play)
        .Method("Stop", &SequencePlayer::Stop)
        .Method("Pause", &SequencePlayer::Pause)
        .Method("Resume", &SequencePlayer::Resume);
}
ENG_REGISTER(SequencePlayer, Behaviour)

}  // namespace eng
