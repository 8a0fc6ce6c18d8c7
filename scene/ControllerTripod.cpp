#include "scene/Controller.h"

// The hub's tripod: whether the spot ahead takes one, and mounting the held item on it.

namespace wispdeck {

void Controller::UpdateTripodCheck() {}

void Controller::TripodHeldEquipment() {}

}  // namespace wispdeck
