#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/io/FileLayer.h"
#include "engine/io/FileTask.h"
#include "state/GameData.h"
#include "state/RequestGenerator.h"
#include "state/SaveFiles.h"
#include "state/SettingData.h"

namespace wispdeck {

class Controller;
class MoonPhase;

// The game state's one manager, on the persistent object "GameManager": it owns the live save and
// settings, keeps them in their files with three backups, hands out the operations through which the
// game changes them, generates buyer requests and applies the app-wide settings every frame.
class SaveManager : public kiln::Component {
public:
    // --- files ---------------------------------------------------------------------------------------
    int version = 0;  // this build's number
    std::string saveFile;
    std::string previousSave1File;
    std::string previousSave2File;
    std::string previousSave3File;
    std::string settingFile;

    GameData gameData;
    SettingData settingData;
    bool isEncryptedSave = false;  // the last save read was in the legacy scrambled form
    bool isSaveInvalid = false;    // a save failed its integrity test in this run; never cleared
    bool orphanSweepDone = false;
    bool fileWriting = false;  // a deferred write was asked for and has not finished
    kiln::FileTask fileTask;
    kiln::FileTask settingTask;

    // The file steps go through this layer; tests put in one that fails or stops a step. Set it before
    // the first write.
    std::shared_ptr<kiln::FileLayer> fileLayer;

    // --- the rest of the game ------------------------------------------------------------------------
    kiln::Ref<Controller> controlScript;  // the game scene's hub, set by the hub when it starts
    kiln::Ref<MoonPhase> moonScript;
    std::string shopCatalogJson;  // the packaged catalogue text
    RequestGenerator requests;

    // The menu music's source on this object, with its clip; a scene reference. The manager drives its
    // volume each frame (musicVolume) and starts it once in the menu (musicPlaying).
    kiln::Ref<kiln::AudioSource> myAudio;
    float musicVolume = 0;
    bool musicPlaying = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // --- files ---------------------------------------------------------------------------------------
    void ReadFile();
    // A deferred write: the next frame's step snapshots the live state and writes it in the background.
    void WriteFile();
    // Rotates the backups and writes both files now, on the calling thread.
    void WriteFileHang();
    // Starts a background write of the settings file now.
    void WriteSetting();
    // Deletes the save and quits; the next start begins a new game.
    void NewSave();

    static std::optional<std::int64_t> GetTokenValue(std::string_view save);
    static std::string Rot39(std::string_view input);
    // Writes `content` to `path` in the background (atomically, through the file layer).
    kiln::FileTask WriteFileAsync(std::string path, std::string content);
    void VersionChores();
    bool MigrateLegacyMedia();
    void SweepOrphanedMedia();

    // --- requests ------------------------------------------------------------------------------------
    void SetupMessages();

    // --- evidence and lookups ------------------------------------------------------------------------
    void AddEvidenceToDesk(int frameWidth, int frameHeight, std::vector<std::uint8_t> photo,
                           std::vector<std::uint8_t> video, std::vector<float> sound, std::string type,
                           std::vector<EvidenceCapture::FocalEvidence> focalEvidence,
                           std::vector<EvidenceCapture::AudibleEvidence> audibleEvidence);
    // By identity: `evidence` must be the very record in the list.
    void RemoveEvidenceFromDesk(const Evidence& evidence);
    void AddEvidenceToArchive(Evidence evidence);
    void RemoveEvidenceFromArchive(const Evidence& evidence);
    // Valid until the lists next change; keep ids across frames, not records.
    Evidence* GetEvidenceFromId(std::string_view id);
    // The request with that id, else an empty request in no list (its name is "").
    Message& GetMessageFromId(std::string_view id);

    int GetPlayerLevel(std::optional<int> customExperience = std::nullopt) const;
    int GetPlayerNextLevel(std::optional<int> customExperience = std::nullopt) const;
    int GetPlayerSubExperience(std::optional<int> customExperience = std::nullopt) const;
    bool CheckIfBought(std::string_view id) const;
    bool HasBonusType(const Evidence& checkEvidence) const;

    // A write was asked for while a cycle was pending; the cycle's end starts another.
    bool rewriteRequested() const { return rewriteRequested_; }

private:
    // The temporaries an earlier run's crash left beside the save and its backups.
    void RemoveCrashTemporaries();
    // No media file is migrated or swept for the rest of the run.
    void DistrustMedia(std::string_view why);
    // Once for each refused text: the rotation would push it out of the backups within four writes.
    void KeepRejected(std::string_view text);
    void WriteCycle();
    void StartCycleTasks();
    void ApplyAppSettings();
    void RebuildDeskProps();
    kiln::FileTask RunFileWork(std::function<kiln::FileStatus()> work);
    // Empty when both files were written, else what was not.
    std::string_view WriteNow();
    // Logs each finished write task that failed; false when one did.
    bool LogFailedTasks();
    const SaveFiles& files();

    std::string root_;
    SaveFiles files_;
    std::shared_ptr<kiln::FileLayer> filesLayer_;
    bool filesReady_ = false;
    bool readBefore_ = false;  // a read of this run got past the tutorial and pending-write checks
    bool mediaUntrusted_ = false;
    std::optional<std::size_t>
        rejectedKept_;  // the hash of the last refused text kept aside  // a start without a save beside
                        // media, or a rejected or unreadable save
    bool rewriteRequested_ = false;
    // The settings text a WriteSetting started since the last cycle; a cycle writes the settings again
    // only when they changed since.
    std::optional<std::string> settingsStarted_;
    Message missingMessage_;
    std::optional<std::string> deviceId_;
    bool missingFileTasksNoted_ = false;
    bool bindsMediaStore_ = false;  // this manager bound the media store, so it unbinds it
};

}  // namespace wispdeck
