#pragma once
// Shared set-up of the fuzz targets: one runtime for the whole run, the log kept quiet
// (a reader that logs is doing its job), a private data folder, and the save settings.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"

namespace fuzz {

inline std::filesystem::path DataFolder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("knight-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// The settings the bundled content ships with, so the save cipher is the real one.
inline void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::Log::SetEcho(false);
    eng::Log::SetSink(nullptr);
    static eng::Runtime runtime;
    eng::Application::SetPersistentDataPath(DataFolder());
    eng::Application::SetContentRoot(DataFolder() / "content");
    eng::Settings::SetConfig("SaveDataFileName", "fuzz-save.dat");
    eng::Settings::SetConfig("SaveInnerPassword", "Kn1g");
    eng::Settings::SetConfig("SaveOuterPassword", "RoadOfTheKnight");
    eng::Settings::SetConfig("SaveSalt", "ZoneStageRound16");
    eng::Settings::SetConfig("SaveVector", "RadoroVudFamilia");
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

// Writes the input to a file of the data folder, for readers that take a path.
inline std::filesystem::path AsFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path p = DataFolder() / name;
    eng::Files::WriteBytes(p, Bytes(data, size));
    return p;
}

// A broken invariant is a finding: abort so libFuzzer keeps the input.
inline void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace fuzz
