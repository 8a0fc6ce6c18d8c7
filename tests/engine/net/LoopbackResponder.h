#pragma once

#include "engine/net/UdpResponder.h"

namespace kiln::testing {

// Test peers are the product's own loopback responder.
using LoopbackResponder = UdpResponder;

}  // namespace kiln::testing
