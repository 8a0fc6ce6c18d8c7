#pragma once

#include <string_view>

namespace kiln {
class Engine;
}

namespace wispdeck {

// The names the capture's scene gives its parts, so that scripts and tests can find and press them.
namespace CaptureRig {
inline constexpr std::string_view kObject = "EvidenceCapture";
inline constexpr std::string_view kDetectionCamera = "Detection Camera";
inline constexpr std::string_view kFlash = "CameraFlash";
inline constexpr std::string_view kFlashMaterial = "capture/flash";
// The camera screen's parts.
inline constexpr std::string_view kCaptureButton = "capture";
inline constexpr std::string_view kCaptureTimer = "captureTimer";
inline constexpr std::string_view kCaptureTimerBack = "captureTimerBack";
// The video screen's parts.
inline constexpr std::string_view kRecordButton = "record";
inline constexpr std::string_view kRecordTimer = "recordTimer";
inline constexpr std::string_view kRecordTimerBack = "recordTimerBack";
inline constexpr std::string_view kRecordRing = "recordRing";
inline constexpr std::string_view kRecSymbol = "recSymbol";
inline constexpr std::string_view kRecStatus = "recStatus";
// Both screens' close control.
inline constexpr std::string_view kClose = "close";

// Makes the flash overlay's material once per Engine.
void RegisterAssets(kiln::Engine& engine);
}  // namespace CaptureRig

}  // namespace wispdeck
