/*
 * Plays the states of an animator controller on one object: it steps each layer's time, writes
 * animated fields into components, calls event handlers and takes transitions. Parameter values
 * sit in values_ and play positions in layers_, both indexed like the controller's own lists and
 * rebuilt by Rebind when the controller changes. Advance takes the layers in order, each through
 * ApplyFields, FireEvents and CheckTransitions. Handlers can call back into this object, so
 * entries_ counts state entries and rebinds, and a pass that sees it change stops.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    return "?";
}

// A caller that passes only a hash has no name to show, so the warning falls back to the number.
std::string Label(int id, std::string_view name) {
    return name.empty() ? "hash " + std::to_string(id) : std::string(name);
}

// Seconds that count as one pass of the state: its clip, or one second without one.
double UnitLength(const AnimatorState& st) { return st.hasClip() ? static_cast<double>(st.length) : 1.0; }

// A looping state wraps, so 2.5 s in a 1 s clip gives 0.5; any other state holds the clip's end.
// Call it only for a state with a clip, because fmod by a zero length gives NaN.
float ClipTime(const AnimatorState& st, double time) {
    const double len = st.length;
    if (st.loop) return static_cast<float>(std::fmod(time, len));
    return static_cast<float>(time < len ? time : len);
}

// Finds a field on a component's type or its bases, with the type that declares it.
const FieldInfo* FindField(const TypeInfo* type, std::string_view fieldName, const TypeInfo*& owner) {
    for (const TypeInfo* cur = type; cur; cur = cur->base()) {
        for (const auto& f : cur->fields) {
            if (f.name == fieldName) {
                owner = cur;
                return &f;
            }
        }
    }
    return nullptr;
}

}  // namespace

// ---- controller and parameters ----

void Animator::SetRuntimeAnimatorController(const Ref<AnimatorController>& controller) {
    controller_ = controller;
    Rebind();
}

// For the const getters, which cannot rebind. It gives the controller only while it is still the
// one values_ and layers_ were built for; otherwise the getters answer with their defaults until a
// call to Sync has rebound.
const AnimatorController* Animator::bound() const {
    const AnimatorController* c = controller_.get();
    return (c && c == bound_) ? c : nullptr;
}

// Comes first in Param, Play and Advance, so that indexes into values_ and layers_ match the
// current controller. False means that there is none.
bool Animator::Sync() {
    // A controller that was replaced or destroyed (its bundle unloaded) rebinds.
    if (controller_.get() != bound_) Rebind();
    return bound_ != nullptr;
}

void Animator::Rebind() {
    // Counted like a state entry, so that a running pass notices a rebind even when the same
    // controller is bound again.
    ++entries_;
    bound_ = controller_.get();
    values_.clear();
    layers_.clear();
    if (!bound_) return;
    // All three defaults are copied whatever the type, which keeps a value's index equal to its
    // parameter's index.
    for (const auto& p : bound_->parameters) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : bound_->layers) {
        LayerPlay lp;
        // A negative default leaves the layer without a state, and AdvanceLayer and Info skip it.
        lp.state = l.defaultState;
        layers_.push_back(lp);
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports true only for a new key. The keys start with a different text for each kind
    // of problem, so a parameter and a state with the same hash each get their warning. Rebind
    // does not clear the set, so a warning is not repeated after it.
    if (warned_.insert(key).second) Log::Warning(text);
}

// The shared lookup of the setters: gives the index into values_, or -1 when there is no
// controller, no such parameter or one of another type. The last two warn once, and the setter
// then changes nothing.
int Animator::Param(int id, std::string_view name, AnimatorControllerParameterType type) {
    if (!Sync()) return -1;  // no controller: nothing to set
    const int idx = bound_->FindParameter(id);
    if (idx < 0) {
        WarnOnce("p" + std::to_string(id), "Parameter '" + Label(id, name) + "' does not exist.");
        return -1;
    }
    if (bound_->parameters[static_cast<size_t>(idx)].type != type) {
        WarnOnce("t" + std::to_string(id) + TypeName(type),
                 "Parameter '" + Label(id, name) + "' is not a " + TypeName(type) + ".");
        return -1;
    }
    return idx;
}

void Animator::SetBool(int id, bool value, std::string_view name) {
    const int idx = Param(id, name, AnimatorControllerParameterType::Bool);
    if (idx >= 0) values_[static_cast<size_t>(idx)].b = value;
}

void Animator::SetInteger(int id, int value, std::string_view name) {
    const int idx = Param(id, name, AnimatorControllerParameterType::Int);
    if (idx >= 0) values_[static_cast<size_t>(idx)].i = value;
}

void Animator::SetFloat(int id, float value, std::string_view name) {
    const int idx = Param(id, name, AnimatorControllerParameterType::Float);
    if (idx >= 0) values_[static_cast<size_t>(idx)].f = value;
}

void Animator::SetTriggerValue(int id, bool value, std::string_view name) {
    const int idx = Param(id, name, AnimatorControllerParameterType::Trigger);
    // A trigger is kept in the same flag as a bool; it stays set until it is reset or a transition
    // that tested it is taken.
    if (idx >= 0) values_[static_cast<size_t>(idx)].b = value;
}

bool Animator::GetBool(int id) const {
    const AnimatorController* c = bound();
    if (!c) return false;
    const int idx = c->FindParameter(id);
    if (idx < 0) return false;
    const auto type = c->parameters[static_cast<size_t>(idx)].type;
    // Triggers can be read here as well, because they share the flag b with bools.
    if (type != AnimatorControllerParameterType::Bool && type != AnimatorControllerParameterType::Trigger) return false;
    return values_[static_cast<size_t>(idx)].b;
}

int Animator::GetInteger(int id) const {
    const AnimatorController* c = bound();
    if (!c) return 0;
    const int idx = c->FindParameter(id);
    // Unlike the setters, the getters give no warning: an unknown parameter or a wrong type reads
    // as the default.
    if (idx < 0 || c->parameters[static_cast<size_t>(idx)].type != AnimatorControllerParameterType::Int) return 0;
    return values_[static_cast<size_t>(idx)].i;
}

float Animator::GetFloat(int id) const {
    const AnimatorController* c = bound();
    if (!c) return 0.0f;
    const int idx = c->FindParameter(id);
    if (idx < 0 || c->parameters[static_cast<size_t>(idx)].type != AnimatorControllerParameterType::Float) return 0.0f;
    return values_[static_cast<size_t>(idx)].f;
}

int Animator::parameterCount() const {
    const AnimatorController* c = bound();
    return c ? static_cast<int>(c->parameters.size()) : 0;
}

// ---- states ----

int Animator::layerCount() const {
    const AnimatorController* c = bound();
    return c ? static_cast<int>(c->layers.size()) : 0;
}

std::string Animator::GetLayerName(int layer) const {
    // Without a bound controller layerCount is 0, so this check also protects the use of bound()
    // below.
    if (layer < 0 || layer >= layerCount()) return {};
    return bound()->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (bound()->layers[static_cast<size_t>(i)].name == layerName) return i;
    }
    return -1;
}

bool Animator::HasState(int layer, int stateId) const {
    const AnimatorController* c = bound();
    return c && c->FindState(layer, stateId) >= 0;
}

void Animator::Play(int hash, int layer, float normalizedTime, std::string_view name) {
    if (!Sync()) return;
    if (!(normalizedTime > 0.0f)) normalizedTime = 0.0f;  // negative and NaN start at the beginning
    const int count = static_cast<int>(bound_->layers.size());
    if (layer >= count) {
        WarnOnce("l" + std::to_string(layer), "Invalid layer index " + std::to_string(layer) + ".");
        return;
    }
    // A negative layer searches them all: with three layers, -1 tries 0, 1 and 2 and enters the
    // state only in the first that has it. A layer of 0 or more tries just that one.
    const int first = layer >= 0 ? layer : 0;
    const int last = layer >= 0 ? layer : count - 1;
    for (int li = first; li <= last; ++li) {
        const int idx = bound_->FindState(li, hash);
        if (idx >= 0) {
            EnterState(li, idx, normalizedTime);
            return;
        }
    }
    WarnOnce("s" + std::to_string(hash), "State could not be found: " + Label(hash, name));
}

// Only records the new position. Fields, events and transitions of the state follow when its layer
// is next advanced.
void Animator::EnterState(int layer, int state, float normalizedTime) {
    LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    lp.state = state;
    const AnimatorState& st = bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // Turns the normalized start into seconds: 0.5 in a 2 s clip is 1 s. A state without a clip
    // counts one second as a full pass.
    lp.time = static_cast<double>(normalizedTime) * UnitLength(st);
    // Tells the next pass to include the start time itself, so that an event at exactly that time
    // fires.
    lp.fresh = true;
    ++entries_;
}

double Animator::NormalizedTime(const AnimatorState& st, double time) const { return time / UnitLength(st); }

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    const AnimatorController* c = bound();
    if (!c || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
    const LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    if (lp.state < 0) return info;
    const AnimatorState& st = c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(lp.state)];
    info.shortNameHash = st.nameHash;
    info.fullPathHash = st.fullPathHash;
    info.tagHash = st.tagHash;
    info.normalizedTime = static_cast<float>(NormalizedTime(st, lp.time));
    // The length as played: a 2 s clip at speed 2 lasts 1 s. At a speed of zero or below the plain
    // length is given, which avoids dividing by zero.
    info.length = st.speed > 0.0f ? st.length / st.speed : st.length;
    info.loop = st.loop;
    info.speed = st.speed;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const { return Info(layer); }

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    const AnimatorController* c = bound();
    if (!c || layer < 0 || layer >= static_cast<int>(layers_.size())) return out;
    const LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    if (lp.state < 0) return out;
    const AnimatorState& st = c->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(lp.state)];
    // A state without a clip gives an empty list.
    if (st.hasClip()) out.push_back(AnimatorClipInfo{st.clipName, st.length, 1.0f});
    return out;
}

// ---- the pass ----

void Animator::Advance(float deltaTime) {
    if (!Sync()) return;
    // A negative or NaN speed counts as zero, as does such a deltaTime below. The pass still runs
    // with a step of 0, so a stopped animator can still take transitions.
    const float mult = speed > 0.0f ? speed : 0.0f;
    const float step = deltaTime > 0.0f ? deltaTime * mult : 0.0f;
    // A handler may destroy this animator. The block is held locally so that alive can be read
    // afterwards, and it must be tested before any member is touched.
    const auto life = lifeBlock();
    const bool wasRunning = isActiveAndEnabled();
    const AnimatorController* controller = bound_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        AdvanceLayer(static_cast<int>(li), step);
        // Something an event did may have ended this pass altogether.
        if (!life->alive || controller_.get() != controller || bound_ != controller) return;
        // Tested only if the animator was running at the start, so that calling Advance on a
        // disabled one still covers all its layers.
        if (wasRunning && !isActiveAndEnabled()) return;
    }
}

void Animator::AdvanceLayer(int layer, float step) {
    LayerPlay& lp = layers_[static_cast<size_t>(layer)];
    if (lp.state < 0) return;
    const AnimatorState& st = bound_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(lp.state)];
    const double s0 = lp.time;
    const double s1 = s0 + static_cast<double>(step) * static_cast<double>(st.speed);
    // Later passes cover the time after s0 up to and including s1, so an event on a frame boundary
    // fires once: at 0.5 s it belongs to the pass from 0.4 to 0.5 and not to the one from 0.5 to
    // 0.6.
    const bool inclusive = lp.fresh;
    lp.fresh = false;
    // Stored before any field is written or handler called. A rebind in there rebuilds layers_ and
    // leaves lp dangling, and a Play in there sets a new time that must not be overwritten.
    lp.time = s1;
    const unsigned long long entry = entries_;
    const AnimatorController* controller = bound_;
    auto interrupted = [&] { return controller_.get() != controller || bound_ != controller || entries_ != entry; };

    if (st.hasClip()) {
        ApplyFields(st, ClipTime(st, s1));
        if (interrupted()) return;
        // A handler that changed the state or the controller ends this layer's pass.
        if (!FireEvents(layer, st, s0, s1, inclusive)) return;
    }
    // Reached only when nothing interrupted the pass, so a state that a handler chose with Play is
    // not replaced at once by a transition of the old state.
    CheckTransitions(layer, NormalizedTime(st, s0), NormalizedTime(st, s1), inclusive);
}

void Animator::ApplyFields(const AnimatorState& st, float clipTime) {
    for (const AnimatedField& f : st.fields) {
        // Looked up again on each pass, so children and components that were added or removed
        // since the last one are taken into account.
        Transform* target = transform().Find(f.path);
        Component* comp = target ? target->gameObject().GetComponent(f.componentType) : nullptr;
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = comp ? FindField(TypeRegistry::Get().TypeOf(*comp), f.fieldName, owner) : nullptr;
        if (!field) {
            WarnOnce("f" + f.path + ":" + f.componentType + "." + f.fieldName, "Animated field '" + (f.path.empty() ? std::string() : f.path + ":") + f.componentType + "." +
                              f.fieldName + "' not found on '" + gameObject().name + "'");
            continue;
        }
        const double v = f.Evaluate(clipTime);
        // The value is wrapped as JSON of the field's kind because the registered reader takes its
        // input in that form.
        nlohmann::json j;
        switch (f.kind) {
            case AnimatedField::Kind::Bool: j = v != 0.0; break;
            case AnimatedField::Kind::Int: j = static_cast<int>(v); break;
            case AnimatedField::Kind::Float: j = static_cast<float>(v); break;
        }
        ReadContext ctx;
        ctx.where = "animation of '" + gameObject().name + "'";
        // The field may be declared by a base type, so the object pointer must come from owner,
        // the type that declares it, and not from the component's own type.
        field->read(owner->fromObject(comp), j, ctx);
    }
}

// Calls the handlers of the events between s0 and s1. False means that a handler changed the state
// or the controller, or that the event is gone; the caller must then stop using st.
bool Animator::FireEvents(int layer, const AnimatorState& st, double s0, double s1, bool inclusive) {
    // A state with a negative speed runs backwards and fires no events.
    if (st.events.empty() || s1 < s0) return true;
    auto inRange = [&](double t) { return (inclusive ? t >= s0 : t > s0) && t <= s1; };
    const unsigned long long entry = entries_;
    const AnimatorController* controller = bound_;
    auto interrupted = [&] { return controller_.get() != controller || bound_ != controller || entries_ != entry; };
    const double len = st.length;
    // A state that does not loop keeps 0 for both, so each event is tested once at its own time.
    long long k0 = 0, k1 = 0;
    if (st.loop) {
        // The loops that the pass touches. With a 1 s clip and a pass from 0.9 to 2.1 these are 0
        // to 2; an event at 0.5 is tried at 0.5, 1.5 and 2.5, and only 1.5 lies in the range.
        k0 = static_cast<long long>(std::floor(s0 / len));
        k1 = static_cast<long long>(std::floor(s1 / len));
        // A huge step over a tiny loop still ends.
        if (k1 - k0 > 1000) {
            k0 = k1 - 1000;
            WarnOnce("events-loops:" + st.name,
                     "Animator on '" + gameObject().name + "': state '" + st.name +
                         "' looped more than 1000 times in one pass; only the events of the last 1000 loops fired. "
                         "Step the animator in shorter frames or lengthen the clip.");
        }
    }
    for (long long k = k0; k <= k1; ++k) {
        const double base = static_cast<double>(k) * len;
        for (size_t i = 0; i < st.events.size(); ++i) {
            AnimationEvent& ev = *st.events[i];
            if (!inRange(base + static_cast<double>(ev.time))) continue;
            // The layer's time has already moved to the end of the pass, so a receiver sees that
            // time and not the event's own.
            ev.animatorStateInfo = Info(layer);
            if (!SendEvent(ev) || interrupted()) return false;
        }
    }
    return true;
}

bool Animator::SendEvent(AnimationEvent& ev) {
    // Copies: a handler may unload the controller that owns the event.
    const std::string function = ev.functionName;
    // Lets the loop ask whether ev still exists without touching ev itself.
    const auto eventLife = ev.lifeBlock();
    // The list is complete before the first call: a component that a handler adds does not get
    // this event, and one that it destroys reads as null and is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : gameObject().components()) receivers.emplace_back(c.get());
    bool received = false;
    for (const auto& ref : receivers) {
        Component* c = ref.get();
        if (!c) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        const MethodInfo* m = type ? type->FindMethod(function) : nullptr;
        if (!m) continue;
        MethodArg arg;
        switch (m->argKind) {
            case ArgKind::None: break;
            case ArgKind::Bool: arg = ev.intParameter != 0; break;
            case ArgKind::Int: arg = ev.intParameter; break;
            case ArgKind::Float: arg = ev.floatParameter; break;
            case ArgKind::String: arg = ev.stringParameter; break;
            case ArgKind::Object: arg = static_cast<Object*>(&ev); break;
        }
        received = true;
        TypeRegistry::Get().CallMethod(*c, function, arg);
        // Later receivers would read their argument from ev, so the rest are dropped once it is
        // gone.
        if (!eventLife->alive) return false;
    }
    if (!received) {
        WarnOnce("e" + function, "AnimationEvent '" + function + "' on '" + gameObject().name + "' has no receiver");
    }
    return true;
}

// All conditions must hold, and a transition without conditions holds at once.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        // A negative index refers to no parameter, so the transition can never be taken.
        if (c.parameterIndex < 0) return false;
        const auto& p = bound_->parameters[static_cast<size_t>(c.parameterIndex)];
        const Value& v = values_[static_cast<size_t>(c.parameterIndex)];
        bool holds = false;
        if (p.type == AnimatorControllerParameterType::Float) {
            const float x = v.f;
            // Compared as float on both sides: 0.1 as a double differs from 0.1f, so Equals would
            // fail for a value set to the very same number.
            const float th = static_cast<float>(c.threshold);
            switch (c.mode) {
                case AnimatorConditionMode::If: holds = x != 0.0f; break;
                case AnimatorConditionMode::IfNot: holds = x == 0.0f; break;
                case AnimatorConditionMode::Greater: holds = x > th; break;
                case AnimatorConditionMode::Less: holds = x < th; break;
                case AnimatorConditionMode::Equals: holds = x == th; break;
                case AnimatorConditionMode::NotEqual: holds = x != th; break;
            }
        } else {
            // A double holds each int exactly, and bools and triggers become 1 or 0, so that one
            // set of comparisons serves all three types.
            const double x = p.type == AnimatorControllerParameterType::Int ? static_cast<double>(v.i) : (v.b ? 1.0 : 0.0);
            switch (c.mode) {
                case AnimatorConditionMode::If: holds = x != 0.0; break;
                case AnimatorConditionMode::IfNot: holds = x == 0.0; break;
                case AnimatorConditionMode::Greater: holds = x > c.threshold; break;
                case AnimatorConditionMode::Less: holds = x < c.threshold; break;
                case AnimatorConditionMode::Equals: holds = x == c.threshold; break;
                case AnimatorConditionMode::NotEqual: holds = x != c.threshold; break;
            }
        }
        if (!holds) return false;
    }
    return true;
}

// Takes at most one transition for the layer in a pass: first those from any state, then those
// from the current one, each in list order, so an earlier entry wins. n0 and n1 are the ends of
// the pass in passes of the state.
void Animator::CheckTransitions(int layer, double n0, double n1, bool inclusive) {
    const AnimatorControllerLayer& l = bound_->layers[static_cast<size_t>(layer)];
    const int current = layers_[static_cast<size_t>(layer)].state;
    const AnimatorState& st = l.states[static_cast<size_t>(current)];
    auto exitReached = [&](const AnimatorStateTransition& t) {
        if (!t.hasExitTime) return true;
        const double e = t.exitTime > 0.0f ? static_cast<double>(t.exitTime) : 0.0;
        if (st.loop && e < 1.0) {
            // Once per loop: this pass crossed exitTime + k for a whole k >= 0.
            double k = inclusive ? std::ceil(n0 - e) : std::floor(n0 - e) + 1.0;
            if (k < 0.0) k = 0.0;
            // With an exit time of 0.75 and a pass from 1.6 to 1.8, k is 1 and 1.75 has been
            // crossed. The next pass, from 1.8 to 1.9, looks for 2.75 and fails, so the conditions
            // must hold in the very pass that crosses the point.
            return k + e <= n1;
        }
        // Here the exit time stays reached once it has passed, so conditions that come true later
        // still let the transition go.
        return n1 >= e;
    };
    for (int pass = 0; pass < 2; ++pass) {
        const bool any = pass == 0;
        for (const AnimatorStateTransition& t : l.transitions) {
            if (any ? t.from != AnimatorStateTransition::kAnyState : t.from != current) continue;
            // Otherwise a transition from any state whose conditions stay true would restart its
            // own target on each pass.
            if (any && t.to == current && !t.canTransitionToSelf) continue;
            if (!exitReached(t) || !ConditionsHold(t)) continue;
            // The triggers this transition tested are used up.
            for (const AnimatorCondition& c : t.conditions) {
                if (c.mode == AnimatorConditionMode::If &&
                    bound_->parameters[static_cast<size_t>(c.parameterIndex)].type ==
                        AnimatorControllerParameterType::Trigger) {
                    // Happens only for the transition that is taken; a trigger whose transition
                    // was held back by an exit time or another condition stays set for a later
                    // pass.
                    values_[static_cast<size_t>(c.parameterIndex)].b = false;
                }
            }
            EnterState(layer, t.to, t.offset);
            return;
        }
    }
}

// ---- life cycle ----

void Animator::OnEnable() {
    Runtime::Current().System<AnimatorSystem>().Add(*this);
    // Enabling starts over: parameters return to their defaults and each layer to its default
    // state, so values set before are lost.
    Rebind();
}

void Animator::OnDisable() {
    // The runtime or the system may already be gone when a component is disabled, so both are
    // looked up in the form that can return null.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (auto* sys = rt->TrySystem<AnimatorSystem>()) sys->Remove(*this);
    }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    // Registered with its setter and not as a plain field, so that assigning the controller by
    // name also rebinds. The casts below pick the overloads that take a name.
    t.Property("runtimeAnimatorController", &Animator::runtimeAnimatorController,
               &Animator::SetRuntimeAnimatorController)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode)
        .Method("SetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::SetTrigger))
        .Method("ResetTrigger", static_cast<void (Animator::*)(std::string_view)>(&Animator::ResetTrigger))
        .Method("Rebind", &Animator::Rebind);
}

ENG_REGISTER(Animator, Behaviour)

}  // namespace eng
