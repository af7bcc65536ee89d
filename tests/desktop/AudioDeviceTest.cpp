#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/desktop/AudioDevice.h"
#include "engine/platform/Files.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// The device is opened stopped on SDL's dummy driver when no sound card is there, and the
// test pulls the mixed samples itself, so nothing depends on the audio thread's timing.
// "tone_8k_mono_4000.wav" is half a second of a tone at 8 kHz with peaks of 1000 / 32768.
class AudioDeviceTest : public eng::testing::RuntimeFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (!device.Open(/*startPaused=*/true)) GTEST_SKIP() << "SDL has no audio driver here, not even the dummy one";
        MakeObject("Listener")->AddComponent<AudioListener>();
        source = MakeObject("Speaker")->AddComponent<AudioSource>();
        source->playOnAwake = false;
    }

    AudioSystem& mixer() { return runtime().System<AudioSystem>(); }
    static float Peak(const std::vector<float>& samples) {
        float peak = 0.0f;
        for (float s : samples) peak = std::fmax(peak, std::fabs(s));
        return peak;
    }

    AudioDevice device;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> clip;
};

TEST_F(AudioDeviceTest, APlayedClipSoundsAndItsPlayHeadAdvancesWithTheSamplesMixed) {
    const auto path = FixturesDir() / "audio" / "tone_8k_mono_4000.wav";  // 0.5 s tone
    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    clip = LoadWavClip("Tone", *bytes);
    ASSERT_TRUE(clip);
    clip->path = path.string();
    source->SetClip(clip.get());
    source->Play();
    Step(0.1f);
    const double engineHead = source->time();
    device.Submit(mixer());
    ASSERT_EQ(device.voiceCount(), 1);
    EXPECT_NEAR(device.PlayHead("Tone"), engineHead, 1e-6);

    // A tenth of a second of output: 4800 frames at 48 kHz.
    std::vector<float> out(2 * 4800);
    device.Render(out.data(), 4800);
    EXPECT_NEAR(device.PlayHead("Tone"), engineHead + 0.1, 1e-6);
    // The file's peak is 1000 / 32768 = 0.03 at full gain; resampling to 48 kHz bends it a little.
    EXPECT_GT(Peak(out), 0.02f);
    EXPECT_LT(Peak(out), 0.05f);
}

TEST_F(AudioDeviceTest, AOneShotEndsWithItsClip) {
    const auto path = FixturesDir() / "audio" / "tone_8k_mono_4000.wav";
    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes);
    clip = LoadWavClip("Tone", *bytes);
    ASSERT_TRUE(clip);
    clip->path = path.string();
    source->PlayOneShot(clip.get());
    Step(0.0f);
    device.Submit(mixer());
    ASSERT_EQ(device.voiceCount(), 1);
    std::vector<float> out(2 * 48000);
    device.Render(out.data(), 48000);  // a second: past the half-second clip
    EXPECT_EQ(device.voiceCount(), 0);
    EXPECT_EQ(out[2 * 47999], 0.0f);
}

TEST_F(AudioDeviceTest, AClipWithoutAFileBeepsAndSaysSoOnce) {
    clip = std::make_unique<AudioClip>("Listed", 2.0f, 1, 44100);
    source->SetClip(clip.get());
    source->Play();
    Step(0.0f);
    device.Submit(mixer());
    device.Submit(mixer());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio clip 'Listed' has no readable WAV; it plays a beep"));
    EXPECT_EQ(log.Count("Audio clip 'Listed' has no readable WAV; it plays a beep"), 1);
    std::vector<float> out(2 * 2400);
    device.Render(out.data(), 2400);
    EXPECT_GT(Peak(out), 0.05f);
}

TEST_F(AudioDeviceTest, ASilencedSourceIsNotMixed) {
    clip = std::make_unique<AudioClip>("Quiet", 2.0f, 1, 44100);
    source->SetClip(clip.get());
    source->volume = 0.0f;
    source->Play();
    Step(0.0f);
    device.Submit(mixer());
    EXPECT_EQ(device.voiceCount(), 0);
}

}  // namespace
