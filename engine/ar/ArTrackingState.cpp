/*
 * Converts the session's enums to printable names and back, using each enumerator's value as the
 * index into its name table, so an enum and its table must keep the same order.
 */
#include "engine/ar/ArTrackingState.h"

#include <cstddef>

namespace kiln {
namespace {

template <class Enum, std::size_t N>
std::string_view NameOf(Enum value, const std::array<std::string_view, N>& names) {
    // A value outside the enum, even a negative one, becomes an index past the end here and yields
    // "?" instead of a read beyond the table.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view("?");
}

// The match is exact, case included, and `out` keeps its old value when no name fits.
template <class Enum, std::size_t N>
bool Parse(std::string_view name, const std::array<std::string_view, N>& names, Enum& out) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            out = static_cast<Enum>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view ArSessionStateName(ArSessionState state) {
    return NameOf(state, kArSessionStateNames);
}

std::string_view NotTrackingReasonName(NotTrackingReason reason) {
    return NameOf(reason, kNotTrackingReasonNames);
}

std::string_view TrackingStateName(TrackingState state) {
    return NameOf(state, kTrackingStateNames);
}

bool ParseNotTrackingReason(std::string_view name, NotTrackingReason& reason) {
    return Parse(name, kNotTrackingReasonNames, reason);
}

bool ParseTrackingState(std::string_view name, TrackingState& state) {
    return Parse(name, kTrackingStateNames, state);
}

}  // namespace kiln
