/*
 * Gives each test its own runtime on a manual clock, over a temp data folder that is removed with
 * the fixture. The constructor makes the folder before CreateRuntime hands it to Application, Step
 * moves clock and runtime by the same dt, and RunFor and RunUntil repeat Step. TearDown turns
 * unchecked warnings and errors into a failure.
 */
#include "tests/support/RuntimeFixture.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/platform/Application.h"

namespace eng::testing {

RuntimeFixture::RuntimeFixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "knight-test-XXXXXX").string();
    // mkdtemp returns null on failure; dataDir then stays empty, and the destructor skips the
    // removal.
    if (char* made = mkdtemp(tmpl.data())) dataDir = made;
    Random::InitState(12345);
    LogCapture::SetFailureReporter([](const std::string& message) { ADD_FAILURE() << message; });
    CreateRuntime();
}

void RuntimeFixture::TearDown() {
    const auto unchecked = log.Unchecked();
    if (unchecked.empty()) return;
    std::string list;
    for (const LogEntry& e : unchecked)
        list += std::string(e.level == LogLevel::Error ? "  [error] " : "  [warning] ") + e.text + "\n";
    ADD_FAILURE() << unchecked.size() << " warning(s)/error(s) logged that the test did not check:\n" << list;
    log.Clear();
}

RuntimeFixture::~RuntimeFixture() {
    // The runtime ends before its data folder is deleted.
    runtime_.reset();
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

void RuntimeFixture::CreateRuntime() {
    // Never the player's own folders: the temp data folder and the test content.
    Application::Reset();
    Application::SetPersistentDataPath(dataDir);
    Application::SetContentRoot(FixturesDir() / "content");
    Runtime::Options o;
    o.clock = &clock;
    runtime_ = std::make_unique<Runtime>(o);
}

void RuntimeFixture::Step(float dt) {
    clock.Advance(dt);
    runtime_->Step(dt);
}

void RuntimeFixture::RunFor(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest whole frame count: 0.5 s at 0.1 s is five steps.
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool RuntimeFixture::RunUntil(const std::function<bool()>& pred, float maxSeconds, float dt) {
    int frames = static_cast<int>(maxSeconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (pred()) return true;
        Step(dt);
    }
    // Catches a condition that the last step made true.
    return pred();
}

void RuntimeFixture::ShutdownRuntime() { runtime_->Shutdown(); }

void RuntimeFixture::RestartRuntime() {
    // Ends the old runtime first; the assignment in CreateRuntime alone would build the new one
    // while the old still lived.
    runtime_.reset();
    CreateRuntime();
}

std::filesystem::path RuntimeFixture::SourceDir() { return KNIGHT_SOURCE_DIR; }

}  // namespace eng::testing
