/*
 * Runs authored calls by name and turns them to and from JSON. The component is looked up again at
 * each invocation, so a call follows what its object holds at that moment. Loading gives the
 * ReadContext callbacks that write into the call, which must therefore stay at one address until
 * they have run.
 */
#include "engine/core/EventList.h"

namespace eng {

namespace detail {
// A target that no longer resolves ends the call quietly; a missing component or method also logs
// a warning.
bool InvokePersistentCall(const PersistentCall& call, const MethodArg& dynamicArg) {
    Object* target = call.target.get();
    if (!target) return false;
    if (!call.component.empty()) {
        // The target may be the object or one of its components; either way the search covers the
        // whole object.
        GameObject* go = dynamic_cast<GameObject*>(target);
        if (!go) {
            if (auto* c = dynamic_cast<Component*>(target)) go = &c->gameObject();
        }
        target = go ? go->GetComponent(call.component) : nullptr;
        if (!target) {
            Log::Warning("Missing component " + call.component + " for event call " + call.method);
            return false;
        }
    }
    bool ok = TypeRegistry::Get().CallMethod(*target, call.method, call.dynamic ? dynamicArg : call.argument);
    if (!ok) Log::Warning("Event call target has no method " + call.method);
    return ok;
}
}  // namespace detail

nlohmann::json PersistentCallToJson(const PersistentCall& call, WriteContext& ctx) {
    nlohmann::json j;
    j["target"] = ctx.RefToJson(call.target.get());
    if (!call.component.empty()) j["component"] = call.component;
    j["method"] = call.method;
    if (call.dynamic) j["dynamic"] = true;
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            // An empty argument writes no arg key, and loading without that key leaves the
            // argument untouched.
            if constexpr (std::is_same_v<V, std::monostate>) {
            } else if constexpr (std::is_same_v<V, Object*>) {
                j["arg"] = ctx.RefToJson(v);
            } else {
                j["arg"] = v;
            }
        },
        call.argument);
    return j;
}

void PersistentCallFromJson(PersistentCall& call, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected a call object", &j);
    call.component = j.value("component", std::string());
    call.method = j.value("method", std::string());
    call.dynamic = j.value("dynamic", false);
    PersistentCall* slot = &call;
    if (auto t = j.find("target"); t != j.end() && !t->is_null()) {
        ctx.ResolveRef(*t, [slot](Object* o) { slot->target = Ref<Object>(o); });
    }
    if (auto a = j.find("arg"); a != j.end()) {
        // The integer test must precede the general number test, which integers pass too: 3 goes
        // to ReadInteger, 3.5 to ReadSingle.
        if (a->is_boolean()) call.argument = a->get<bool>();
        else if (a->is_number_integer()) call.argument = ReadInteger<int>(*a);
        else if (a->is_number()) call.argument = ReadSingle(*a);
        else if (a->is_string()) call.argument = a->get<std::string>();
        else if (a->is_object() && a->contains("ref")) {
            // Holds a typed null until the reference is resolved.
            call.argument = static_cast<Object*>(nullptr);
            ctx.ResolveRef(*a, [slot](Object* o) { slot->argument = o; });
        }
    }
}

}  // namespace eng
