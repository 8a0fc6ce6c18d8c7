/*
 * Checks how permission requests are queued and answered. A request waits until the next frame
 * starts, where the answer is taken from an existing grant, else the script, else the settings,
 * else it is granted. The callback then runs, and a granted permission reads as authorized from
 * there on. The tests drive this by running frames and comparing callbacks with
 * HasUserAuthorizedPermission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/Permissions.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

// Asks in its first Update and notes, every Update, whether the permission is granted.
class Asker : public Component {
public:
    Permissions* permissions = nullptr;
    std::string permission;
    std::vector<bool> grantedInUpdate;
    std::vector<int> answeredInFrame;
    void Update() override {
        // The empty list marks the first Update, so the entry must be added after this test;
        // adding it earlier would mean no request is ever made.
        if (grantedInUpdate.empty()) {
            // The callback holds this and runs in a later frame, so the component has to live
            // until the answer has come.
            permissions->RequestUserPermission(permission, [this](const std::string& name, bool granted) {
                EXPECT_EQ(name, permission);
                // Frame number and answer share one integer: granted in frame 2 gives 2, denied in
                // frame 2 gives -2.
                answeredInFrame.push_back(static_cast<int>(engine().time().frameCount()) *
                                          (granted ? 1 : -1));
            });
        }
        grantedInUpdate.push_back(permissions->HasUserAuthorizedPermission(permission));
    }
};

class PermissionsTest : public KilnTest {
protected:
    // The engine takes over the service and hands back a reference, which the fixture keeps for
    // its whole life.
    PermissionsTest() : permissions(engine().Install(std::make_unique<Permissions>(engine()))) {}

    Asker& Ask(std::string permission) {
        Asker& asker = engine().CreateObject("Asker").AddComponent<Asker>();
        // Both fields are filled before any frame runs, because the first Update already uses
        // them.
        asker.permissions = &permissions;
        asker.permission = std::move(permission);
        return asker;
    }

    Permissions& permissions;
};

TEST_F(PermissionsTest, ARequestIsAnsweredAtTheStartOfTheNextFrame) {
    Asker& asker = Ask(std::string(Permissions::kRecordAudio));
    RunFrames(3);
    // Frame 1 asks and still reads false. In frame 2 the answer comes before Update, which
    // therefore reads true, as does frame 3. The single entry 2 below shows one callback, in frame
    // 2.
    EXPECT_EQ(asker.grantedInUpdate, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(asker.answeredInFrame, std::vector<int>{2});
    EXPECT_EQ(permissions.pendingCount(), 0);
}

TEST_F(PermissionsTest, TheAnswerComesFromTheScriptElseTheSettings) {
    struct Case {
        const char* name;
        std::optional<bool> setting;  // none: absent from the settings
        std::vector<bool> scriptAnswers;
        bool granted;
    };
    const Case cases[] = {
        {"nothing said: granted", std::nullopt, {}, true},
        {"the settings deny", false, {}, false},
        {"the settings grant", true, {}, true},
        {"a script's deny beats the settings", true, {false}, false},
        {"a script's grant beats the settings", false, {true}, true},
        {"the script's last answer counts", std::nullopt, {false, true, false}, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine, since a grant or a script answer left from one case would
        // decide the next.
        Engine engine;
        engine.log().SetConsole(false);
        Permissions& service = engine.Install(std::make_unique<Permissions>(engine));
        if (c.setting) {
            // The setting changes after the service is installed, so the service has to look it up
            // when answering and not copy it at construction.
            engine.settings().permissions[std::string(Permissions::kCamera)] = *c.setting;
        }
        // A later answer replaces the earlier one: false, true, false ends in a denial.
        for (bool answer : c.scriptAnswers) {
            service.SetScriptAnswer(Permissions::kCamera, answer);
        }
        EXPECT_FALSE(service.HasUserAuthorizedPermission(Permissions::kCamera))
            << c.name << ": starts not granted";
        // Shows that the callback ran at all; without it, a lost answer would skip the check
        // inside the callback unnoticed.
        bool answered = false;
        service.RequestUserPermission(Permissions::kCamera, [&](const std::string&, bool granted) {
            answered = true;
            EXPECT_EQ(granted, c.granted) << c.name;
        });
        engine.Frame(0.02f);
        EXPECT_TRUE(answered) << c.name;
        EXPECT_EQ(service.HasUserAuthorizedPermission(Permissions::kCamera), c.granted) << c.name;
        // An answer touches just the permission it was asked for, so the location stays not
        // granted even when the camera is granted.
        EXPECT_FALSE(service.HasUserAuthorizedPermission(Permissions::kFineLocation)) << c.name;
    }
}

TEST_F(PermissionsTest, AGrantStaysAndTheScriptAnswersOnlyLaterRequests) {
    permissions.RequestUserPermission(Permissions::kPostNotifications);
    // The script speaks after the request but before the frame, and its denial still counts: the
    // source is consulted when the answer is given, not when the question is asked.
    permissions.SetScriptAnswer(Permissions::kPostNotifications, false);
    RunFrames(1);
    EXPECT_FALSE(permissions.HasUserAuthorizedPermission(Permissions::kPostNotifications));

    // Without a script answer the request falls through to the later sources, and the earlier
    // denial does not stick.
    permissions.ClearScriptAnswer(Permissions::kPostNotifications);
    permissions.RequestUserPermission(Permissions::kPostNotifications);
    RunFrames(1);
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(Permissions::kPostNotifications));

    // A script's denial does not take back a grant. The variable starts as false, so true can come
    // from nothing but the callback.
    permissions.SetScriptAnswer(Permissions::kPostNotifications, false);
    bool answer = false;
    permissions.RequestUserPermission(Permissions::kPostNotifications,
                                      [&](const std::string&, bool granted) { answer = granted; });
    RunFrames(1);
    EXPECT_TRUE(answer) << "asking again for what is granted is answered granted";
}

TEST_F(PermissionsTest, AThrowingAnswerIsLoggedAndTheOthersStillCome) {
    ExpectLog(LogKind::Exception, "no answer wanted");
    int second = 0;
    // The throwing request is queued first, so the second one shows that the queue is worked on
    // after an exception.
    permissions.RequestUserPermission(
        Permissions::kCamera, [](const std::string&, bool) { throw std::runtime_error("no answer wanted"); });
    permissions.RequestUserPermission(Permissions::kRecordAudio, [&](const std::string&, bool) {
        ++second;
        // Asked from inside an answer: waits for the next frame.
        permissions.RequestUserPermission(Permissions::kFineLocation,
                                          [&](const std::string&, bool) { ++second; });
    });
    RunFrames(1);
    // The count is 1 after this frame because the nested request was put off; serving it in the
    // same pass would already give 2.
    EXPECT_EQ(second, 1);
    RunFrames(1);
    EXPECT_EQ(second, 2);

    ExpectLog(LogKind::Error, "without a permission name");
    // A request without a name is reported and dropped at once, so it does not wait in the queue
    // for a frame.
    permissions.RequestUserPermission("");
    EXPECT_EQ(permissions.pendingCount(), 0);
}

}  // namespace
}  // namespace kiln::testing
