// The host bridge: every operation reaches its host method by name and
// signature with its arguments, a missing method gives the default, and the
// desktop host keeps its leaderboards in a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <thread>

#include <eng/Engine.h>

#include "AdmobHelper.h"
#include "FileRecord.h"
#include "HostDesktop.h"
#include "HostRecorder.h"
#include "SpawnDetached.h"

namespace {
// Sends calls through AdmobHelper to whichever host SetHost last installed, and checks what
// arrives there. One fixture installs a recorder that notes name, signature and arguments; the
// other gives each test a temporary directory for a desktop host, which stores scores and hands
// mail links to a launcher. The installed host is shared state that outlives a test body, so both
// fixtures clear it in TearDown. Percent encoding and the starting of a detached program are
// tested directly, with no host installed.
struct CallCase {
    const char* name;
    std::function<void()> call;
    const char* method;
    const char* signature;
    HostArgs args;
};

// The recorder is a member, so each test gets a fresh one. TearDown runs before the members are
// destroyed, so the global pointer is cleared while the recorder still exists.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override { SetHost(&host); }
    void TearDown() override { SetHost(nullptr); }
    CHostRecorder host;
};
}

TEST_F(HostTest, EveryOperationCallsItsMethodWithItsArguments)
{
    // Signatures use the JNI notation: "(Ljava/lang/String;I)V" takes a string and an int and
    // returns nothing, "()F" takes nothing and returns a float. A call must match in both name and
    // signature to reach its method.
    const CallCase cases[] = {
        {"sign in", [] { AdmobHelper::signInLeadBoard(); }, "signInLeadBoard", "()V", {}},
        {"submit", [] { AdmobHelper::submitScore("board", 42); }, "submitScore", "(Ljava/lang/String;I)V",
         {std::string("board"), 42}},
        {"show board", [] { AdmobHelper::showLeaderboard(LEADERBOARD_ID_COINS); }, "showLeaderboard",
         "(Ljava/lang/String;)V", {std::string(LEADERBOARD_ID_COINS)}},
        {"share", [] { AdmobHelper::shareWithFriendsByMail(2); }, "shareWithFriendsByMail", "(I)V", {2}},
        {"contact", [] { AdmobHelper::contactMeWithMail(1); }, "contactMeWithMail", "(I)V", {1}},
        {"show ad", [] { AdmobHelper::showAd(); }, "showAd", "(Ljava/lang/String;)V", {std::string(ADMOB_UNIT_ID)}},
        {"hide ad", [] { AdmobHelper::hideAd(); }, "hideAd", "()V", {}},
        {"inset", [] { AdmobHelper::deviceSafeAreaInsetsLeft(); }, "getInsetLeft", "()I", {}},
        {"ad width", [] { AdmobHelper::getAdViewWidth(); }, "getAdViewWidth", "()F", {}},
        {"ad height", [] { AdmobHelper::getAdViewHeight(); }, "getAdViewHeight", "()F", {}},
    };
    for (const CallCase& c : cases) {
        // The recorder serves all the cases in turn; without this, entry 0 below would still be
        // the call of the first case.
        host.ClearCalls();
        c.call();
        // An ASSERT, because the next lines index entry 0. It also catches an operation that
        // reaches the host twice.
        ASSERT_EQ(host.Calls().size(), 1u) << c.name;
        EXPECT_EQ(host.Calls()[0].sName, c.method) << c.name;
        EXPECT_EQ(host.Calls()[0].sSignature, c.signature) << c.name;
        EXPECT_EQ(host.Calls()[0].vArgs, c.args) << c.name;
    }
}

TEST_F(HostTest, GettersReturnTheHostsValuesAndTheirDefaultsWhenAMethodIsMissing)
{
    // The inset is an int on the host ("()I") but comes back from the helper as a float, 44 as
    // 44.0f.
    host.m_nInsetLeft = 44;
    host.m_fAdWidth = 320.5f;
    host.m_fAdHeight = 50;
    EXPECT_FLOAT_EQ(AdmobHelper::deviceSafeAreaInsetsLeft(), 44.0f);
    EXPECT_FLOAT_EQ(AdmobHelper::getAdViewWidth(), 320.5f);
    EXPECT_FLOAT_EQ(AdmobHelper::getAdViewHeight(), 50.0f);

    host.Remove("getInsetLeft", "()I");
    host.Remove("getAdViewWidth", "()F");
    host.Remove("submitScore", "(Ljava/lang/String;I)V");
    // Drops the three getter calls made above, so that the empty list below speaks only for the
    // removed methods.
    host.ClearCalls();
    EXPECT_EQ(AdmobHelper::deviceSafeAreaInsetsLeft(), 0.0f);
    EXPECT_EQ(AdmobHelper::getAdViewWidth(), 0.0f);
    // Returns nothing, so the empty call list is the only sign of what happened to it.
    AdmobHelper::submitScore("board", 1);
    EXPECT_TRUE(host.Calls().empty()) << "a missing method is skipped";
    // A method with another signature is not the same method.
    host.Register(HOST_ACTIVITY_CLASS, "getAdViewWidth", "()I", [](const HostArgs&) { return HostValue(7); });
    // The helper asks for "()F", so the 7 registered under "()I" is not found and the default 0 is
    // returned.
    EXPECT_EQ(AdmobHelper::getAdViewWidth(), 0.0f);
}

TEST_F(HostTest, TheRightAndBottomInsetsAreAlwaysZeroWithoutAskingTheHost)
{
    EXPECT_EQ(AdmobHelper::deviceSafeAreaInsetsRight(), 0.0f);
    EXPECT_EQ(AdmobHelper::deviceSafeAreaInsetsBottom(), 0.0f);
    EXPECT_TRUE(host.Calls().empty());
}

TEST(MatchTotalLeaderboard, OneBoardPerMinimum)
{
    // STRNE and STREQ compare the characters, not the pointers, so two equal ids stored at
    // different places would count as one board.
    EXPECT_STRNE(MatchTotalLeaderboardId(0), MatchTotalLeaderboardId(4));
    EXPECT_STRNE(MatchTotalLeaderboardId(4), MatchTotalLeaderboardId(8));
    // A minimum without a board of its own, here 3, shares the board of minimum 0.
    EXPECT_STREQ(MatchTotalLeaderboardId(3), MatchTotalLeaderboardId(0));
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/mahjong-host-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        // File names are appended straight to dir, as in dir + LOCAL_LEADERBOARD_FILE, so it has
        // to end in a slash.
        dir = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        // The desktop hosts are locals of the test bodies and are already destroyed here; this
        // drops the pointer that was left behind.
        SetHost(nullptr);
        std::error_code ignored;
        // The overload with an error code does not throw on a file system error, so a failed
        // cleanup does not fail the test.
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

TEST_F(DesktopHostTest, ShowsNoBannerAndReportsNoInsets)
{
    CHostDesktop desktop(dir);
    SetHost(&desktop);
    AdmobHelper::showAd();
    // The desktop host keeps only the shown state; the banner size stays 0 even while the ad
    // counts as shown.
    EXPECT_TRUE(desktop.IsAdShown());
    EXPECT_EQ(AdmobHelper::getAdViewWidth(), 0.0f);
    EXPECT_EQ(AdmobHelper::getAdViewHeight(), 0.0f);
    EXPECT_EQ(AdmobHelper::deviceSafeAreaInsetsLeft(), 0.0f);
    AdmobHelper::hideAd();
    EXPECT_FALSE(desktop.IsAdShown());
}

TEST_F(DesktopHostTest, KeepsTheBestScoreOfEachLeaderboardInAFile)
{
    {
        // The inner scope destroys this host before the next one is built, so the scores read
        // below can only come from the file.
        CHostDesktop desktop(dir);
        SetHost(&desktop);
        AdmobHelper::submitScore("coins", 9000);
        // Lower than the 9000 already stored, so it must not replace it. For "hand" the order is
        // reversed: -5 is stored first and 30 then beats it.
        AdmobHelper::submitScore("coins", 8000);
        AdmobHelper::submitScore("hand", -5);
        // A name and its score are separated by a space in the file, so a name with a space in it
        // is left out.
        AdmobHelper::submitScore("two words", 99);
        AdmobHelper::submitScore("hand", 30);
        SetHost(nullptr);
    }
    CHostDesktop later(dir);
    const std::map<std::string, int> expected = {{"coins", 9000}, {"hand", 30}};
    EXPECT_EQ(later.LoadBestScores(), expected);
}

TEST_F(DesktopHostTest, SkipsDamagedLinesOfTheScoresFile)
{
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read. "garbage" has no score, 99999999999999 does not fit an int and the empty line has
    // nothing; "best 7 trailing" still counts as 7, its rest ignored.
    std::ofstream(dir + LOCAL_LEADERBOARD_FILE) << "coins 12\ngarbage\nhand 99999999999999\n\nbest 7 trailing\n";
    CHostDesktop desktop(dir);
    const std::map<std::string, int> expected = {{"best", 7}, {"coins", 12}};
    EXPECT_EQ(desktop.LoadBestScores(), expected);
}

TEST_F(DesktopHostTest, OpensMailLinksInTheMailProgramWithoutAShell)
{
    std::vector<std::vector<std::string>> launched;
    // Stands in for starting a program: it notes the argument list, and its true becomes bOpened
    // of the request. The lambda holds a reference to launched, which is declared first and so
    // outlives the host.
    CHostDesktop desktop(dir, [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    SetHost(&desktop);
    AdmobHelper::contactMeWithMail(0);
    AdmobHelper::shareWithFriendsByMail(2);
    AdmobHelper::shareWithFriendsByMail(7);  // no such language: English
    ASSERT_EQ(launched.size(), 3u);
    const std::string contact = std::string("mailto:") + CONTACT_MAIL_ADDRESS +
                                "?subject=Official%20Mahjong%3A%20feedback&body=Hello%2C%0A%0A";
    // The whole link is one argument, so nothing has to split or quote it on the way.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", contact}));
    // rfind with position 0 finds a match only at the start, so == 0 means "begins with".
    EXPECT_EQ(launched[1][1].rfind("mailto:?subject=%E5%9B%BD%E6%A0%87%E9%BA%BB%E5%B0%86&body=", 0), 0u)
        << launched[1][1];
    EXPECT_EQ(launched[2][1].rfind("mailto:?subject=Chinese%20Official%20Mahjong&body=I%20am%20playing", 0), 0u);
    ASSERT_EQ(desktop.MailRequests().size(), 3u);
    EXPECT_EQ(desktop.MailRequests()[1].sKind, "share");
    EXPECT_EQ(desktop.MailRequests()[1].nLanguage, 2);
    EXPECT_TRUE(desktop.MailRequests()[1].bOpened);
}

TEST(MailLink, EncodesEverythingAShellOrAUriWouldReadAsSyntax)
{
    // Letters, digits and - _ . ~ stay as they are; everything else becomes % and two hex digits
    // per UTF-8 byte. A space is %20 and not +, and one Chinese character gives three such groups.
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"plain-text_1.2~", "plain-text_1.2~"},
        {"a b&c=d?e#f%g+h", "a%20b%26c%3Dd%3Fe%23f%25g%2Bh"},
        {"$(rm -rf ~); `id` 'x' \"y\" | > <", "%24%28rm%20-rf%20~%29%3B%20%60id%60%20%27x%27%20%22y%22%20%7C%20%3E%20%3C"},
        {"line\nbreak", "line%0Abreak"},
        {"番", "%E7%95%AA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    // Only subject and body are encoded; the address goes in unchanged, its @ included.
    EXPECT_EQ(MailtoUri("a.b@example.org", "s t", "b&"), "mailto:a.b@example.org?subject=s%20t&body=b%26");
}

TEST_F(DesktopHostTest, SpawnsTheProgramWithItsArgumentsAsTheyAre)
{
    // A name a shell would expand or split: the program must get it literally.
    const std::string path = dir + "made by $(touch x) & ; spawn";
    // The program runs detached, so true means only that it was started; the file may appear
    // later, hence the wait of up to 200 * 10 ms = 2 s.
    ASSERT_TRUE(SpawnDetached({"touch", path}));
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(dir + "x"));
    // A name that cannot be started is reported to the caller although the program is detached; an
    // empty list, which names no program, gives false too.
    EXPECT_FALSE(SpawnDetached({"no-such-program-for-the-mahjong-tests"}));
    EXPECT_FALSE(SpawnDetached({}));
}

TEST_F(DesktopHostTest, AHeadlessRunStartsNoMailProgram)
{
    eng::EngineConfig config;
    config.headless = true;
    // The engine has to exist before the mail is requested, as its headless setting is what keeps
    // the mail program closed. The request is still noted with its link, only bOpened stays false.
    eng::Engine engine(config);
    CHostDesktop desktop(dir);
    SetHost(&desktop);
    AdmobHelper::contactMeWithMail(1);
    ASSERT_EQ(desktop.MailRequests().size(), 1u);
    EXPECT_FALSE(desktop.MailRequests()[0].bOpened);
    EXPECT_EQ(desktop.MailRequests()[0].sUri.rfind("mailto:", 0), 0u);
}

TEST_F(DesktopHostTest, UsesTheGamesWritableDirectoryByDefault)
{
    // Set before the host is built, since the host gets no directory of its own here.
    SetWritablePath(dir);
    CHostDesktop desktop;
    SetHost(&desktop);
    AdmobHelper::submitScore("coins", 5);
    SetWritablePath("");
    EXPECT_TRUE(std::filesystem::exists(dir + LOCAL_LEADERBOARD_FILE));
}
