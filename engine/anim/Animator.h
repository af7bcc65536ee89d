#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorClipInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Hash.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays a controller's state machine on its object: parameters, instant transitions,
// clip time, animation events and animated fields. Stepped after Update by the
// AnimatorSystem; enabling (again) restarts every layer's default state with the
// parameters at their defaults.
class Animator : public Behaviour {
public:
    float speed = 1.0f;  // multiplies every state's speed; below 0 counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Ref<AnimatorController> runtimeAnimatorController() const { return controller_; }
    // Rebinds: parameters to their defaults, every layer to its default state.
    void SetRuntimeAnimatorController(const Ref<AnimatorController>& controller);

    static int StringToHash(std::string_view name) { return Hash(name); }

    // Unknown names or a parameter of another type log a warning (once per name) and do nothing.
    void SetBool(std::string_view name, bool value) { SetBool(Hash(name), value, name); }
    void SetBool(int id, bool value) { SetBool(id, value, {}); }
    void SetInteger(std::string_view name, int value) { SetInteger(Hash(name), value, name); }
    void SetInteger(int id, int value) { SetInteger(id, value, {}); }
    void SetFloat(std::string_view name, float value) { SetFloat(Hash(name), value, name); }
    void SetFloat(int id, float value) { SetFloat(id, value, {}); }
    void SetTrigger(std::string_view name) { SetTriggerValue(Hash(name), true, name); }
    void SetTrigger(int id) { SetTriggerValue(id, true, {}); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(Hash(name), false, name); }
    void ResetTrigger(int id) { SetTriggerValue(id, false, {}); }
    // Unknown parameters read as false / 0. GetBool also reads a trigger.
    bool GetBool(std::string_view name) const { return GetBool(Hash(name)); }
    bool GetBool(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(Hash(name)); }
    int GetInteger(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(Hash(name)); }
    float GetFloat(int id) const;
    int parameterCount() const;

    // Jumps at once to a state (short name or "Layer.State"); layer -1 takes the first
    // layer that has it. An unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        Play(Hash(stateName), layer, normalizedTime, stateName);
    }
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0.0f) {
        Play(stateNameHash, layer, normalizedTime, {});
    }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The current state's clip; empty without a controller or for a state without a clip.
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    bool IsInTransition(int) const { return false; }  // transitions are instant
    bool HasState(int layer, int stateId) const;
    bool HasState(int layer, std::string_view stateName) const { return HasState(layer, Hash(stateName)); }
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view layerName) const;

    // Parameters to their defaults and every layer to its default state at time 0.
    void Rebind();
    // One pass: clip time, animated fields, events, then at most one transition per layer.
    // The system calls it; a sequence player may drive a disabled animator with it.
    void Advance(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerPlay {
        int state = -1;
        double time = 0.0;   // clip seconds since the state began, past the length for loops
        bool fresh = true;   // the next pass includes the start time for events
    };

    const AnimatorController* bound() const;
    bool Sync();
    int Param(int id, std::string_view name, AnimatorControllerParameterType type);
    void SetBool(int id, bool value, std::string_view name);
    void SetInteger(int id, int value, std::string_view name);
    void SetFloat(int id, float value, std::string_view name);
    void SetTriggerValue(int id, bool value, std::string_view name);
    void Play(int hash, int layer, float normalizedTime, std::string_view name);
    void WarnOnce(const std::string& key, const std::string& text);

    void EnterState(int layer, int state, float normalizedTime);
    void AdvanceLayer(int layer, float step);
    void ApplyFields(const AnimatorState& st, float clipTime);
    bool FireEvents(int layer, const AnimatorState& st, double s0, double s1, bool inclusive);
    bool SendEvent(AnimationEvent& ev);
    void CheckTransitions(int layer, double n0, double n1, bool inclusive);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    double NormalizedTime(const AnimatorState& st, double time) const;
    AnimatorStateInfo Info(int layer) const;

    Ref<AnimatorController> controller_;
    const AnimatorController* bound_ = nullptr;  // the controller the values below belong to
    std::vector<Value> values_;
    std::vector<LayerPlay> layers_;
    unsigned long long entries_ = 0;  // counts state entries, to notice changes made by event handlers
    std::unordered_set<std::string> warned_;
};

}  // namespace eng
