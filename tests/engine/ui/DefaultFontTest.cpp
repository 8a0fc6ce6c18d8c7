#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/KilnTest.h"

namespace kiln::ui {
namespace {

class DefaultFontTest : public kiln::testing::KilnTest {};

TEST_F(DefaultFontTest, TheUiReadsItsDefaultFontThroughTheRenderersFonts) {
    Renderer& renderer = engine().Install(std::make_unique<Renderer>(engine()));
    UiSystem& ui = engine().Install(std::make_unique<UiSystem>(engine()));
    // Pointed at an empty folder, the renderer's fonts are the only ones the UI may use.
    renderer.fonts().SetFolder("/nonexistent");
    ExpectLog(LogKind::Error, "FontLibrary");
    EXPECT_EQ(ui.defaultFont(), nullptr);
}

TEST_F(DefaultFontTest, WithoutARendererTheUiReadsDejaVuItself) {
    UiSystem& ui = engine().Install(std::make_unique<UiSystem>(engine()));
    ASSERT_NE(ui.defaultFont(), nullptr);
    EXPECT_EQ(ui.defaultFont()->name(), "DejaVu Sans");
}

}  // namespace
}  // namespace kiln::ui
