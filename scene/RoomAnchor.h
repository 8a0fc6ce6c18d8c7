#pragma once

namespace kiln {
class GameObject;
}

namespace wispdeck {

// Holding an object in the scanned room by an AR anchor, as the desk and the master nodes are held.
namespace RoomAnchor {

// Removes the object's anchors, then gives it a fresh one; none outside an AR session, where there is no
// real room to hold it in.
void Replace(kiln::GameObject& object);
void Remove(kiln::GameObject& object);

}  // namespace RoomAnchor

}  // namespace wispdeck
