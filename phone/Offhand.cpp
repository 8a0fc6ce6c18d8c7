#include "phone/Offhand.h"

namespace wispdeck {

void Offhand::Update() {}

void Offhand::Offhand1Swap() {}

void Offhand::Offhand2Swap() {}

void Offhand::Clear() {}

}  // namespace wispdeck
