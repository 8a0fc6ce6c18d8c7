#pragma once

#include <array>
#include <string_view>

namespace kiln {

// Where the AR session is in its life. The order is the order a session moves through on start-up.
enum class ArSessionState {
    None,
    Unsupported,
    CheckingAvailability,
    NeedsInstall,
    Installing,
    Ready,
    SessionInitializing,
    SessionTracking,
};

// Why the session is not tracking; None while it tracks.
enum class NotTrackingReason {
    None,
    Initializing,
    Relocalizing,
    InsufficientLight,
    InsufficientFeatures,
    ExcessiveMotion,
    Unsupported,
    CameraUnavailable,
};

// How well one trackable (anchor, plane) is known: Limited keeps its last pose without updating it.
enum class TrackingState { None, Limited, Tracking };

// The printable names, fixed: logs and the game's labels show them as they are.
inline constexpr std::array<std::string_view, 8> kArSessionStateNames = {
    "None",       "Unsupported", "CheckingAvailability", "NeedsInstall",
    "Installing", "Ready",       "SessionInitializing",  "SessionTracking"};
inline constexpr std::array<std::string_view, 8> kNotTrackingReasonNames = {"None",
                                                                            "Initializing",
                                                                            "Relocalizing",
                                                                            "InsufficientLight",
                                                                            "InsufficientFeatures",
                                                                            "ExcessiveMotion",
                                                                            "Unsupported",
                                                                            "CameraUnavailable"};
inline constexpr std::array<std::string_view, 3> kTrackingStateNames = {"None", "Limited", "Tracking"};

std::string_view ArSessionStateName(ArSessionState state);
std::string_view NotTrackingReasonName(NotTrackingReason reason);
std::string_view TrackingStateName(TrackingState state);

// Reads a printable name back (scripts name reasons this way); false for a name that is none of them.
bool ParseNotTrackingReason(std::string_view name, NotTrackingReason& reason);
bool ParseTrackingState(std::string_view name, TrackingState& state);

}  // namespace kiln
