#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/sequence/SequenceData.h"

namespace eng {

// A sequence: a duration, tracks of clips and markers, and the sequence's own markers.
// Read from *.sequence.json in bundles (format in docs/content.md) and played by a
// SequencePlayer.
class SequenceAsset : public Object {
public:
    SequenceAsset();
    explicit SequenceAsset(SequenceData data);

    double duration() const { return data_->duration; }
    const std::vector<SequenceTrack>& tracks() const { return data_->tracks; }
    const std::vector<SequenceMarker>& markers() const { return data_->markers; }
    // Shared with the players that play it.
    const std::shared_ptr<const SequenceData>& data() const { return data_; }

    // Null, with an error, for text that is not a JSON object or holds a value of the
    // wrong type; parts that make no sense are dropped with a warning naming the sequence.
    static std::unique_ptr<SequenceAsset> Load(const std::string& name, std::string_view text);

private:
    std::shared_ptr<const SequenceData> data_;
};

}  // namespace eng
