#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Loaders for the two clip forms of a bundle. Failures are logged as warnings naming the
// clip or file, returned in *error when given, and never throw.

// "clips.json": {"Name": {"length": 2.5, "channels": 2, "frequency": 44100}, ...} (a bare
// number is read as the length). Entries of a bad shape are skipped; text that is not a JSON
// object gives no clips. Clips come in file order.
std::vector<std::unique_ptr<AudioClip>> LoadClipsJson(std::string_view text, std::string* error = nullptr);

// A RIFF/WAVE file: the length comes from the fmt and data chunks (PCM, float or extensible
// formats). Null for a malformed or unsupported header. A data chunk that claims more bytes
// than the file holds is cut to what is there.
std::unique_ptr<AudioClip> LoadWavClip(std::string name, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace eng
