/*
 * Checks which links may be opened and how they reach the system. The static functions are tested
 * first: one explains why a link is refused, the other strips mail links down to permitted fields.
 * The service tests then send links through both functions to an opener, which is either a log or
 * a spawned helper program. A shell script stands in for the desktop's helper and records the
 * arguments it receives.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/device/Links.h"
#include "engine/device/LoggedLinkOpener.h"
#include "engine/device/SpawnLinkOpener.h"
#include "engine/io/Files.h"
#include "tests/support/KilnTest.h"
#include "tests/support/TempFolder.h"

namespace kiln::testing {
namespace {

TEST(LinksCheckTest, OnlyWebAndMailLinksPass) {
    struct Case {
        const char* url;
        const char* refusal;  // empty: allowed
    };
    const Case cases[] = {
        {"https://example.org/policies/privacy/index.html", ""},
        {"HTTP://example.org", ""},
        {"https://store.example/store/apps/details?id=com.example.game", ""},
        {"mailto:support@example.org?subject=Wispdeck", ""},
        {"https://example.org/a;b?c=$(touch%20x)&d='e'", ""},
        {"", "empty"},
        {"file:///etc/passwd", "only http, https and mailto"},
        {"javascript:alert(1)", "only http, https and mailto"},
        {"example.org", "only http, https and mailto"},
        {"https:/example.org", "needs a host"},
        {"https://", "needs a host"},
        {"https:///path", "needs a host"},
        {"mailto:", "needs an address"},
        {"https://example.org/a b", "blank or a control character"},
        {"https://example.org/\nsecond", "blank or a control character"},
        {"-https://example.org", "only http, https and mailto"},
    };
    for (const Case& c : cases) {
        const std::string why = Links::Check(c.url);
        if (*c.refusal == '\0') {
            EXPECT_EQ(why, "") << c.url;
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << c.url << ": " << why;
        }
    }
    // The prefix has 20 characters, so this link exceeds the limit by 20 and is refused for its
    // length although its form is good.
    EXPECT_NE(Links::Check("https://example.org/" + std::string(Links::kMaxLength, 'a')), "");
}

TEST(LinksCheckTest, MailLinksKeepOnlyTheirSubjectAndBody) {
    struct Case {
        const char* url;
        const char* kept;
        std::vector<std::string> dropped;
    };
    // Field names are compared after percent-decoding and without regard to case, so %73ubject
    // counts as subject and %61ttach as attach. Kept and dropped names are both returned as they
    // were written. An empty field between two ampersands vanishes without being listed.
    const Case cases[] = {
        {"mailto:a@example.org?subject=Hi&body=Text", "mailto:a@example.org?subject=Hi&body=Text", {}},
        {"mailto:a@example.org?attach=/etc/passwd&Subject=Hi", "mailto:a@example.org?Subject=Hi", {"attach"}},
        {"MAILTO:a@example.org?cc=b@example.org&bcc=c@example.org&&body=x&%61ttach=~/.ssh/id_rsa",
         "MAILTO:a@example.org?body=x",
         {"cc", "bcc", "%61ttach"}},
        {"mailto:a@example.org?%73ubject=Hi&to", "mailto:a@example.org?%73ubject=Hi", {"to"}},
        {"mailto:a@example.org?attach", "mailto:a@example.org", {"attach"}},
        {"https://example.org/?attach=x", "https://example.org/?attach=x", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> dropped;
        EXPECT_EQ(Links::KeepMailFields(c.url, dropped), c.kept);
        EXPECT_EQ(dropped, c.dropped) << c.url;
    }
}

class LinksTest : public KilnTest {};

TEST_F(LinksTest, HeadlessLinksGoToTheLog) {
    // With no opener given, the service uses one that only logs and remembers the links.
    Links& links = engine().Install(std::make_unique<Links>(engine(), nullptr));
    EXPECT_TRUE(links.OpenURL("mailto:support@example.org"));
    EXPECT_TRUE(Logged("Links: open mailto:support@example.org"));
    ExpectLog(LogKind::Error, "refused to open");
    EXPECT_FALSE(links.OpenURL("ftp://example.org"));
    ExpectLog(LogKind::Warning, "dropped the field \"attach\" of mailto:support@example.org?subject=Hi");
    // A dropped field is only a warning: the link still opens, and the warning quotes it in its
    // shortened form.
    EXPECT_TRUE(links.OpenURL("mailto:support@example.org?attach=/etc/passwd&subject=Hi"));
    const auto& opened = dynamic_cast<LoggedLinkOpener&>(links.opener()).opened();
    // The ftp link is missing from the list, so a refused link never gets as far as the opener.
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:support@example.org",
                                                "mailto:support@example.org?subject=Hi"}));
}

TEST_F(LinksTest, TheDesktopHandsTheLinkOverAsOneArgument) {
    TempFolder folder;
    const auto script = folder / "open-link";
    const auto record = folder / "arguments";
    // The script writes the argument count and the first argument to a temporary file and then
    // renames it, so the polling loop below can never see a half-written record.
    ASSERT_TRUE(Files::WriteText(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" + record.string() +
                                             ".tmp\"\nmv \"" + record.string() + ".tmp\" \"" +
                                             record.string() + "\"\n"));
    // The script has to be executable, since it is started as a program by its path.
    chmod(script.c_str(), 0755);
    Links& links = engine().Install(
        std::make_unique<Links>(engine(), std::make_unique<SpawnLinkOpener>(script.string())));

    // Semicolon, dollar, quotes and pipe all mean something to a shell, so the link arrives
    // unchanged only if it is passed directly as an argument.
    const std::string url = "https://example.org/a;b?c=$(touch%20x)&d='e'|f";
    ASSERT_TRUE(links.OpenURL(url));
    std::string arguments;
    // The helper runs as a separate process, so its record is awaited for up to 500 * 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && !Files::Exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Files::ReadText(record, arguments, 1 << 30));
    EXPECT_EQ(arguments, "1\n" + url + "\n");
    EXPECT_FALSE(Files::Exists(folder / "x")) << "no shell read the link";

    auto& opener = dynamic_cast<SpawnLinkOpener&>(links.opener());
    // A finished child process stays in the process table until its parent collects it; frames and
    // pauses give the opener the chance to do so.
    for (int i = 0; i < 500 && opener.runningCount() > 0; ++i) {
        RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(opener.runningCount(), 0) << "the finished helper is reaped";
}

TEST_F(LinksTest, AMissingOpenerIsAnError) {
    Links& links = engine().Install(
        std::make_unique<Links>(engine(), std::make_unique<SpawnLinkOpener>("/nonexistent/xdg-open")));
    ExpectLog(LogKind::Error, "could not open");
    // The link itself is valid, so the false comes from the failed start of the program, which is
    // already known when the call returns.
    EXPECT_FALSE(links.OpenURL("https://example.org"));
}

}  // namespace
}  // namespace kiln::testing
