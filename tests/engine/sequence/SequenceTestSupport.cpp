/*
 * Test support that turns sequence playback into text and values a test can compare. Static
 * initialization registers the "SeqTestTrack" type, whose factories build the recording mixer and
 * clips; their callbacks append lines to one process-wide journal, and the mixer also stores its
 * inputs per frame. The signal probe keeps its own call list, stamped with its player's time. The
 * fixture empties the shared journal and frame list before each test, owns the loaded assets, and
 * shuts the runtime down in its destructor.
 */
#include "tests/engine/sequence/SequenceTestSupport.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/sequence/SequenceTrackRegistry.h"

namespace seqtest {

std::vector<std::string>& Journal::lines() {
    static std::vector<std::string> l;
    return l;
}

void Journal::Add(const std::string& who, const std::string& what, double time) {
    std::ostringstream s;
    s << who << "." << what << "@" << time;
    lines().push_back(s.str());
}

int Journal::Count(const std::string& line) {
    return static_cast<int>(std::count(lines().begin(), lines().end(), line));
}

int Journal::IndexOf(const std::string& line) {
    auto it = std::find(lines().begin(), lines().end(), line);
    return it == lines().end() ? -1 : static_cast<int>(it - lines().begin());
}

void RecordingClip::ProcessFrame(const eng::SequenceFrame& f, eng::Object*) {
    // Logged before the stop, so the frame line precedes any line that stopping adds.
    Journal::Add(label, "frame", f.time);
    if (stopOnFrame) f.player->Stop();
}

void RecordingClip::Reflect(eng::TypeBuilder<RecordingClip>& t) {
    t.Field("label", &RecordingClip::label)
        .Field("volume", &RecordingClip::volume)
        .Field("stopOnFrame", &RecordingClip::stopOnFrame);
}
ENG_REGISTER_STRUCT(RecordingClip)

std::vector<RecordingMixer::Seen>& RecordingMixer::frames() {
    static std::vector<Seen> f;
    return f;
}

void RecordingMixer::ProcessFrame(const eng::SequenceFrame& f, std::span<const eng::SequenceMixerInput> inputs,
                                  eng::Object* binding) {
    Journal::Add(label, "frame", f.time);
    // The initializers follow the member order of Seen: time, weights, active, binding, volumes.
    Seen s{f.time, {}, {}, binding, {}};
    for (const auto& in : inputs) {
        s.weights.push_back(in.weight);
        s.active.push_back(in.active);
        auto* clip = dynamic_cast<RecordingClip*>(in.behaviour);
        // An input whose behaviour is null or not a RecordingClip still pushes -1, so index i
        // means the same input in weights, active and volumes.
        s.volumes.push_back(clip ? clip->volume : -1.0f);
    }
    frames().push_back(std::move(s));
}

void RecordingMixer::Reflect(eng::TypeBuilder<RecordingMixer>& t) { t.Field("label", &RecordingMixer::label); }
ENG_REGISTER_STRUCT(RecordingMixer)

namespace {
// The bool exists so that its initializer runs the registration; no test has to call it.
const bool trackRegistered = [] {
    eng::SequenceTrackType type;
    type.createMixer = [](const eng::SequenceTrack&) {
        return std::unique_ptr<eng::SequenceMixerBehaviour>(new RecordingMixer());
    };
    type.createClip = [](const eng::SequenceClip& clip) {
        auto c = std::make_unique<RecordingClip>();
        // The label, volume and stopOnFrame fields are reflected but raw is not, so the factory
        // fills it here.
        c->raw = clip.fields.dump();
        return std::unique_ptr<eng::SequenceClipBehaviour>(std::move(c));
    };
    eng::SequenceTrackRegistry::Register("SeqTestTrack", std::move(type));
    return true;
}();
}  // namespace

void SeqSignalProbe::Note(const std::string& call) {
    std::ostringstream s;
    // With no player set the time is noted as -1.
    s << call << "@" << (player ? player->time() : -1.0);
    calls.push_back(s.str());
}

void SeqSignalProbe::Hit() {
    ++hits;
    Note("Hit");
}
void SeqSignalProbe::Flag(bool v) { Note(std::string("Flag:") + (v ? "true" : "false")); }
void SeqSignalProbe::Count(int v) { Note("Count:" + std::to_string(v)); }
void SeqSignalProbe::Amount(float v) {
    // A stream gives "Amount:0.5", where std::to_string would give "Amount:0.500000".
    std::ostringstream s;
    s << "Amount:" << v;
    Note(s.str());
}
void SeqSignalProbe::Say(std::string v) { Note("Say:" + v); }
void SeqSignalProbe::Who(eng::Object* o) {
    if (!o) return Note("Who:null");
    // The object is non-null here, so an unset player yields "other".
    Note(std::string("Who:") + (o == static_cast<eng::Object*>(player.get()) ? "player" : "other"));
}
void SeqSignalProbe::StopIt() {
    // Noted before acting, as in the other player actions, so the stamp is the player's time
    // before the call changes anything.
    Note("StopIt");
    if (player) player->Stop();
}
void SeqSignalProbe::RestartIt() {
    Note("RestartIt");
    if (player) player->Play();
}
void SeqSignalProbe::DeactivatePlayer() {
    Note("DeactivatePlayer");
    if (player) player->gameObject().SetActive(false);
}
void SeqSignalProbe::DestroyPlayer() {
    Note("DestroyPlayer");
    if (player) eng::Destroy(&player->gameObject());
}

void SeqSignalProbe::Reflect(eng::TypeBuilder<SeqSignalProbe>& t) {
    t.Method("Hit", &SeqSignalProbe::Hit)
        .Method("Flag", &SeqSignalProbe::Flag)
        .Method("Count", &SeqSignalProbe::Count)
        .Method("Amount", &SeqSignalProbe::Amount)
        .Method("Say", &SeqSignalProbe::Say)
        .Method("Who", &SeqSignalProbe::Who)
        .Method("StopIt", &SeqSignalProbe::StopIt)
        .Method("RestartIt", &SeqSignalProbe::RestartIt)
        .Method("DeactivatePlayer", &SeqSignalProbe::DeactivatePlayer)
        .Method("DestroyPlayer", &SeqSignalProbe::DestroyPlayer);
}
ENG_REGISTER(SeqSignalProbe, eng::Behaviour)

SequenceFixture::SequenceFixture() {
    Journal::lines().clear();
    RecordingMixer::frames().clear();
}

SequenceFixture::~SequenceFixture() { ShutdownRuntime(); }

eng::SequenceAsset* SequenceFixture::Load(const std::string& text, const std::string& name) {
    auto a = eng::SequenceAsset::Load(name, text);
    // EXPECT_NE records a failure without ending the test, hence the explicit null return below.
    EXPECT_NE(a, nullptr) << text;
    if (!a) return nullptr;
    assets.push_back(std::move(a));
    // The fixture keeps ownership. The raw pointer survives growth of the vector, which moves only
    // the unique_ptrs, but not the end of the fixture.
    return assets.back().get();
}

void SequenceFixture::CountEvents(eng::SequencePlayer* p) {
    // Both handlers capture the fixture and share its two counters, so the counts are totals over
    // the players passed here.
    p->played.Add([this](eng::SequencePlayer&) { ++playedCount; });
    p->stopped.Add([this](eng::SequencePlayer&) { ++stoppedCount; });
}

eng::SequencePlayer* SequenceFixture::MakePlayer(eng::SequenceAsset* asset, const std::string& objectName) {
    eng::GameObject* go = MakeObject(objectName);
    auto* p = go->AddComponent<eng::SequencePlayer>();
    p->playOnAwake = false;
    p->SetSequence(eng::Ref<eng::SequenceAsset>(asset));
    return p;
}

}  // namespace seqtest
