#pragma once

#include <string_view>

#include "engine/core/Service.h"
#include "engine/net/NetworkSwitch.h"

namespace kiln {

class Engine;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

std::string_view NetworkReachabilityName(NetworkReachability reachability);

// Whether the internet can be reached, and the run's network switch. The switch is the one every DNS
// lookup, UDP socket and HTTP request of the run checks; a script turns it off to play offline. The
// internet is reachable while the platform setting says so and the switch is on; a run whose setting
// says unreachable starts with the switch off, so nothing gets through either.
class Reachability : public Service {
public:
    explicit Reachability(Engine& engine);
    ServiceOrder order() const override { return ServiceOrder::Device; }

    NetworkSwitch& network() { return network_; }
    const NetworkSwitch& network() const { return network_; }
    NetworkReachability internetReachability() const;
    bool online() const { return internetReachability() != NetworkReachability::NotReachable; }

private:
    Engine& engine_;
    NetworkSwitch network_;
};

}  // namespace kiln
