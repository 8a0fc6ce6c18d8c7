/*
 * Combines the platform setting with the network switch into one answer. The setting is copied
 * into the switch at construction and also read on each query, so turning the switch on cannot
 * bring a run online while the setting is off.
 */
#include "engine/device/Reachability.h"

#include "engine/core/Engine.h"

namespace kiln {

std::string_view NetworkReachabilityName(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable:
            return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork:
            return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

Reachability::Reachability(Engine& engine) : engine_(engine) {
    network_.Set(engine.settings().internetReachable);
}

NetworkReachability Reachability::internetReachability() const {
    if (!engine_.settings().internetReachable || !network_.on()) {
        return NetworkReachability::NotReachable;
    }
    // Any working connection counts as the local network; carrier data is never the answer here.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace kiln
