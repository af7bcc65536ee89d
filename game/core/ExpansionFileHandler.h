#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/platform/ExpansionFetchRequest.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// The title screen's check of the expansion files. When it is made it looks for the main
// file (and the patch file with CheckPatch); when they are missing it asks the player to
// download them, then watches every frame until they are there and raises
// OnDownloadComplete, once. The scene wires that event to the title screen's readiness.
class ExpansionFileHandler : public eng::Behaviour {
public:
    enum class State {
        Checking,          // not made yet
        WaitingForPlayer,  // the download question is shown (also without storage)
        Downloading,       // a fetch was asked for; the platform's flow runs outside the game
        WaitingForFiles,   // polling without a question: no window service, or a failed fetch
        Complete,          // OnDownloadComplete was raised
        Skipped,           // DebugMode: no check and no event
    };

    bool DebugMode = false;
    bool CheckPatch = false;
    eng::EventList<> OnDownloadStart;
    eng::EventList<> OnDownloadComplete;

    void Awake() override;
    void Update() override;

    // The question window's "Ok": asks the platform to download. OnDownloadStart follows
    // once the platform's flow has really started.
    void ProceedDownload();
    // For a retry button: asks again.
    void ShowDownload();
    bool MainObbExist() const;
    bool PatchObbExist() const;

    State state() const { return _state; }
    bool mainExist() const { return _mainExist; }
    bool patchExist() const { return _patchExist; }
    bool downloading() const { return _downloading; }

    // Setting of the downloader's public key (a Base64 text).
    static constexpr const char* kPublicKeyKey = "ExpansionPublicKey";

    static void Reflect(eng::TypeBuilder<ExpansionFileHandler>& b);

private:
    bool RequiredFilesKnown() const { return _mainExist && (!CheckPatch || _patchExist); }
    void Complete();
    void AskToDownload();
    void Fetch(bool announceStart);
    void TakeFetchAnswer();

    bool _mainExist = false;
    bool _patchExist = false;
    bool _downloading = false;
    State _state = State::Checking;
    std::shared_ptr<eng::ExpansionFetchRequest> _fetch;
    bool _announceStart = false;
};

}  // namespace game
