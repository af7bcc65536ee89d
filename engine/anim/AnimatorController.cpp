/*
 * Builds an AnimatorController from JSON text. LoadAnimatorController parses the text and FromJson
 * walks the tree, reading parameters first, then for each layer its states and last its
 * transitions, because conditions store parameter indexes and transitions store state indexes.
 * Mistakes that can be contained log a warning, then fall back to a default, skip the entry or
 * keep it inert. Structural ones, such as a missing required key or a wrong JSON type, throw a
 * json exception that FromJson turns into an error and a null result. FindParameter and FindState
 * then look up the finished data by hash.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {

using nlohmann::json;

// Serves as the source of a layer transition that names none and as the name shown in warnings. It
// is compared exactly, so other casing is looked up as an ordinary state name.
constexpr std::string_view kAnyState = "Any State";

// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Collects the warnings of one file under its name.
struct Reader {
    std::string name;
    void Warn(const std::string& text) const { Log::Warning("Animator controller '" + name + "': " + text); }
    // A number of an entry: a missing key gives the fallback; one out of range (or, for an
    // int, with a fraction) too, with a warning naming the key. Another type is malformed.
    float Float(const json& entry, const char* key, float fallback) const {
        // An entry that is not an object has no keys, so it takes the same path as a missing key
        // and yields the fallback.
        auto it = entry.is_object() ? entry.find(key) : entry.end();
        if (it == entry.end()) return fallback;
        // Throwing here abandons the whole controller, unlike the range problem below, which costs
        // only this one value.
        if (!it->is_number()) throw json::type_error::create(302, std::string("'") + key + "' must be a number", &*it);
        if (auto v = SingleNumber(*it)) return *v;
        Warn(std::string("'") + key + "' is not a number within float range; it keeps its default");
        return fallback;
    }
    int Int(const json& entry, const char* key, int fallback) const {
        auto it = entry.is_object() ? entry.find(key) : entry.end();
        if (it == entry.end()) return fallback;
        if (!it->is_number()) throw json::type_error::create(302, std::string("'") + key + "' must be a number", &*it);
        if (auto v = WholeNumber<int>(*it)) return *v;
        Warn(std::string("'") + key + "' is not a whole number within range; it keeps its default");
        return fallback;
    }
    // Has no fallback, unlike Float: a key without a usable time has no place in the curve, so the
    // load fails.
    float Time(const json& v) const {
        if (auto f = SingleNumber(v)) return *f;
        throw json::type_error::create(302, "a key time must be a number within float range", &v);
    }
};

// Ignores case. On false, out keeps its earlier value, so the caller must check the result before
// using it.
bool ParseParameterType(std::string_view text, AnimatorControllerParameterType& out) {
    const std::string t = Lower(text);
    if (t == "bool") out = AnimatorControllerParameterType::Bool;
    else if (t == "int" || t == "integer") out = AnimatorControllerParameterType::Int;
    else if (t == "float") out = AnimatorControllerParameterType::Float;
    else if (t == "trigger") out = AnimatorControllerParameterType::Trigger;
    else return false;
    return true;
}

// On false the mode stays at whatever the caller had, here the default If. ReadTransition
// therefore blocks such a condition through its parameter index and not through the mode.
bool ParseConditionMode(std::string_view text, AnimatorConditionMode& out) {
    const std::string t = Lower(text);
    if (t == "if") out = AnimatorConditionMode::If;
    else if (t == "ifnot") out = AnimatorConditionMode::IfNot;
    else if (t == "greater") out = AnimatorConditionMode::Greater;
    else if (t == "less") out = AnimatorConditionMode::Less;
    else if (t == "equals") out = AnimatorConditionMode::Equals;
    else if (t == "notequal") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// A number or a bool read as a number.
double Number(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    // JSON numbers are finite doubles; the float ones are checked where they are stored.
    if (!v.is_number()) throw json::type_error::create(302, "a key value must be a number or a bool", &v);
    return v.get<double>();
}

// A parameter's position in c.parameters is the index that conditions store. Skipped entries take
// no position, so indexes follow the kept parameters and can differ from positions in the JSON
// array.
void ReadParameters(const Reader& r, const json& arr, AnimatorController& c) {
    if (!arr.is_array()) throw json::type_error::create(302, "\"parameters\" must be an array", &arr);
    for (const json& p : arr) {
        AnimatorControllerParameter param;
        param.name = p.at("name").get<std::string>();
        param.nameHash = Hash(param.name);
        if (!ParseParameterType(p.value("type", std::string("Bool")), param.type)) {
            r.Warn("parameter '" + param.name + "' has an unknown type and is skipped");
            continue;
        }
        // Compares hashes because every lookup goes by hash: a second entry with an equal hash
        // could never be found.
        if (c.FindParameter(param.nameHash) >= 0) {
            r.Warn("parameter '" + param.name + "' is declared twice; the first is kept");
            continue;
        }
        // An explicit null counts as no default given.
        if (auto it = p.find("default"); it != p.end() && !it->is_null()) {
            const double v = Number(*it);
            const bool isInt = param.type == AnimatorControllerParameterType::Int;
            // The range must be settled before the casts below, since converting an out-of-range
            // double to int is undefined. For an Int, 2.5 fails the trunc test and 3000000000
            // fails the upper limit; for a Float both pass.
            const bool fits = isInt ? (std::trunc(v) == v && v >= std::numeric_limits<int>::min() &&
                                       v <= std::numeric_limits<int>::max())
                                    : std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
            if (!fits) {
                r.Warn("parameter '" + param.name + "' has a default " +
                       (isInt ? "that is not a whole number within range" : "beyond float range") +
                       "; it keeps its default");
            } else {
                // Fills all three forms whatever the declared type: a Float default of 2.7 gives
                // 2.7, 2 and true, and a Bool default of true gives 1.0, 1 and true.
                param.defaultFloat = isInt ? static_cast<float>(static_cast<int>(v)) : static_cast<float>(v);
                // A default that is not an Int may exceed the int range, where the cast would be
                // undefined, so a float default of 3000000000 leaves 0 here.
                param.defaultInt = isInt ? static_cast<int>(v)
                                         : (std::fabs(v) < 2147483647.0 ? static_cast<int>(v) : 0);
                param.defaultBool = v != 0.0;
            }
        }
        c.parameters.push_back(std::move(param));
    }
}

// Relies on st.name and st.length being set already, which ReadState does before calling.
void ReadEvents(const Reader& r, const json& arr, AnimatorState& st) {
    for (const json& e : arr) {
        auto ev = std::make_unique<AnimationEvent>();
        ev->time = r.Float(e, "time", 0.0f);
        ev->functionName = e.at("function").get<std::string>();
        ev->name = ev->functionName;
        ev->intParameter = r.Int(e, "int", 0);
        ev->floatParameter = r.Float(e, "float", 0.0f);
        ev->stringParameter = e.value("string", std::string());
        // Both ends are inside: with a length of 1.0, an event at 1.0 passes and one at 1.2 is
        // warned about. The event is stored either way.
        if (ev->time < 0.0f || ev->time > st.length) {
            r.Warn("event '" + ev->functionName + "' of state '" + st.name + "' lies outside its clip and never fires");
        }
        st.events.push_back(std::move(ev));
    }
    // Stable, so events with the same time keep their file order.
    std::stable_sort(st.events.begin(), st.events.end(),
                     [](const auto& a, const auto& b) { return a->time < b->time; });
}

// Each field holds its own keys sorted by time. Component and field names are stored as text and
// not checked here.
void ReadFields(const Reader& r, const json& arr, AnimatorState& st) {
    for (const json& f : arr) {
        AnimatedField field;
        field.path = f.value("path", std::string());
        field.componentType = f.at("component").get<std::string>();
        field.fieldName = f.at("field").get<std::string>();
        const std::string kind = Lower(f.value("type", std::string("float")));
        if (kind == "bool") field.kind = AnimatedField::Kind::Bool;
        else if (kind == "int" || kind == "integer") field.kind = AnimatedField::Kind::Int;
        else if (kind == "float") field.kind = AnimatedField::Kind::Float;
        else {
            r.Warn("animated field '" + field.fieldName + "' of state '" + st.name + "' has an unknown type and is skipped");
            // Leaves before the keys are read, so malformed keys of a skipped field do not fail
            // the load.
            continue;
        }
        for (const json& k : f.at("keys")) {
            AnimatedField::Key key;
            // A key is either a pair or an object: [0.5, true] and {"time": 0.5, "value": true}
            // both give time 0.5 and value 1.0.
            if (k.is_array()) {
                key.time = r.Time(k.at(0));
                key.value = Number(k.at(1));
            } else {
                key.time = r.Time(k.at("time"));
                key.value = Number(k.at("value"));
            }
            field.keys.push_back(key);
        }
        // Keys may come in any order in the file; those with equal times keep the order they were
        // written in.
        std::stable_sort(field.keys.begin(), field.keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        st.fields.push_back(std::move(field));
    }
}

void ReadState(const Reader& r, const std::string& layerName, const json& s, AnimatorState& st) {
    st.name = s.at("name").get<std::string>();
    st.nameHash = Hash(st.name);
    // Lets FindState accept "Layer.State" as well as the short name, so the layer's name must be
    // known before its states are read.
    st.fullPathHash = Hash(layerName + "." + st.name);
    st.tag = s.value("tag", std::string());
    st.tagHash = Hash(st.tag);
    st.length = r.Float(s, "length", 0.0f);
    // Written as a negated comparison so that NaN would be caught along with negative values.
    if (!(st.length >= 0.0f)) {
        r.Warn("state '" + st.name + "' has a negative length; it plays as an empty state");
        st.length = 0.0f;
    }
    st.clipName = s.value("clip", st.name);
    st.loop = s.value("loop", false);
    st.speed = r.Float(s, "speed", 1.0f);
    if (!(st.speed >= 0.0f)) {
        r.Warn("state '" + st.name + "' has a negative speed; it is held still");
        st.speed = 0.0f;
    }
    // The contains test must come first: operator[] on a const json object requires the key to
    // exist. An empty list or a null counts as absent and causes no warning below.
    const bool hasEvents = s.contains("events") && !s["events"].empty();
    const bool hasFields = s.contains("fields") && !s["fields"].empty();
    if (!st.hasClip() && (hasEvents || hasFields)) {
        r.Warn("state '" + st.name + "' has no clip length; its events and fields are ignored");
        return;
    }
    if (hasEvents) ReadEvents(r, s["events"], st);
    if (hasFields) ReadFields(r, s["fields"], st);
}

// Matches the exact name, case included, and returns -1 when there is none. Used while loading,
// where names must be resolved to indexes.
int StateIndex(const AnimatorControllerLayer& layer, std::string_view name) {
    for (size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Expects the layer's states to be complete and from to be kAnyState or a valid index, since it is
// used to index the states without a check.
void ReadTransition(const Reader& r, const AnimatorController& c, AnimatorControllerLayer& layer, const json& t,
                    int from) {
    AnimatorStateTransition tr;
    tr.from = from;
    const std::string fromName = from == AnimatorStateTransition::kAnyState
                                     ? std::string(kAnyState)
                                     : layer.states[static_cast<size_t>(from)].name;
    const std::string toName = t.at("to").get<std::string>();
    tr.to = StateIndex(layer, toName);
    // Only an unknown target drops the transition; an unusable condition keeps it but stops it
    // from firing.
    if (tr.to < 0) {
        r.Warn("transition from '" + fromName + "' goes to unknown state '" + toName + "' and is dropped");
        return;
    }
    tr.hasExitTime = t.value("hasExitTime", false);
    tr.exitTime = r.Float(t, "exitTime", 1.0f);
    tr.duration = r.Float(t, "duration", 0.0f);
    tr.offset = r.Float(t, "offset", 0.0f);
    tr.canTransitionToSelf = t.value("canTransitionToSelf", true);
    if (auto it = t.find("conditions"); it != t.end()) {
        for (const json& cj : *it) {
            AnimatorCondition cond;
            cond.parameter = cj.at("parameter").get<std::string>();
            if (!ParseConditionMode(cj.value("mode", std::string("If")), cond.mode)) {
                // The condition is kept with parameterIndex still -1, so it never holds. Leaving
                // it out instead would loosen the transition, which could then fire on its
                // remaining conditions alone.
                r.Warn("condition on '" + cond.parameter + "' has an unknown mode; the transition from '" + fromName +
                       "' never fires");
            } else {
                cond.parameterIndex = c.FindParameter(Hash(cond.parameter));
                if (cond.parameterIndex < 0) {
                    r.Warn("condition on unknown parameter '" + cond.parameter + "'; the transition from '" +
                           fromName + "' never fires");
                }
            }
            // A bool threshold is read as 1 or 0, and a missing one stays 0.
            if (auto th = cj.find("threshold"); th != cj.end()) cond.threshold = Number(*th);
            tr.conditions.push_back(std::move(cond));
        }
    }
    layer.transitions.push_back(std::move(tr));
}

// Goes through the states twice: the first pass settles every index, the second reads the
// transitions, so a transition may lead to a state written later in the file.
void ReadLayer(const Reader& r, const AnimatorController& c, const json& l, AnimatorControllerLayer& layer) {
    layer.name = l.value("name", std::string("Base Layer"));
    const json& states = l.at("states");
    if (!states.is_array()) throw json::type_error::create(302, "\"states\" must be an array", &states);
    for (const json& s : states) {
        AnimatorState st;
        ReadState(r, layer.name, s, st);
        // Full path hashes contain the layer name, so states are only required to be unique within
        // their own layer.
        if (StateIndex(layer, st.name) >= 0) {
            r.Warn("state '" + st.name + "' is declared twice in layer '" + layer.name + "'; the first is kept");
            continue;
        }
        layer.states.push_back(std::move(st));
    }
    if (layer.states.empty()) {
        r.Warn("layer '" + layer.name + "' has no states");
        // Without states no transition could be resolved, so none are read. The caller still adds
        // the empty layer, which keeps the indexes of later layers in line with the file.
        return;
    }
    layer.defaultState = 0;
    if (auto it = l.find("defaultState"); it != l.end()) {
        const std::string def = it->get<std::string>();
        const int idx = StateIndex(layer, def);
        if (idx < 0) r.Warn("default state '" + def + "' is unknown; the first state is the default");
        else layer.defaultState = idx;
    }
    // Transitions of the layer, then those written inside each state, keep file order.
    if (auto it = l.find("transitions"); it != l.end()) {
        for (const json& t : *it) {
            // A transition listed on the layer without "from" applies from any state.
            const std::string fromName = t.value("from", std::string(kAnyState));
            int from = AnimatorStateTransition::kAnyState;
            if (fromName != kAnyState) {
                from = StateIndex(layer, fromName);
                if (from < 0) {
                    r.Warn("transition from unknown state '" + fromName + "' is dropped");
                    continue;
                }
            }
            ReadTransition(r, c, layer, t, from);
        }
    }
    for (const json& s : states) {
        auto it = s.find("transitions");
        if (it == s.end()) continue;
        // Looked up by name because skipped duplicates shift positions: for entries A, A, B, the
        // state B is third in the file but has index 1. The lookup cannot fail, as every entry was
        // kept or shares its name with a kept one. A "from" key inside a state is not read.
        const int from = StateIndex(layer, s.at("name").get<std::string>());
        for (const json& t : *it) ReadTransition(r, c, layer, t, from);
    }
}

}  // namespace

// Returns the first match or -1. The index stays valid only while the parameters vector keeps its
// order.
int AnimatorController::FindParameter(int nameHash) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// Accepts the hash of either the short name or "Layer.State". A layer out of range gives -1, the
// same as an unknown state.
int AnimatorController::FindState(int layer, int nameHash) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const auto& states = layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == nameHash || states[i].fullPathHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

// Returns null on malformed data, and the partly filled controller is then freed with its
// unique_ptr. A controller with no layers is still returned, with a warning.
std::unique_ptr<AnimatorController> AnimatorController::FromJson(std::string_view name, const nlohmann::json& j) {
    Reader r{std::string(name)};
    if (!j.is_object()) {
        Log::Error("Animator controller '" + r.name + "' is not a JSON object");
        return nullptr;
    }
    auto c = std::make_unique<AnimatorController>();
    c->name = r.name;
    try {
        // Must run before any layer: ReadTransition looks parameters up in c, and a condition read
        // earlier would find none and never hold.
        if (auto it = j.find("parameters"); it != j.end()) ReadParameters(r, *it, *c);
        if (auto it = j.find("layers"); it != j.end()) {
            if (!it->is_array()) throw json::type_error::create(302, "\"layers\" must be an array", &*it);
            for (const json& l : *it) {
                AnimatorControllerLayer layer;
                ReadLayer(r, *c, l, layer);
                c->layers.push_back(std::move(layer));
            }
        } else if (j.contains("states")) {
            // One layer written at the top level.
            AnimatorControllerLayer layer;
            // The root object itself is read as the layer, so a top-level "name" becomes the
            // layer's name and enters the full path hashes, while the controller keeps the name
            // passed in.
            ReadLayer(r, *c, j, layer);
            c->layers.push_back(std::move(layer));
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Animator controller '" + r.name + "' is malformed: " + e.what());
        return nullptr;
    }
    if (c->layers.empty()) r.Warn("no layers");
    return c;
}

std::unique_ptr<AnimatorController> LoadAnimatorController(std::string_view name, std::string_view text) {
    // The last argument turns off parse exceptions; bad text yields a discarded value, tested
    // next.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Animator controller '" + std::string(name) + "' is not valid JSON");
        return nullptr;
    }
    return AnimatorController::FromJson(name, j);
}

ENG_REGISTER(AnimatorController, Object)

}  // namespace eng
