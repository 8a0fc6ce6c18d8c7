#pragma once

namespace kiln {
class GameObject;
}

namespace wispdeck {

class Controller;
class Offhand;

// The off-hand bar's content on the shell's empty bar object: a button for each of the two slots, the
// slot's icon on it, and the slots' logic.
Offhand& BuildOffhandBar(kiln::GameObject& bar, Controller& hub);

}  // namespace wispdeck
