// The settings and the help opened from the menu bar over a running table:
// the table stands still and the menu bar is paused while they are open,
// and both resume where they stood when the view is closed.
#include <gtest/gtest.h>

#include "HelpView.h"
#include "ResourceImages.h"
#include "ScreenTableFixture.h"
#include "SettingView.h"

namespace {

class TableSettingViewsTest : public ScreenTableTest {
protected:
    // Stored before the table is opened, which reads it.
    void SetArabic(bool on)
    {
        CGameData settings;
        settings.SetEnglishCharacterArabic(on);
    }
    void OpenMenuItem(const char* item, const char* view)
    {
        ASSERT_TRUE(Tap("menu_switch"));
        engine->step(FADE_FRAMES);
        ASSERT_TRUE(Tap(item));
        engine->step();
        ASSERT_NE(Find(view), nullptr) << view;
    }
};

TEST_F(TableSettingViewsTest, EachViewStopsTheTableUntilItIsClosed)
{
    struct Case {
        const char* item;
        const char* view;
        bool byBackKey;
    } cases[] = {
        {"menu_item_1", "SettingView", false},
        {"menu_item_1", "SettingView", true},
        {"menu_item_2", "HelpView", false},
        {"menu_item_2", "HelpView", true},
    };
    OpenTable();
    engine->step(FADE_FRAMES);
    bool menuOpen = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + (c.byBackKey ? " by the back key" : " by the return button"));
        if (!menuOpen) {
            OpenMenuItem(c.item, c.view);
            menuOpen = true;
        } else {
            ASSERT_TRUE(Tap(c.item));
            engine->step();
            ASSERT_NE(Find(c.view), nullptr);
        }
        const int state = table->m_nFrameState, frame = table->m_nFrameCount;
        const size_t wall = table->m_mjManager.m_vSupplyPai.size();
        EXPECT_FALSE(table->isAnimating());
        engine->step(20);
        EXPECT_EQ(table->m_nFrameState, state);
        EXPECT_EQ(table->m_nFrameCount, frame);
        EXPECT_EQ(table->m_mjManager.m_vSupplyPai.size(), wall);
        // The menu bar does not react meanwhile.
        const int switchTag = Find("menu_switch")->tag();
        ASSERT_TRUE(Tap("menu_switch"));
        engine->step();
        EXPECT_EQ(Find("menu_switch")->tag(), switchTag);

        if (c.byBackKey)
            engine->input().keyReleased(eng::Key::Back);
        else
            ASSERT_TRUE(Tap("view_return"));
        ASSERT_TRUE(StepUntilGone(c.view));
        EXPECT_TRUE(table->isAnimating());
        EXPECT_EQ(table->m_nFrameState, state);
        EXPECT_EQ(table->m_mjManager.m_vSupplyPai.size(), wall);
    }
}

TEST_F(TableSettingViewsTest, AChangedLanguageShowsTheRestartMessageAndKeepsTheTable)
{
    OpenTable();
    engine->step(FADE_FRAMES);
    OpenMenuItem("menu_item_1", "SettingView");
    ASSERT_TRUE(Tap("setting_lang_2"));
    engine->step();
    ASSERT_TRUE(Tap("view_return"));
    ASSERT_TRUE(StepUntilGone("SettingView"));
    EXPECT_EQ(table->ShownMessages().back(), "必须退出游戏重新进入，语言设置才能生效");
    EXPECT_NE(Find("msg_box"), nullptr);
    EXPECT_EQ(table->m_pGameData->GetLanguage(), LANGUAGE_SIMPLIFIED);
    // The table keeps its language until the next table.
    EXPECT_EQ(MenuBar()->getLanguage(), LANGUAGE_ENGLISH);
}

TEST_F(TableSettingViewsTest, TheHelpOverTheTableDrawsTheChosenNumerals)
{
    SetArabic(true);
    OpenTable();
    engine->step(FADE_FRAMES);
    OpenMenuItem("menu_item_2", "HelpView");
    auto* help = FindAs<HelpView>("HelpView");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->faces().face(3)->texture(),
              LoadGameImage("player0_pushdown_wan_3_arabic.png")->texture());
}

}  // namespace
