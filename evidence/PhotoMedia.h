#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kiln {
class Material;
class MeshRenderer;
class TextMesh;
class Texture2D;
}  // namespace kiln

namespace wispdeck {

class SaveManager;

// The printed photograph on a desk holder that stands for one photo evidence. It keeps the evidence's id, not
// the record: the save replaces its records on every read-back, and the id still names the item afterwards.
class PhotoMedia : public kiln::Component {
public:
    kiln::Ref<kiln::MeshRenderer> myRenderer;
    // The renderer's own copy of the picture surface's material.
    kiln::Ref<kiln::Material> photo;
    std::string myEvidence;
    kiln::Ref<kiln::TextMesh> paperText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    kiln::Ref<kiln::Texture2D> ownedTexture() const { return _ownedTexture; }

private:
    kiln::Ref<kiln::Texture2D> _ownedTexture;
    kiln::Ref<SaveManager> save_;
};

}  // namespace wispdeck
