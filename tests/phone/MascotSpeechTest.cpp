/*
 * Checks the talking mascot shared by the help and tutorial prompts: the line typed out a
 * character at a time, the mouth frames that change with it, and the bobbing picture. Showing the
 * screen restarts the line at its first character, and frames then run down timeTillTextAdd to
 * trigger ticks. The tests either force a tick by zeroing that timer or choose frame lengths that
 * make its timing countable. The bob keeps its own state, which survives hiding.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "phone/HelpUI.h"
#include "phone/TutorialAskUI.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class MascotSpeechTest : public kiln::testing::KilnTest {
protected:
    // A mascot screen, hidden until Show.
    template <class T>
    T& Make() {
        kiln::GameObject& screen = engine().CreateUiObject("screen");
        // The screen stays inactive until its picture, text and frames are assigned, as showing it
        // already writes the first character.
        screen.SetActive(false);
        T& speech = screen.AddComponent<T>();
        kiln::GameObject& mascot = engine().CreateUiObject("mascot");
        mascot.transform().SetParent(&screen.transform(), false);
        // Non-zero x and z let the bob test notice if anything but y is moved.
        mascot.transform().SetLocalPosition(glm::vec3(7, 0, 3));
        speech.glimmetRender = mascot.AddComponent<kiln::ui::Image>();
        kiln::GameObject& bubble = engine().CreateUiObject("bubble");
        bubble.transform().SetParent(&screen.transform(), false);
        speech.speechText = bubble.AddComponent<kiln::ui::Text>();
        // The four sprites share one texture and the same area; they are told apart by being
        // separate assets, not by their pixels.
        auto texture = engine().CreateAsset<kiln::Texture2D>(engine(), 4, 4);
        for (kiln::Ref<kiln::ui::Sprite>* frame :
             {&speech.glimmet1, &speech.glimmet2, &speech.glimmet3, &speech.glimmet4}) {
            *frame = engine().CreateAsset<kiln::ui::Sprite>(kiln::Ref<kiln::Texture>(texture),
                                                            kiln::Rect{0, 0, 4, 4});
        }
        return speech;
    }
    // The frame of `speech` that the picture shows.
    int MouthShown(const MascotSpeech& speech) const {
        const auto& shown = speech.glimmetRender->sprite();
        const kiln::Ref<kiln::ui::Sprite>* frames[] = {&speech.glimmet1, &speech.glimmet2, &speech.glimmet3,
                                                       &speech.glimmet4};
        for (int i = 0; i < 4; ++i) {
            // Compares references, so it finds which sprite is assigned; -1 means the picture
            // shows none of the four.
            if (*frames[i] == shown) {
                return i;
            }
        }
        return -1;
    }
    static void Show(MascotSpeech& speech) { speech.gameObject().SetActive(true); }
};

TEST_F(MascotSpeechTest, TheHelpLineIsTypedACharacterATickAndTheMouthRestsOnceComplete) {
    HelpUI& help = Make<HelpUI>();
    Show(help);
    EXPECT_EQ(help.speech, "How may I assist you?");
    // No frame has run yet: showing the screen puts up the first character by itself.
    EXPECT_EQ(help.speechText->text(), "H");
    // The first frame's tick comes at once, as the timer starts at 0.
    RunFrames(1, 0.05f);
    EXPECT_EQ(help.speechText->text(), "Ho");
    EXPECT_EQ(help.glimmetSprite, 1);
    EXPECT_EQ(MouthShown(help), 1);
    for (int tick = 2; tick <= 20; ++tick) {
        // With the timer at 0, a frame of 0.01 s takes it below 0 and gives exactly one tick,
        // whatever the tick's length.
        help.timeTillTextAdd = 0;
        RunFrames(1, 0.01f);
        // currentSpeech is the index of the last character shown, so tick 20 completes the line of
        // 21 characters.
        EXPECT_EQ(help.currentSpeech, tick);
        // The mouth cycles through four frames: tick 5, for instance, shows frame 1.
        EXPECT_EQ(help.glimmetSprite, tick % 4);
    }
    EXPECT_EQ(help.speechText->text(), "How may I assist you?");
    help.timeTillTextAdd = 0;
    RunFrames(1, 0.01f);
    // Carrying on with the cycle would give 21 % 4 = 1, so a 0 here comes from the resting rule.
    EXPECT_EQ(help.glimmetSprite, 0);
    EXPECT_EQ(help.currentSpeech, 21);
    EXPECT_EQ(MouthShown(help), 0);
    RunFrames(20, 0.1f);
    EXPECT_EQ(help.speechText->text(), "How may I assist you?");
    EXPECT_EQ(help.glimmetSprite, 0);
}

TEST_F(MascotSpeechTest, ATimerThatReachesZeroExactlyWaitsAFrameMore) {
    // Frames of exactly the tick's length: the timer lands on 0, which is not below it, so a character
    // comes every other frame.
    TutorialAskUI& ask = Make<TutorialAskUI>();
    Show(ask);
    RunFrames(1, 0.1f);  // the tick that comes at once
    // The line has 36 characters: one at showing, one from the first tick, and 34 more at two
    // frames each. One frame short of those 68 only 33 have come, and the question mark is
    // missing.
    RunFrames(2 * 34 - 1, 0.1f);
    EXPECT_EQ(ask.speechText->text(), "Would you like to play the tutorial");
    RunFrames(1, 0.1f);
    EXPECT_EQ(ask.speechText->text(), "Would you like to play the tutorial?");
    EXPECT_NE(ask.glimmetSprite, 0);
    // One further tick, again two frames, finds the line complete and closes the mouth.
    RunFrames(2, 0.1f);
    EXPECT_EQ(ask.glimmetSprite, 0);
}

TEST_F(MascotSpeechTest, EachShowingStartsTheLineAgainAndTheBobCarriesOn) {
    HelpUI& help = Make<HelpUI>();
    Show(help);
    RunFrames(10, 0.1f);
    const float phase = help.spriteOffset;
    help.gameObject().SetActive(false);
    // These frames run while the screen is hidden and must not move the bob.
    RunFrames(5, 0.1f);
    Show(help);
    // Checked before another frame runs, so the reset has to come from the activation itself.
    EXPECT_EQ(help.speechText->text(), "H");
    EXPECT_EQ(help.currentSpeech, 0);
    EXPECT_EQ(help.spriteOffset, phase);
}

TEST_F(MascotSpeechTest, TheMascotSwingsTenUnitsEachWayEveryFourSeconds) {
    HelpUI& help = Make<HelpUI>();
    Show(help);
    float low = 0;
    float high = 0;
    int turnsUp = 0;
    // Starting from the current direction keeps an upward start from being counted as a turn.
    bool wasUp = help.goingUp;
    for (int frame = 0; frame < 800; ++frame) {  // 8 seconds
        RunFrames(1, 0.01f);
        const glm::vec3 at = help.glimmetRender->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, 7);
        EXPECT_FLOAT_EQ(at.z, 3);
        // spriteOffset is the bob in units of its full swing, so -1 to 1 becomes -10 to 10.
        EXPECT_FLOAT_EQ(at.y, help.spriteOffset * 10);
        low = std::min(low, at.y);
        high = std::max(high, at.y);
        // Counts changes from down to up; two of them in 8 seconds mean one full swing every 4.
        turnsUp += help.goingUp && !wasUp ? 1 : 0;
        wasUp = help.goingUp;
    }
    // The position is sampled once a frame, so the extremes are allowed to miss the full 10 by a
    // little.
    EXPECT_NEAR(low, -10, 0.2f);
    EXPECT_NEAR(high, 10, 0.2f);
    EXPECT_EQ(turnsUp, 2);
}

}  // namespace
}  // namespace wispdeck
