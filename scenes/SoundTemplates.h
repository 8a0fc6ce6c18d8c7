#pragma once

#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

// The one-shot interface sounds of the game scene, by template name. Each template carries a
// SoundEffect with its clip and pitch range; the phone spawns them at the main camera's pose.
namespace SoundTemplates {
inline constexpr std::string_view kOpen = "Sound/open";
inline constexpr std::string_view kClose = "Sound/close";
inline constexpr std::string_view kCamera = "Sound/camera";
inline constexpr std::string_view kError = "Sound/error";
inline constexpr std::string_view kPopup = "Sound/popup";
inline constexpr std::string_view kPage = "Sound/page";
inline constexpr std::string_view kSelect = "Sound/select";
inline constexpr std::string_view kClick = "Sound/click";
inline constexpr std::string_view kPurchase = "Sound/purchase";
inline constexpr std::string_view kClatter = "Sound/clatter";
// The capture's and the evidence screens' sounds.
inline constexpr std::string_view kShutter = "Sound/shutter";
inline constexpr std::string_view kRecordStart = "Sound/recordstart";
inline constexpr std::string_view kRecordEnd = "Sound/recordend";
inline constexpr std::string_view kTrash = "Sound/trash";
inline constexpr std::string_view kReward = "Sound/reward";
// The equipment's own looping or ringing sounds; their items play the clips on their own sources.
inline constexpr std::string_view kEmfBeep = "Sound/emfbeep";
inline constexpr std::string_view kBellRing = "Sound/bellring";
}  // namespace SoundTemplates

void RegisterSoundTemplates(kiln::Engine& engine);
// The clip of the sound template `name`; null, with the loader's warning, when its file cannot be read.
kiln::Ref<kiln::AudioClip> LoadInterfaceClip(kiln::Engine& engine, std::string_view name);

}  // namespace wispdeck
