// The host bridge: every operation reaches its host method by name and
// signature with its arguments, a missing method gives the default, and the
// desktop host keeps its leaderboards in a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AdmobHelper.h"
#include "FileRecord.h"
#include "HostDesktop.h"
#include "HostRecorder.h"

namespace {
struct CallCase {
    const char* name;
    std::function<void()> call;
    const char* method;
    const char* signature;
    HostArgs args;
};

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { SetHost(&host); }
    void TearDown() override { SetHost(nullptr); }
    CHostRecorder host;
};
}

TEST_F(HostTest, EveryOperationCallsItsMethodWithItsArguments)
{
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
        host.ClearCalls();
        c.call();
        ASSERT_EQ(host.Calls().size(), 1u) << c.name;
        EXPECT_EQ(host.Calls()[0].sName, c.method) << c.name;
        EXPECT_EQ(host.Calls()[0].sSignature, c.signature) << c.name;
        EXPECT_EQ(host.Calls()[0].vArgs, c.args) << c.name;
    }
}

TEST_F(HostTest, GettersReturnTheHostsValuesAndTheirDefaultsWhenAMethodIsMissing)
{
    host.m_nInsetLeft = 44;
    host.m_fAdWidth = 320.5f;
    host.m_fAdHeight = 50;
    EXPECT_FLOAT_EQ(AdmobHelper::deviceSafeAreaInsetsLeft(), 44.0f);
    EXPECT_FLOAT_EQ(AdmobHelper::getAdViewWidth(), 320.5f);
    EXPECT_FLOAT_EQ(AdmobHelper::getAdViewHeight(), 50.0f);

    host.Remove("getInsetLeft", "()I");
    host.Remove("getAdViewWidth", "()F");
    host.Remove("submitScore", "(Ljava/lang/String;I)V");
    host.ClearCalls();
    EXPECT_EQ(AdmobHelper::deviceSafeAreaInsetsLeft(), 0.0f);
    EXPECT_EQ(AdmobHelper::getAdViewWidth(), 0.0f);
    AdmobHelper::submitScore("board", 1);
    EXPECT_TRUE(host.Calls().empty()) << "a missing method is skipped";
    // A method with another signature is not the same method.
    host.Register(HOST_ACTIVITY_CLASS, "getAdViewWidth", "()I", [](const HostArgs&) { return HostValue(7); });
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
    EXPECT_STRNE(MatchTotalLeaderboardId(0), MatchTotalLeaderboardId(4));
    EXPECT_STRNE(MatchTotalLeaderboardId(4), MatchTotalLeaderboardId(8));
    EXPECT_STREQ(MatchTotalLeaderboardId(3), MatchTotalLeaderboardId(0));
}

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mahjong-host-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = std::string(pattern) + "/";
    }
    void TearDown() override
    {
        SetHost(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    std::string dir;
};

TEST_F(DesktopHostTest, ShowsNoBannerAndReportsNoInsets)
{
    CHostDesktop desktop(dir);
    SetHost(&desktop);
    AdmobHelper::showAd();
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
        CHostDesktop desktop(dir);
        SetHost(&desktop);
        AdmobHelper::submitScore("coins", 9000);
        AdmobHelper::submitScore("coins", 8000);
        AdmobHelper::submitScore("hand", -5);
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
    std::ofstream(dir + LOCAL_LEADERBOARD_FILE) << "coins 12\ngarbage\nhand 99999999999999\n\nbest 7 trailing\n";
    CHostDesktop desktop(dir);
    const std::map<std::string, int> expected = {{"best", 7}, {"coins", 12}};
    EXPECT_EQ(desktop.LoadBestScores(), expected);
}

TEST_F(DesktopHostTest, RecordsMailRequests)
{
    CHostDesktop desktop(dir);
    SetHost(&desktop);
    AdmobHelper::shareWithFriendsByMail(1);
    AdmobHelper::contactMeWithMail(0);
    ASSERT_EQ(desktop.MailRequests().size(), 2u);
    EXPECT_EQ(desktop.MailRequests()[0].sKind, "share");
    EXPECT_EQ(desktop.MailRequests()[0].nLanguage, 1);
    EXPECT_EQ(desktop.MailRequests()[1].sKind, "contact");
}

TEST_F(DesktopHostTest, UsesTheGamesWritableDirectoryByDefault)
{
    SetWritablePath(dir);
    CHostDesktop desktop;
    SetHost(&desktop);
    AdmobHelper::submitScore("coins", 5);
    SetWritablePath("");
    EXPECT_TRUE(std::filesystem::exists(dir + LOCAL_LEADERBOARD_FILE));
}
