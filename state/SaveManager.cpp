/*
 * Holds the player's game and settings in memory and moves them to and from disk. Callers change
 * gameData directly and then ask for a write, which only raises a flag. The next update turns the
 * state into text, hands it to a background task and polls that task on later frames. When a cycle
 * ends well and no other write was asked for, the save is read back over the live state, so
 * pointers and references into the evidence and message lists do not outlive it. The tutorial uses
 * the same fields, so read and write requests return early while it runs.
 */
#include "state/SaveManager.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileTasks.h"
#include "engine/io/Files.h"
#include "evidence/MediaStore.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scene/ToolDesk.h"
#include "state/AppVersion.h"
#include "state/DeviceId.h"
#include "state/LevelCurve.h"
#include "state/SaveCodec.h"
#include "state/SaveIntegrity.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

bool IsGhostPart(std::string_view kind) {
    return kind == "ghostbody" || kind == "ghostfoot" || kind == "ghosthand" || kind == "ghosthead";
}

// Compares addresses, not contents, so a copy of a record removes nothing and two equal records
// stay distinct. After a removal the caller's reference no longer names the same record, because
// erase shifts the later ones down.
template <class List>
bool RemoveByIdentity(List& list, const Evidence& evidence) {
    auto found = std::find_if(list.begin(), list.end(), [&](const Evidence& e) { return &e == &evidence; });
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------------------

void SaveManager::Awake() {
    // A scene that brings its own manager leaves the first one, and its state, in charge.
    for (kiln::GameObject* other : engine().FindGameObjectsWithTag("GameManager")) {
        // The lower sequence number wins, so of two managers exactly one gives way. The early
        // return leaves bindsMediaStore_ false, and so the destruction of the newcomer does not
        // unbind the store the first manager uses.
        if (other != &gameObject() && other->sequence() < gameObject().sequence() &&
            other->GetComponent<SaveManager>() != nullptr) {
            engine().Destroy(gameObject());
            return;
        }
    }
    engine().DontDestroyOnLoad(gameObject());
    kiln::DataFolder folder(engine().settings());
    if (kiln::FileStatus status = folder.Ensure(); !status) {
        log().Error("SaveManager: cannot make the data folder: {}", status.message);
    }
    SaveFiles paths(folder.root(), nullptr);
    saveFile = paths.saveFile();
    previousSave1File = paths.previousSaveFile(1);
    previousSave2File = paths.previousSaveFile(2);
    previousSave3File = paths.previousSaveFile(3);
    settingFile = paths.settingFile();
    root_ = folder.root();
    // The media files live beside the save, in the same data folder, and their failures go to this log.
    MediaStore::Bind(engine());
    bindsMediaStore_ = true;
}

// Both tests are needed: this manager must have done the binding, and the store must still belong
// to this engine. Otherwise a binding made later by another engine would be undone.
void SaveManager::OnDestroy() {
    if (bindsMediaStore_ && MediaStore::boundTo(engine())) {
        MediaStore::Unbind();
    }
}

// The version must be set before the read, since ReadFile compares it with the build stored in the
// save.
void SaveManager::Start() {
    version = AppVersion::Parse(AppVersion::kText);
    ReadFile();
}

void SaveManager::Update() {
    WriteCycle();
    ApplyAppSettings();
}

// A write that is already running holds its own snapshot, so waiting for it is enough. Another
// write is needed only when a request came after that snapshot, or when a request was raised and
// no task had started yet.
void SaveManager::OnApplicationQuit() {
    // What was asked for but never snapshotted would be lost with the process: write it now.
    const bool unsaved = rewriteRequested_ || (fileWriting && !fileTask.valid());
    // Both tasks must finish before WriteNow, or the background work and this thread would rotate
    // and write the same files at once.
    if (fileTask.valid()) {
        fileTask.Wait();
    }
    if (settingTask.valid()) {
        settingTask.Wait();
    }
    if (!unsaved || Tutorial::inTutorial) {
        return;
    }
    fileWriting = false;
    rewriteRequested_ = false;
    fileTask = {};
    settingTask = {};
    WriteNow();
}

// Rebuilds the cached paths when fileLayer has been replaced. filesReady_ covers the first call,
// where a null layer would equal the null filesLayer_ and the empty default would pass for a built
// one.
const SaveFiles& SaveManager::files() {
    if (!filesReady_ || filesLayer_ != fileLayer) {
        files_ = SaveFiles(root_, fileLayer);
        filesLayer_ = fileLayer;
        filesReady_ = true;
    }
    return files_;
}

// --- reading ---------------------------------------------------------------------------------------------

void SaveManager::ReadFile() {
    // While a write is pending the live state is newer than the file, and reading would undo the
    // change that asked for it. WriteCycle therefore clears fileWriting before it calls this
    // method.
    if (Tutorial::inTutorial || fileWriting) {
        return;
    }
    bool migrated = false;
    // With no save on disk the current gameData becomes the first one. The write is only requested
    // here, so the device id set further down is still part of the snapshot.
    if (!kiln::Files::Exists(saveFile)) {
        WriteFile();
    } else {
        std::string text;
        if (kiln::FileStatus status = kiln::Files::ReadText(saveFile, text); !status) {
            log().Error("SaveManager: cannot read the save: {}", status.message);
            return;
        }
        SaveCodec::SaveReading reading = SaveCodec::ReadSave(text);
        isEncryptedSave = reading.form == SaveCodec::SaveForm::Legacy;
        if (reading.form == SaveCodec::SaveForm::Unreadable) {
            log().Error("SaveManager: {} is no saved game ({}); the game goes on as it is", saveFile,
                        reading.problem);
            return;
        }
        if (!reading.problem.empty()) {
            log().Warning("SaveManager: the save was read with {}", reading.problem);
        }
        // Replaces the whole game state, so references to evidence or messages taken earlier are
        // dead from here on. The unreadable case has already returned and keeps the old state.
        gameData = std::move(reading.data);
        if (reading.form == SaveCodec::SaveForm::Tampered) {
            isSaveInvalid = true;
            log().Warning("SaveManager: the save failed its integrity test; a new game starts");
        }
        if (kiln::Files::Exists(settingFile)) {
            if (kiln::FileStatus status = kiln::Files::ReadText(settingFile, text); !status) {
                log().Error("SaveManager: cannot read the settings: {}", status.message);
                return;
            }
            SaveCodec::SettingsReading settings = SaveCodec::ReadSettings(text);
            if (!settings.read) {
                log().Error("SaveManager: {} holds no settings ({}); they stay as they are", settingFile,
                            settings.problem);
                return;
            }
            if (!settings.problem.empty()) {
                log().Warning("SaveManager: the settings were read with {}", settings.problem);
            }
            settingData = std::move(settings.data);
        }
        if (gameData.prevPlayedBuild < version) {
            VersionChores();
        }
        // A rejected save says nothing about which media are the player's: touch none of them.
        if (!isSaveInvalid) {
            // Migration runs on every accepted read, the sweep once per run. The sweep comes
            // second, so the ids it keeps are those the records carry after migration.
            migrated = MigrateLegacyMedia();
            if (!orphanSweepDone) {
                orphanSweepDone = true;
                SweepOrphanedMedia();
            }
        }
    }
    if (!deviceId_) {
        deviceId_ = DeviceId::LoadOrCreate(root_ + "/device-id", log());
    }
    // Set again after each read, because the read replaced gameData along with the id in it. The
    // id itself is loaded once and then kept in deviceId_.
    gameData.deviceId = *deviceId_;
    // The write requested here ends in another read, which migrates again. MigrateMediaToDisk must
    // therefore return true only when it moved something, or saving would never come to rest.
    if (migrated) {
        WriteFile();
    }
}

// Changes only the state in memory; the new build number reaches the file with the next write,
// whoever asks for it.
void SaveManager::VersionChores() {
    gameData.prevPlayedBuild = AppVersion::Parse(AppVersion::kText);
}

bool SaveManager::MigrateLegacyMedia() {
    bool changed = false;
    for (Evidence& evidence : gameData.deskEvidence) {
        // The call stands left of the || on purpose: with the operands swapped, the first migrated
        // record would short-circuit the rest and leave their media unmigrated.
        changed = evidence.MigrateMediaToDisk() || changed;
    }
    for (Evidence& evidence : gameData.archiveEvidence) {
        changed = evidence.MigrateMediaToDisk() || changed;
    }
    return changed;
}

// Collects the ids from both lists before deleting. Any new place that holds evidence must be
// added to this loop, or its media would count as orphaned.
void SaveManager::SweepOrphanedMedia() {
    std::set<std::string> keep;
    for (const auto* list : {&gameData.deskEvidence, &gameData.archiveEvidence}) {
        for (const Evidence& evidence : *list) {
            if (!evidence.id.empty()) {
                keep.insert(evidence.id);
            }
        }
    }
    MediaStore::DeleteOrphans(keep);
}

// --- writing ---------------------------------------------------------------------------------------------

void SaveManager::WriteFile() {
    if (Tutorial::inTutorial) {
        return;
    }
    // A request during a pending cycle is remembered, not dropped, because the snapshot may
    // already be taken. Ten requests in that time still cause just one more write.
    if (fileWriting) {
        rewriteRequested_ = true;
        return;
    }
    // The backups rotate with the write itself, on the file worker, so the frame never waits on disk.
    fileWriting = true;
}

void SaveManager::WriteFileHang() {
    if (Tutorial::inTutorial) {
        return;
    }
    if (fileWriting) {
        rewriteRequested_ = true;
        return;
    }
    WriteNow();
}

void SaveManager::WriteNow() {
    // An older settings write still under way must not land after this one.
    if (settingTask.valid()) {
        settingTask.Wait();
    }
    const SaveFiles& paths = files();
    // The backups must rotate before the save is replaced, as they take their content from the
    // files on disk. If the rotation fails nothing is written, so the current save stays as it
    // was.
    if (kiln::FileStatus status = paths.RotateBackups(); !status) {
        log().Error("SaveManager: cannot rotate the backups: {}", status.message);
        return;
    }
    if (kiln::FileStatus status = paths.Write(saveFile, SaveCodec::WriteSave(gameData)); !status) {
        log().Error("SaveManager: cannot write the save: {}", status.message);
        return;
    }
    if (kiln::FileStatus status = paths.Write(settingFile, SaveCodec::WriteSettings(settingData)); !status) {
        log().Error("SaveManager: cannot write the settings: {}", status.message);
    }
}

void SaveManager::WriteSetting() {
    if (Tutorial::inTutorial) {
        return;
    }
    std::string text = SaveCodec::WriteSettings(settingData);
    // Remembers the exact text handed to the task, so that a following cycle can tell whether the
    // settings still need writing.
    settingsStarted_ = text;
    settingTask = WriteFileAsync(settingFile, std::move(text));
}

// Waits for running tasks first, since a write that finished after the deletion would bring the
// save back. Clearing both flags matters as much: OnApplicationQuit would otherwise see unsaved
// work and write the old game again.
void SaveManager::NewSave() {
    if (fileTask.valid()) {
        fileTask.Wait();
    }
    if (settingTask.valid()) {
        settingTask.Wait();
    }
    fileWriting = false;
    rewriteRequested_ = false;
    fileTask = {};
    settingTask = {};
    if (kiln::FileStatus status = files().DeleteSave(); !status) {
        log().Error("SaveManager: cannot delete the save: {}", status.message);
    }
    engine().Quit();
}

// One step of the write cycle per frame. fileWriting without a valid fileTask means requested but
// not started; with a valid one it means running.
void SaveManager::WriteCycle() {
    if (!fileWriting) {
        return;
    }
    if (!fileTask.valid()) {
        // The tutorial began since the request: its fresh state must never reach the player's save.
        if (Tutorial::inTutorial) {
            fileWriting = false;
            rewriteRequested_ = false;
            return;
        }
        StartCycleTasks();
    }
    // Waits for both files before judging either, so a cycle succeeds or fails as a whole.
    if (!fileTask.done() || !settingTask.done()) {
        return;
    }
    const kiln::FileStatus saved = fileTask.status();
    const kiln::FileStatus settings = settingTask.status();
    // The cycle is closed before its outcome is handled, because ReadFile refuses to run while
    // fileWriting is set. Dropping settingsStarted_ makes the next cycle write the settings again
    // unless WriteSetting has run since.
    fileTask = {};
    settingTask = {};
    fileWriting = false;
    settingsStarted_.reset();
    if (!saved || !settings) {
        // The files still hold the last good state and the live one is newer: keep it, and let the next
        // request try again.
        if (!saved) {
            log().Error("SaveManager: the save was not written: {}", saved.message);
        }
        if (!settings) {
            log().Error("SaveManager: the settings were not written: {}", settings.message);
        }
        rewriteRequested_ = false;
        return;
    }
    if (rewriteRequested_ && !Tutorial::inTutorial) {
        // The live state changed after the snapshot; reading the file back would undo that change.
        rewriteRequested_ = false;
        fileWriting = true;
        StartCycleTasks();
        return;
    }
    rewriteRequested_ = false;
    // Reading back replaces gameData with the snapshot just written. A change made while the task
    // ran survives only if its author called WriteFile, which leads to the branch above instead.
    // The desk is refreshed afterwards because its records are new objects.
    ReadFile();
    RebuildDeskProps();
}

// Both texts are made here on the calling thread, and the task owns its copies of text and paths.
// The worker thus never touches gameData, which the game may change meanwhile.
void SaveManager::StartCycleTasks() {
    const SaveFiles paths = files();
    std::string text = SaveCodec::WriteSave(gameData);
    fileTask = RunFileWork([paths, text = std::move(text)] {
        if (kiln::FileStatus status = paths.RotateBackups(); !status) {
            status.message = "cannot rotate the backups: " + status.message;
            return status;
        }
        return paths.Write(paths.saveFile(), text);
    });
    std::string settings = SaveCodec::WriteSettings(settingData);
    // If WriteSetting started text A and the settings still serialise to A, that task serves the
    // cycle, finished or not, and WriteCycle reports its failure. If they now give B, a new task
    // writes B.
    const bool alreadyStarted = settingTask.valid() && settingsStarted_ && *settingsStarted_ == settings;
    if (!alreadyStarted) {
        settingTask = WriteFileAsync(settingFile, std::move(settings));
    }
}

kiln::FileTask SaveManager::WriteFileAsync(std::string path, std::string content) {
    const SaveFiles paths = files();
    return RunFileWork(
        [paths, path = std::move(path), content = std::move(content)] { return paths.Write(path, content); });
}

// Without the service the work runs at once on the calling thread and an already finished task
// comes back. Callers can poll done() and status() the same way in both cases.
kiln::FileTask SaveManager::RunFileWork(std::function<kiln::FileStatus()> work) {
    if (auto* tasks = engine().FindService<kiln::FileTasks>()) {
        return tasks->Run(std::move(work));
    }
    if (!missingFileTasksNoted_) {
        missingFileTasksNoted_ = true;
        log().Warning("SaveManager: no file-task service is installed; saving on the main thread");
    }
    auto state = std::make_shared<kiln::FileTaskState>();
    state->status = work();
    state->done = true;
    return kiln::FileTask(state);
}

std::optional<std::int64_t> SaveManager::GetTokenValue(std::string_view save) {
    return SaveIntegrity::TokenValue(save);
}

std::string SaveManager::Rot39(std::string_view input) {
    return SaveIntegrity::Rot39(input);
}

// --- per frame -------------------------------------------------------------------------------------------

void SaveManager::ApplyAppSettings() {
    // Only 0 and 1 select an orientation; any other value leaves the screen as it is.
    if (settingData.orientation == 0) {
        engine().screen().SetOrientation(kiln::ScreenOrientation::Portrait);
    } else if (settingData.orientation == 1) {
        engine().screen().SetOrientation(kiln::ScreenOrientation::LandscapeLeft);
    }
    // A NaN or infinite scale, which could come from the settings file, is not passed to the
    // screen.
    if (std::isfinite(settingData.screenResolution)) {
        engine().screen().SetRenderScale(settingData.screenResolution);
    }
    if (Tutorial::inTutorial && Tutorial::tutorialPhase <= 2) {
        gameData.money = 0;
    }
    // Set every frame, so a slot count read from the save has no lasting effect.
    gameData.deskSlots = Tutorial::inTutorial ? 3 : 5;
    if (!settingData.music) {
        musicVolume = 0;
    } else if (engine().activeSceneName() == "Menu") {
        musicVolume = 1;
        musicPlaying = true;
    } else {
        // Outside the menu the music fades by 1.5 per second, from 1 to 0 in about two thirds of a
        // second. Scaling by the frame time keeps that length the same at any frame rate.
        musicVolume = std::max(0.0f, musicVolume - 1.5f * engine().time().deltaTime());
    }
    if (kiln::AudioSource* music = myAudio.get()) {
        music->SetVolume(musicVolume);
        if (musicPlaying && !music->isPlaying() && settingData.music &&
            engine().activeSceneName() == "Menu") {
            music->Play();
        }
    }
    // An empty bonusType means none has been picked yet. The pick needs the scene's hub, so it
    // waits until controlScript is set.
    if (Controller* hub = controlScript.get(); hub != nullptr && gameData.bonusType.empty()) {
        gameData.bonusType = hub->GetRandomEvidenceType();
        WriteFile();
    }
}

void SaveManager::RebuildDeskProps() {
    Controller* hub = controlScript.get();
    if (hub == nullptr || !hub->toolDeskSpawned) {
        return;
    }
    if (ToolDesk* desk = hub->toolDeskScript.get()) {
        desk->UpdateEvidence();
    }
}

// --- requests --------------------------------------------------------------------------------------------

void SaveManager::SetupMessages() {
    RequestGenerator::Context context;
    context.now = [] { return TimeManager::GetTime(); };
    context.inTutorial = Tutorial::inTutorial;
    context.validTime = TimeManager::validTime;
    const auto micros = engine().clock().UtcNow().time_since_epoch().count();
    // Gives the milliseconds within the current second, 0 to 999: 1,234,567 microseconds become
    // 1234, then 234. The added 1000 keeps the result in range for times before the epoch, where %
    // is negative.
    context.reseed = static_cast<std::int32_t>(((micros / 1000) % 1000 + 1000) % 1000);
    requests.SetupMessages(gameData, engine().random(), context);
}

// --- evidence and lookups --------------------------------------------------------------------------------

void SaveManager::AddEvidenceToDesk(int frameWidth, int frameHeight, std::vector<std::uint8_t> photo,
                                    std::vector<std::uint8_t> video, std::vector<float> sound,
                                    std::string type,
                                    std::vector<EvidenceCapture::FocalEvidence> focalEvidence,
                                    std::vector<EvidenceCapture::AudibleEvidence> audibleEvidence) {
    if (Tutorial::inTutorial) {
        const std::string_view action = Tutorial::CurrentAction();
        // In the tutorial evidence counts only when the current action contains "evidence" and the
        // type of something in focus; anything else is dropped. Empty types are skipped because an
        // empty string is found in every text.
        const bool asked =
            action.find("evidence") != std::string_view::npos &&
            std::any_of(focalEvidence.begin(), focalEvidence.end(), [&](const auto& focal) {
                return !focal.type.empty() && action.find(focal.type) != std::string_view::npos;
            });
        if (!asked) {
            return;
        }
        gameData.deskEvidence.insert(
            gameData.deskEvidence.begin(),
            Evidence(frameWidth, frameHeight, std::move(photo), std::move(video), std::move(sound),
                     std::move(type), std::move(focalEvidence), std::move(audibleEvidence)));
        RebuildDeskProps();
        Tutorial::AdvanceTutorial();
        return;
    }
    gameData.deskEvidence.insert(
        gameData.deskEvidence.begin(),
        Evidence(frameWidth, frameHeight, std::move(photo), std::move(video), std::move(sound),
                 std::move(type), std::move(focalEvidence), std::move(audibleEvidence)));
    RebuildDeskProps();
    if (Controller* hub = controlScript.get()) {
        // Works on a copy, so the list handed to the hub does not depend on the record at the
        // front of the desk.
        const std::vector<EvidenceCapture::FocalEvidence> caught =
            gameData.deskEvidence.front().focalEvidences;
        hub->UndoAllParanormal(caught);
    }
}

void SaveManager::RemoveEvidenceFromDesk(const Evidence& evidence) {
    if (RemoveByIdentity(gameData.deskEvidence, evidence)) {
        RebuildDeskProps();
    }
}

// Takes the record by value, so the archive owns its own and the desk's can be removed separately.
void SaveManager::AddEvidenceToArchive(Evidence evidence) {
    gameData.archiveEvidence.insert(gameData.archiveEvidence.begin(), std::move(evidence));
    RebuildDeskProps();
}

void SaveManager::RemoveEvidenceFromArchive(const Evidence& evidence) {
    if (RemoveByIdentity(gameData.archiveEvidence, evidence)) {
        RebuildDeskProps();
    }
}

Evidence* SaveManager::GetEvidenceFromId(std::string_view id) {
    for (auto* list : {&gameData.deskEvidence, &gameData.archiveEvidence}) {
        for (Evidence& evidence : *list) {
            if (evidence.id == id) {
                return &evidence;
            }
        }
    }
    return nullptr;
}

// Does not return null on a miss. All misses share one member that is reset each time, so changes
// made to it are lost at the next miss and never reach the save.
Message& SaveManager::GetMessageFromId(std::string_view id) {
    for (Message& message : gameData.messages) {
        if (message.id == id) {
            return message;
        }
    }
    missingMessage_ = Message("", {}, {}, 0, 0, 0, false, false, "", 0, 0, false);
    return missingMessage_;
}

int SaveManager::GetPlayerLevel(std::optional<int> customExperience) const {
    return LevelCurve::Of(customExperience.value_or(gameData.experience)).level;
}

// Returns the span of the current level on the curve, not a level number. As in its two
// neighbours, a passed 0 counts as given and does not fall back to the player's own experience.
int SaveManager::GetPlayerNextLevel(std::optional<int> customExperience) const {
    return LevelCurve::Of(customExperience.value_or(gameData.experience)).span;
}

int SaveManager::GetPlayerSubExperience(std::optional<int> customExperience) const {
    return LevelCurve::Of(customExperience.value_or(gameData.experience)).within;
}

bool SaveManager::CheckIfBought(std::string_view id) const {
    return std::find(gameData.purchasedShopItems.begin(), gameData.purchasedShopItems.end(), id) !=
           gameData.purchasedShopItems.end();
}

// One match is enough: the evidence's own type, something in focus or a heard word. With the bonus
// "ghost" a focal "ghosthand" matches; with the bonus "ghosthand" a focal "ghostfoot" does not.
bool SaveManager::HasBonusType(const Evidence& checkEvidence) const {
    const std::string& bonus = gameData.bonusType;
    if (bonus.empty()) {
        return false;
    }
    if (checkEvidence.type == bonus) {
        return true;
    }
    // "ghost" names the ghost as a whole, so any of its parts earns it, as it fulfils a request.
    for (const auto& focal : checkEvidence.focalEvidences) {
        if (focal.type == bonus || (bonus == "ghost" && IsGhostPart(focal.type))) {
            return true;
        }
    }
    for (const auto& audible : checkEvidence.audibleEvidences) {
        if (audible.word == bonus) {
            return true;
        }
    }
    return false;
}

}  // namespace wispdeck
