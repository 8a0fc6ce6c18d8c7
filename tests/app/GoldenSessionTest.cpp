#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "tests/support/Fnv.h"
#include "tests/support/TempFolder.h"

namespace wispdeck {
namespace {

using kiln::testing::Fnv;

// The golden session: one scripted headless run, summed up as one hash of the save (its GUIDs, the
// integrity value that counts their digits, and its times masked), every transform after every frame,
// and the final screen's pixels. Runs that agree with each other are not enough: a compiler, flag or
// library change that moves every float the same way passes that, and this hash does not. Both presets
// must give the same hash.
//
// The hash changes only on purpose. When a change moves it (a new object, a new draw, a new saved field),
// check that the change meant to, copy the new value the failure prints into kGolden below, and give the
// reason in the commit message.
constexpr std::uint64_t kGolden = 0x1ba94d9651d5a806ull;

constexpr const char* kSession =
    "tremor on\n"
    "wait 0.5\n"
    "turn 40 10 0.5\n"
    "walk 0.3 0 0.6 0.5\n"
    "tap 100 200\n"
    "drag 40 380 170 250 0.3\n"
    "mic 0.4\n"
    "roll 15 0.25\n"
    "pause 90\n"
    "focus off\n"
    "frames 3\n"
    "focus on\n"
    "goto 0.5 1.2 0.4 200 20\n"
    "wait 0.5\n";

std::string MaskedSave(std::string save) {
    save = std::regex_replace(
        save, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"), "ID");
    save =
        std::regex_replace(save, std::regex("\"prevAlignmentScore\":-?[0-9]+"), "\"prevAlignmentScore\":0");
    return std::regex_replace(save, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z?"), "TIME");
}

TEST(GoldenSession, AScriptedSessionHashesToTheCommittedValue) {
    kiln::testing::TempFolder folder;
    const std::string script = (folder / "golden.script").string();
    ASSERT_TRUE(kiln::Files::WriteText(script, kSession));
    ParsedOptions parsed =
        ParseOptions({"--headless", "--script", script, "--data-dir", (folder / "data").string(), "--window",
                      "216x480", "--frame-time", "1/30", "--seed", "11"});
    ASSERT_EQ(parsed.error, "");
    Fnv transforms;
    Fnv screen;
    {
        GameRun game(parsed.options);
        kiln::Engine& engine = game.engine();
        engine.log().SetConsole(false);
        game.SetFrameObserver([&engine, &transforms, &screen] {
            for (const kiln::Transform* transform : engine.FindObjectsOfType<kiln::Transform>()) {
                transforms.Text(transform->gameObject().name());
                const glm::vec3 position = transform->position();
                const glm::quat rotation = transform->rotation();
                const glm::vec3 scale = transform->localScale();
                for (float value : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z,
                                    rotation.w, scale.x, scale.y, scale.z}) {
                    transforms.Float(value);
                }
            }
            // Only the last frame's picture counts: start again each frame.
            screen = Fnv();
            const kiln::PixelBuffer& image = engine.GetService<kiln::Renderer>().screenImage();
            screen.Bytes(image.bytes(), image.pixelCount() * 4);
        });
        ASSERT_EQ(game.RunHeadless(), 0);
    }
    std::string save;
    ASSERT_TRUE(kiln::Files::ReadText(folder / "data" / "save.json", save, 1 << 30));
    Fnv whole;
    whole.Text(MaskedSave(save));
    for (std::uint64_t part : {transforms.value(), screen.value()}) {
        whole.Bytes(&part, sizeof part);
    }
    EXPECT_EQ(whole.value(), kGolden) << fmt::format(
        "the golden session hashes to 0x{:016x} (save 0x{:016x}, transforms 0x{:016x}, screen 0x{:016x}); if "
        "the "
        "change meant that, set kGolden to it and say why in the commit message",
        whole.value(),
        [&] {
            Fnv part;
            part.Text(MaskedSave(save));
            return part.value();
        }(),
        transforms.value(), screen.value());
}

}  // namespace
}  // namespace wispdeck
