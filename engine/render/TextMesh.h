#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/Texture2D.h"

namespace kiln {

enum class TextAlignment { Left, Center, Right };

// Text in the world: UTF-8 lines ('\n' breaks) laid out in DejaVu Sans (or Bold) in the object's x-y plane,
// facing -z like a sprite. Glyphs are rasterised at fontSize pixels (13 when 0) and one pixel spans
// 0.01 x characterSize metres, so fontSize 100 at characterSize 1 makes a 1 m em. The anchor is the point
// of the text block at the object's origin; alignment places lines within the block.
class TextMesh : public Drawable {
public:
    TextMesh();
    ~TextMesh() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle style);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    Color color() const { return color_; }
    void SetColor(Color color);
    Ref<Material> sharedMaterial() const { return material_; }
    void SetSharedMaterial(Ref<Material> material) { material_ = std::move(material); }

    // Size of the laid-out block in metres (after the next draw, or now with Layout).
    glm::vec2 size() const { return size_; }
    void Layout();

    void Submit(DrawContext& context) override;

private:
    std::string text_;
    FontStyle style_ = FontStyle::Normal;
    int fontSize_ = 0;
    float characterSize_ = 1;
    float lineSpacing_ = 1;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Color color_ = Color::White();
    Ref<Material> material_;
    std::unique_ptr<Mesh> mesh_;
    std::unique_ptr<Texture2D> atlas_;
    glm::vec2 size_{0, 0};
    bool dirty_ = true;
};

}  // namespace kiln
