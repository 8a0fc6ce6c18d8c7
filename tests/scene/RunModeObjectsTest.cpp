/*
 * Builds a developer object and an editor object under a chosen set of run modes and checks which
 * is still active after a frame. The parameter table supplies the flag, the modes and the expected
 * results; the test sets the modes first, then Build copies the flag into the component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "scene/DeveloperOnly.h"
#include "scene/EditorOnly.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

struct RunModeCase {
    bool flag;
    bool debugBuild;
    bool editor;
    bool developerKept;
    bool editorKept;
};

// Objects marked for developer or editor runs, made the way a scene makes them: their flags set in the
// builder, before their Awake.
class RunModeObjectsTest : public kiln::testing::KilnTest, public ::testing::WithParamInterface<RunModeCase> {
protected:
    template <class T>
    kiln::GameObject& Build(const std::string& name, bool T::*flag) {
        const bool value = GetParam().flag;
        // The lambda holds copies, since the registered template outlasts this call.
        engine().RegisterTemplate(name, [name, flag, value](kiln::Scene& scene) -> kiln::GameObject& {
            kiln::GameObject& object = scene.engine().CreateObject(name);
            object.AddComponent<T>().*flag = value;
            return object;
        });
        return engine().Instantiate(engine().GetTemplate(name));
    }
};

TEST_P(RunModeObjectsTest, AnObjectStaysOnlyInTheRunsItsFlagNames) {
    const RunModeCase& c = GetParam();
    engine().runModes().isDebugBuild = c.debugBuild;
    engine().runModes().isEditor = c.editor;
    const kiln::GameObject& developer = Build("Developer", &DeveloperOnly::enabledInDeveloper);
    const kiln::GameObject& editor = Build("Editor", &EditorOnly::enabledInEditor);
    RunFrames(1);
    EXPECT_EQ(developer.activeSelf(), c.developerKept);
    EXPECT_EQ(editor.activeSelf(), c.editorKept);
    // An object that is not kept is switched off, not destroyed, so the references above still
    // serve while Find no longer returns it.
    EXPECT_EQ(engine().Find("Developer") != nullptr, c.developerKept);
}

// A false flag selects the opposite runs. The developer object stays when its flag equals (debug
// build or editor), the editor object when its flag equals the editor mode.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunModeObjectsTest,
    ::testing::Values(
        // flag, debug build, editor -> developer object kept, editor object kept
        RunModeCase{false, true, false, false, true}, RunModeCase{false, false, false, true, true},
        RunModeCase{true, true, false, true, false}, RunModeCase{true, false, false, false, false},
        RunModeCase{true, false, true, true, true}, RunModeCase{false, false, true, false, false}));

}  // namespace
}  // namespace wispdeck
