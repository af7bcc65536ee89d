#pragma once
#include <string>

#include "engine/platform/ExpansionDownloader.h"

namespace eng::testing {

// Stands in for a device's expansion-file downloader: counts fetches, answers as told.
class ScriptedDownloader : public ExpansionDownloader {
public:
    void SetPublicKey(const std::string& key) override { publicKey = key; }
    bool Fetch() override {
        ++fetches;
        return starts;
    }
    std::string publicKey;
    int fetches = 0;
    bool starts = true;
};

}  // namespace eng::testing
