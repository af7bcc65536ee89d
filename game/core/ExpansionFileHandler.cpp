/*
 * Checks once, in Awake, whether the expansion files are present and, if they are not, shows a
 * download question and looks again every frame. A download request and the arrival of the files
 * are tracked apart: the request's answer only drives OnDownloadStart and the retry state, while
 * completion comes from finding the files themselves. The two exist flags carry the result between
 * frames and stop the polling once the required files are known.
 */
#include "game/core/ExpansionFileHandler.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/Base64.h"
#include "engine/platform/ExpansionFiles.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "game/audio_ui/ModalWindowManager.h"

namespace game {
namespace {

bool InIndonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

}  // namespace

void ExpansionFileHandler::Awake() {
    // The title screen's readiness must then come from the scene.
    if (DebugMode) {
        // The exist flags stay false in this mode, so Update tests DebugMode itself to keep from
        // polling.
        _state = State::Skipped;
        return;
    }
    // A build without expansion files (the desktop) has everything it needs.
    if (!eng::ExpansionFiles::downloaderAvailable()) {
        // Setting the flags makes RequiredFilesKnown true, so Update does not complete a second
        // time.
        _mainExist = true;
        _patchExist = true;
        Complete();
        return;
    }

    // The key is handed over, never shown: only its presence is reported.
    const std::string key = eng::Settings::ConfigString(kPublicKeyKey);
    // Decode serves only as a format test; the key is passed on in its Base64 form. A bad key is
    // logged and the check goes on, since the files may already be there.
    if (key.empty() || !eng::Base64::Decode(key)) {
        eng::Log::Error(std::string("The setting ") + kPublicKeyKey +
                        " is missing or not Base64; the expansion downloader has no public key");
    } else {
        eng::ExpansionFiles::SetPublicKey(key);
    }

    if (!eng::ExpansionFiles::ExpansionFolder()) {
        // Still asked: the player must learn why the game does not start, and the frame
        // step keeps watching in case the storage comes back.
        eng::Log::Warning("External storage is not available!");
        AskToDownload();
        return;
    }

    const bool main = MainObbExist();
    if (main && !CheckPatch) {
        _mainExist = true;
        Complete();
    } else if (main && CheckPatch && PatchObbExist()) {
        _mainExist = true;
        _patchExist = true;
        Complete();
    } else {
        // Also reached when just the patch file is missing. The flags are left false, and Update
        // sets them as the files are found.
        AskToDownload();
    }
}

void ExpansionFileHandler::AskToDownload() {
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("ExpansionFileHandler: no modal window service; the download question was not shown");
        // Update does not look at this state, so polling goes on without the question.
        _state = State::WaitingForFiles;
        return;
    }
    _state = State::WaitingForPlayer;
    const bool indonesian = InIndonesian();
    const std::string title = indonesian ? "File Tidak Ditemukan" : "Download Required";
    const std::string text = indonesian
                                 ? "File aset tidak ditemukan. Pengunduhan file diperlukan untuk melanjutkan."
                                 : "Asset data not found. Download required to continue.";
    // The window may outlive the handler (a scene change while it is open).
    auto ok = [self = eng::Ref<ExpansionFileHandler>(this)] {
        if (self) self->ProceedDownload();
    };
    windows->Message(title, text, ok, {}, {}, ModalWindowType::Ok, true, nullptr, -1, nullptr, true);
}

void ExpansionFileHandler::Update() {
    // Comes before the early return, so that a request made after completion still has its answer
    // taken.
    TakeFetchAnswer();
    // This keeps OnDownloadComplete to a single call: the flags are set before Complete runs, and
    // from the next frame on Update stops here.
    if (DebugMode || RequiredFilesKnown()) return;
    if (!CheckPatch) {
        if (MainObbExist()) {
            _mainExist = true;
            Complete();
        }
        return;
    }
    // A flag once set stays set, so the two files may turn up in different frames and a found one
    // is not looked for again.
    if (!_mainExist && MainObbExist()) _mainExist = true;
    if (!_patchExist && PatchObbExist()) _patchExist = true;
    if (_mainExist && _patchExist) Complete();
}

void ExpansionFileHandler::Complete() {
    // The state changes first, so a listener that reads state() already sees Complete.
    _state = State::Complete;
    OnDownloadComplete.Invoke();
}

void ExpansionFileHandler::ProceedDownload() {
    _downloading = true;
    Fetch(true);
}

// Passes false, so a retry does not raise OnDownloadStart; it also leaves the downloading flag
// alone.
void ExpansionFileHandler::ShowDownload() { Fetch(false); }

void ExpansionFileHandler::Fetch(bool announceStart) {
    // A newer request replaces an unanswered one.
    _fetch = eng::ExpansionFiles::Fetch();
    _announceStart = announceStart;
    // Complete and Skipped are final: a later request still goes out but does not move the state
    // back.
    if (_state != State::Complete && _state != State::Skipped) _state = State::Downloading;
}

void ExpansionFileHandler::TakeFetchAnswer() {
    if (!_fetch || !_fetch->isDone()) return;
    // The answer is copied and the request cleared before any listener runs. A listener may call
    // ProceedDownload, and clearing afterwards would throw away the new request.
    const eng::ExpansionFetchRequest::Result result = _fetch->result();
    const bool announce = _announceStart;
    _fetch.reset();
    _announceStart = false;
    // The files can be found while a request is still unanswered, so the state may already be
    // final here.
    const bool settled = _state == State::Complete || _state == State::Skipped;
    if (result == eng::ExpansionFetchRequest::Result::Started) {
        if (announce && !settled) OnDownloadStart.Invoke();
        // A started download leaves the state at Downloading; only the file checks in Update lead
        // on to Complete.
        return;
    }
    // Nothing is downloading: keep watching, a retry button may ask again.
    _downloading = false;
    eng::Log::Warning(result == eng::ExpansionFetchRequest::Result::NotAvailable
                          ? "The expansion files cannot be downloaded on this device"
                          : "The expansion file download could not be started");
    if (!settled) _state = State::WaitingForFiles;
}

// An empty path stands for a file that was not found.
bool ExpansionFileHandler::MainObbExist() const { return !eng::ExpansionFiles::MainFilePath().empty(); }

bool ExpansionFileHandler::PatchObbExist() const { return !eng::ExpansionFiles::PatchFilePath().empty(); }

void ExpansionFileHandler::Reflect(eng::TypeBuilder<ExpansionFileHandler>& b) {
    b.Field("DebugMode", &ExpansionFileHandler::DebugMode)
        .Field("CheckPatch", &ExpansionFileHandler::CheckPatch)
        .Field("OnDownloadStart", &ExpansionFileHandler::OnDownloadStart)
        .Field("OnDownloadComplete", &ExpansionFileHandler::OnDownloadComplete)
        .Method("ProceedDownload", &ExpansionFileHandler::ProceedDownload)
        .Method("ShowDownload", &ExpansionFileHandler::ShowDownload);
}

ENG_REGISTER(ExpansionFileHandler, eng::Behaviour)

}  // namespace game
