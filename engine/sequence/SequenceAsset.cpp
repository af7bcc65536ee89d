/*
 * Turns the JSON text of a sequence into a SequenceData held by a SequenceAsset. Load parses the
 * text and passes each track to Reader, which works down through clips and markers. Faults come in
 * two grades: a value of the wrong type throws and refuses the whole file, while a value of the
 * right type that makes no sense costs only its own part and a warning. The length is settled
 * last, because its default depends on the parts that were kept.
 */
#include "engine/sequence/SequenceAsset.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {
namespace {

using nlohmann::json;

// The readers of single values treat a missing key and an explicit null alike, as the fallback.
// Their type errors are caught in Load; Marker, Clip and Track return false when the part is to be
// dropped.
struct Reader {
    std::string where;  // "Sequence 'Name'"

    void Warn(const std::string& text) const { Log::Warning(where + ": " + text); }

    // A finite number or the default; anything else of the wrong type throws (the whole
    // file is refused).
    double Number(const json& j, const char* key, double fallback) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_number()) throw json::type_error::create(302, std::string("'") + key + "' must be a number", &*it);
        return it->get<double>();
    }
    std::string Text(const json& j, const char* key, const std::string& fallback) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_string()) throw json::type_error::create(302, std::string("'") + key + "' must be a string", &*it);
        return it->get<std::string>();
    }
    bool Flag(const json& j, const char* key, bool fallback) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return fallback;
        if (!it->is_boolean()) throw json::type_error::create(302, std::string("'") + key + "' must be true or false", &*it);
        return it->get<bool>();
    }
    // The pointer leads into j, so it is good only as long as j lives. Null stands for an absent
    // list; an empty list gives a pointer.
    const json* List(const json& j, const char* key) const {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return nullptr;
        if (!it->is_array()) throw json::type_error::create(302, std::string("'") + key + "' must be a list", &*it);
        return &*it;
    }
    // Unlike the other readers, this one only warns about a wrong type. It returns a copy, so the
    // asset doesn't depend on the parsed document.
    json Fields(const json& j, const std::string& what) const {
        auto it = j.find("fields");
        if (it == j.end() || it->is_null()) return json::object();
        if (!it->is_object()) {
            Warn(what + ": 'fields' is not an object; ignored");
            return json::object();
        }
        return *it;
    }

    // Fills m before judging it, so after a false result m is half filled and must be discarded.
    bool Marker(const json& j, const std::string& what, SequenceMarker& m) const {
        if (!j.is_object()) throw json::type_error::create(302, "a marker must be an object", &j);
        m.time = Number(j, "time", 0.0);
        m.method = Text(j, "method", "");
        m.emitOnce = Flag(j, "emitOnce", false);
        if (!std::isfinite(m.time) || m.time < 0.0) {
            Warn(what + ": marker '" + m.method + "' has a time below 0; dropped");
            return false;
        }
        if (m.method.empty()) {
            Warn(what + ": a marker has no method; dropped");
            return false;
        }
        if (auto a = j.find("arg"); a != j.end() && !a->is_null()) {
            // Integers are tested before numbers in general, because is_number is true for both: 3
            // takes the ReadInteger branch and 3.5 the ReadSingle one. An unusable argument leaves
            // the marker in place without one.
            if (a->is_boolean()) m.argument = a->get<bool>();
            else if (a->is_number_integer()) m.argument = ReadInteger<int>(*a);
            else if (a->is_number()) m.argument = ReadSingle(*a);
            else if (a->is_string()) m.argument = a->get<std::string>();
            else Warn(what + ": marker '" + m.method + "' has an argument that is not a bool, number or text; ignored");
        }
        return true;
    }

    void Markers(const json& j, const std::string& what, std::vector<SequenceMarker>& out) const {
        const json* list = List(j, "markers");
        if (!list) return;
        for (const auto& e : *list) {
            SequenceMarker m;
            if (Marker(e, what, m)) out.push_back(std::move(m));
        }
    }

    // A bad start or duration drops the clip, while a bad ease only falls back to 0. Eases longer
    // than the clip pass unchanged, since WeightAt cuts them to fit.
    bool Clip(const json& j, const std::string& what, SequenceClip& c) const {
        if (!j.is_object()) throw json::type_error::create(302, "a clip must be an object", &j);
        c.name = Text(j, "name", "");
        c.start = Number(j, "start", 0.0);
        c.duration = Number(j, "duration", 0.0);
        c.easeIn = Number(j, "easeIn", 0.0);
        c.easeOut = Number(j, "easeOut", 0.0);
        const std::string label = what + " clip '" + c.name + "'";
        if (!std::isfinite(c.start) || c.start < 0.0) {
            Warn(label + " starts before 0; dropped");
            return false;
        }
        if (!std::isfinite(c.duration) || !(c.duration > 0.0)) {
            Warn(label + " has no duration; dropped");
            return false;
        }
        if (!std::isfinite(c.easeIn) || c.easeIn < 0.0) {
            Warn(label + ": easeIn below 0 counts as 0");
            c.easeIn = 0.0;
        }
        if (!std::isfinite(c.easeOut) || c.easeOut < 0.0) {
            Warn(label + ": easeOut below 0 counts as 0");
            c.easeOut = 0.0;
        }
        c.fields = Fields(j, label);
        return true;
    }

    // The index is the position in the file and serves only the warning. Dropped tracks leave no
    // gap: if the first of two has no type, the second becomes track 0 of the asset.
    bool Track(const json& j, size_t index, SequenceTrack& t) const {
        if (!j.is_object()) throw json::type_error::create(302, "a track must be an object", &j);
        t.type = Text(j, "type", "");
        if (t.type.empty()) {
            Warn("track " + std::to_string(index) + " has no type; dropped");
            return false;
        }
        // Bindings find a track by this name. Two unnamed tracks of one type share the default,
        // and a lookup by name then reaches the first of them.
        t.name = Text(j, "name", t.type + " Track");
        t.muted = Flag(j, "muted", false);
        const std::string what = "track '" + t.name + "'";
        t.fields = Fields(j, what);
        if (const json* clips = List(j, "clips")) {
            for (const auto& e : *clips) {
                SequenceClip c;
                if (Clip(e, what, c)) t.clips.push_back(std::move(c));
            }
        }
        Markers(j, what, t.markers);
        return true;
    }
};

}  // namespace

// An empty SequenceData rather than null, because the accessors dereference data_ without a check.
SequenceAsset::SequenceAsset() : data_(std::make_shared<SequenceData>()) {}

SequenceAsset::SequenceAsset(SequenceData data) {
    // Copied before data is moved from on the next line.
    name = data.name;
    data_ = std::make_shared<SequenceData>(std::move(data));
}

std::unique_ptr<SequenceAsset> SequenceAsset::Load(const std::string& assetName, std::string_view text) {
    Reader r{"Sequence '" + assetName + "'"};
    SequenceData data;
    data.name = assetName;
    try {
        const json root = json::parse(text);
        if (!root.is_object()) {
            Log::Error(r.where + " is not a JSON object");
            return nullptr;
        }
        if (const json* tracks = r.List(root, "tracks")) {
            for (size_t i = 0; i < tracks->size(); ++i) {
                SequenceTrack t;
                if (r.Track((*tracks)[i], i, t)) data.tracks.push_back(std::move(t));
            }
        }
        r.Markers(root, "markers", data.markers);
        // The default length is the latest clip end or marker time, muted tracks included. Clips
        // ending at 2 and 3.5 with a marker at 4 give 4.
        double end = 0.0;
        for (const auto& t : data.tracks) {
            for (const auto& c : t.clips) end = c.end() > end ? c.end() : end;
            for (const auto& m : t.markers) end = m.time > end ? m.time : end;
        }
        for (const auto& m : data.markers) end = m.time > end ? m.time : end;
        data.duration = r.Number(root, "duration", end);
        if (!std::isfinite(data.duration) || data.duration < 0.0) {
            r.Warn("duration below 0; the end of the last clip or marker is used");
            data.duration = end;
        }
        // Runs once the duration is final. An authored duration may be shorter than the content,
        // and a marker exactly at the end is not late.
        auto late = [&](const SequenceMarker& m, const std::string& track) {
            if (m.time > data.duration) r.Warn(track + "marker '" + m.method + "' lies after the end; it never fires");
        };
        for (const auto& t : data.tracks) {
            for (const auto& m : t.markers) late(m, "track '" + t.name + "': ");
        }
        for (const auto& m : data.markers) late(m, "");
    } catch (const json::exception& e) {
        // Reached for malformed JSON as well as for the type errors thrown by Reader.
        Log::Error(r.where + " couldn't be read: " + e.what());
        return nullptr;
    }
    return std::make_unique<SequenceAsset>(std::move(data));
}

ENG_REGISTER(SequenceAsset, Object)

}  // namespace eng
