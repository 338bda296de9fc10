// The settings, help and statistics opened from the main menu: the menu
// does not react while one is open (its back key closes the view, not the
// game), and a language changed in the settings rebuilds the menu in it.
#include <gtest/gtest.h>

#include "GameData.h"
#include "ListViewFixture.h"
#include "PaihangView.h"
#include "UIMainMenu.h"

namespace {

class MenuSettingViewsTest : public ::testing::Test {
protected:
    ListViewScreen screen{1024, 768, "menu-views"};
    UIMainMenu* menu = nullptr;

    void SetUp() override
    {
        CGameData().SetLanguage(LANGUAGE_ENGLISH);  // past the first start's language choice
        eng::Ref<eng::Scene> scene = UIMainMenu::createScene();
        screen.engine().runScene(scene);
        screen.scene = scene;
        for (const eng::Ref<eng::Node>& child : scene->children())
            if (auto* found = dynamic_cast<UIMainMenu*>(child.get()))
                menu = found;
        ASSERT_NE(menu, nullptr);
        screen.step(40);
    }
    void Open(const char* button, const char* view)
    {
        ASSERT_TRUE(screen.tap(button)) << button;
        screen.step();
        ASSERT_NE(screen.find(view), nullptr) << view;
    }
    void Close(bool byBackKey, const char* view)
    {
        if (byBackKey)
            screen.backKey();
        else
            ASSERT_TRUE(screen.tap("view_return"));
        screen.step(40);
        EXPECT_EQ(screen.find(view), nullptr) << view;
    }
};

TEST_F(MenuSettingViewsTest, EachViewPausesTheMenuUntilItIsClosed)
{
    const struct {
        const char* button;
        const char* view;
    } cases[] = {{"menu_settings", "SettingView"}, {"menu_help", "HelpView"}, {"statistics", "PaihangView"}};
    for (const auto& c : cases) {
        for (bool byBackKey : {false, true}) {
            SCOPED_TRACE(std::string(c.view) + (byBackKey ? " closed by the back key" : " closed by return"));
            Open(c.button, c.view);
            // Taps on the menu beneath do nothing; the back key is the view's.
            ASSERT_TRUE(screen.tap("play"));
            screen.step(40);
            EXPECT_NE(screen.find("play"), nullptr);
            EXPECT_EQ(screen.find("points_0"), nullptr);
            Close(byBackKey, c.view);
            EXPECT_FALSE(screen.engine().quitRequested());
            // The menu answers again.
            ASSERT_TRUE(screen.tap("play"));
            screen.step(40);
            ASSERT_NE(screen.find("points_back"), nullptr);
            ASSERT_TRUE(screen.tap("points_back"));
            screen.step(40);
        }
    }
}

TEST_F(MenuSettingViewsTest, AChangedLanguageRebuildsTheMenuInIt)
{
    Open("menu_settings", "SettingView");
    ASSERT_TRUE(screen.tap("setting_lang_1"));
    Close(false, "SettingView");
    EXPECT_EQ(menu->getLanguage(), LANGUAGE_TRADITIONAL);
    EXPECT_EQ(CGameData().GetLanguage(), LANGUAGE_TRADITIONAL);
    // The rebuilt menu has its buttons again and answers.
    ASSERT_TRUE(screen.tap("menu_help"));
    screen.step();
    auto* help = dynamic_cast<UIBase*>(screen.find("HelpView"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLanguage(), LANGUAGE_TRADITIONAL);
}

TEST_F(MenuSettingViewsTest, TheStatisticsReadTheMenusGameData)
{
    menu->GameData()->m_player0Statistics.nWins = 3;
    menu->GameData()->m_player0Statistics.nLoses = 1;
    menu->GameData()->m_player0Statistics.nWastes = 2;
    Open("statistics", "PaihangView");
    auto* view = dynamic_cast<PaihangView*>(screen.find("PaihangView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_WINLOSS, 0), "6");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_WINLOSS, 4), "50%");
}

}  // namespace
