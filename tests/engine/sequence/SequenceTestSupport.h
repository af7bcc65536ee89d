#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sequence/SequenceAsset.h"
#include "engine/sequence/SequenceClipBehaviour.h"
#include "engine/sequence/SequenceMixerBehaviour.h"
#include "engine/sequence/SequencePlayer.h"
#include "tests/support/RuntimeFixture.h"

namespace seqtest {

// What the test track's behaviours saw, in call order: "<who>.<what>@<time>".
struct Journal {
    static std::vector<std::string>& lines();
    static void Add(const std::string& who, const std::string& what, double time);
    static int Count(const std::string& line);
    // The first index of a line, -1 when absent.
    static int IndexOf(const std::string& line);
};

// The clip behaviour of the "SeqTestTrack" custom track.
class RecordingClip : public eng::SequenceClipBehaviour {
public:
    std::string label = "clip";
    float volume = 1.0f;
    bool stopOnFrame = false;  // stops its player from inside ProcessFrame
    std::string raw;           // the clip's fields as the factory saw them

    void OnGraphStart(const eng::SequenceFrame& f) override { Journal::Add(label, "graphStart", f.time); }
    void OnGraphStop(const eng::SequenceFrame& f) override { Journal::Add(label, "graphStop", f.time); }
    void OnBehaviourPlay(const eng::SequenceFrame& f) override { Journal::Add(label, "play", f.time); }
    void OnBehaviourPause(const eng::SequenceFrame& f) override { Journal::Add(label, "pause", f.time); }
    void ProcessFrame(const eng::SequenceFrame& f, eng::Object* binding) override;

    static void Reflect(eng::TypeBuilder<RecordingClip>& t);
};

// The mixer of the "SeqTestTrack" custom track: keeps every frame's inputs.
class RecordingMixer : public eng::SequenceMixerBehaviour {
public:
    struct Seen {
        double time;
        std::vector<float> weights;
        std::vector<bool> active;
        eng::Object* binding;
        std::vector<float> volumes;  // of the inputs' behaviours
    };
    static std::vector<Seen>& frames();

    std::string label = "mixer";

    void OnGraphStart(const eng::SequenceFrame& f) override { Journal::Add(label, "graphStart", f.time); }
    void OnGraphStop(const eng::SequenceFrame& f) override { Journal::Add(label, "graphStop", f.time); }
    void OnBehaviourPlay(const eng::SequenceFrame& f) override { Journal::Add(label, "play", f.time); }
    void OnBehaviourPause(const eng::SequenceFrame& f) override { Journal::Add(label, "pause", f.time); }
    void ProcessFrame(const eng::SequenceFrame& f, std::span<const eng::SequenceMixerInput> inputs,
                      eng::Object* binding) override;

    static void Reflect(eng::TypeBuilder<RecordingMixer>& t);
};

// Receives signals.
class SeqSignalProbe : public eng::Behaviour {
public:
    std::vector<std::string> calls;  // "<call>@<player time>"
    eng::Ref<eng::SequencePlayer> player;  // whose time is noted; also the target of the actions
    int hits = 0;

    void Hit();
    void Flag(bool v);
    void Count(int v);
    void Amount(float v);
    void Say(std::string v);
    void Who(eng::Object* o);
    void StopIt();
    void RestartIt();
    void DeactivatePlayer();
    void DestroyPlayer();

    static void Reflect(eng::TypeBuilder<SeqSignalProbe>& t);

private:
    void Note(const std::string& call);
};

class SequenceFixture : public eng::testing::RuntimeFixture {
protected:
    SequenceFixture();
    // Ends the runtime while the counters and assets below still exist.
    ~SequenceFixture() override;
    eng::SequenceAsset* Load(const std::string& text, const std::string& name = "Test");
    // A player on a new object, its sequence set, not played.
    eng::SequencePlayer* MakePlayer(eng::SequenceAsset* asset, const std::string& objectName = "Director");

    // Counts the player's played and stopped events (they may still come while the
    // runtime shuts down, after the test body).
    void CountEvents(eng::SequencePlayer* p);

    std::vector<std::unique_ptr<eng::SequenceAsset>> assets;
    int playedCount = 0;
    int stoppedCount = 0;
};

}  // namespace seqtest
