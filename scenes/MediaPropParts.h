#pragma once

namespace kiln {
class Engine;
class GameObject;
}  // namespace kiln

namespace wispdeck::MediaPropParts {

// Wires a media prop's component to its model: the renderer that carries the picture or the stills, and a
// paper label of 3D text lying on the model's "Label" surface. Expects the prop's root unturned at the
// origin with its model and its media component in place.
void AddPhotoParts(kiln::Engine& engine, kiln::GameObject& root);
void AddVideoParts(kiln::Engine& engine, kiln::GameObject& root);
void AddSoundParts(kiln::GameObject& root);

}  // namespace wispdeck::MediaPropParts
