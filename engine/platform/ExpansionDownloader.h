#pragma once
#include <string>

namespace eng {

// The platform's expansion-file downloader, installed by a build for a device that has
// one (ExpansionFiles::SetDownloader). The desktop build installs none. The downloader
// only starts the platform's own download flow; the files it fetches are found by
// looking in the expansion folder.
class ExpansionDownloader {
public:
    virtual ~ExpansionDownloader() = default;
    // The application's licensing key, handed over before any fetch. Never logged.
    virtual void SetPublicKey(const std::string& key) = 0;
    // Starts the platform's download flow and screen; false when it cannot start.
    virtual bool Fetch() = 0;
};

}  // namespace eng
