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
        // This object is gone when the function returns, so the setting reaches the table through
        // what was stored and not through the object.
        CGameData settings;
        settings.SetEnglishCharacterArabic(on);
    }
    // Goes the way a player does: open the menu, wait for its fade, tap the item, then run one
    // frame so that the view exists.
    void OpenMenuItem(const char* item, const char* view)
    {
        ASSERT_TRUE(Tap("menu_switch"));
        engine->step(FADE_FRAMES);
        ASSERT_TRUE(Tap(item));
        engine->step();
        ASSERT_NE(Find(view), nullptr) << view;
    }
};

// Pairs a menu item with the node name of the view it opens and the way that view is closed.
struct SOverlayCase {
    const char* item;
    const char* view;
    bool byBackKey;
};

void PrintTo(const SOverlayCase& c, std::ostream* os)
{
    *os << c.view << (c.byBackKey ? " closed by the back key" : " closed by its return button");
}

class TableOverlayTest : public TableSettingViewsTest, public ::testing::WithParamInterface<SOverlayCase> {};

TEST_P(TableOverlayTest, StopsTheTableUntilItIsClosed)
{
    const SOverlayCase& c = GetParam();
    OpenTable();
    engine->step(FADE_FRAMES);
    OpenMenuItem(c.item, c.view);
    // Taken once the view is open, so the 20 frames below measure the standing table and not the
    // opening. A running table would at least move its frame count.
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
    // The switch's tag changes when the menu opens or closes, so an equal tag means that the tap
    // was ignored.
    EXPECT_EQ(Find("menu_switch")->tag(), switchTag);

    if (c.byBackKey)
        engine->input().keyReleased(eng::Key::Back);
    else
        ASSERT_TRUE(Tap("view_return"));
    ASSERT_TRUE(StepUntilGone(c.view));
    EXPECT_TRUE(table->isAnimating());
    // State and wall are compared again but the frame count is not, since the table may already
    // have run on after the view closed.
    EXPECT_EQ(table->m_nFrameState, state);
    EXPECT_EQ(table->m_mjManager.m_vSupplyPai.size(), wall);
    // The menu bar answers again.
    ASSERT_TRUE(Tap("menu_switch"));
    engine->step();
    EXPECT_NE(Find("menu_switch")->tag(), switchTag);
}

INSTANTIATE_TEST_SUITE_P(Views, TableOverlayTest,
                         ::testing::Values(SOverlayCase{"menu_item_1", "SettingView", false},
                                           SOverlayCase{"menu_item_1", "SettingView", true},
                                           SOverlayCase{"menu_item_2", "HelpView", false},
                                           SOverlayCase{"menu_item_2", "HelpView", true}),
                         [](const ::testing::TestParamInfo<SOverlayCase>& info) {
                             // A test name may not hold spaces, so this builds names such as
                             // SettingViewByBackKey instead of using the text of PrintTo.
                             return std::string(info.param.view) + (info.param.byBackKey ? "ByBackKey" : "ByReturn");
                         });

TEST_F(TableSettingViewsTest, AChangedLanguageShowsTheRestartMessageAndKeepsTheTable)
{
    OpenTable();
    engine->step(FADE_FRAMES);
    OpenMenuItem("menu_item_1", "SettingView");
    ASSERT_TRUE(Tap("setting_lang_2"));
    engine->step();
    // The message is expected after the view is closed, not at the tap on the language.
    ASSERT_TRUE(Tap("view_return"));
    ASSERT_TRUE(StepUntilGone("SettingView"));
    // The message says that the game must be left and started again before the language setting
    // takes effect.
    EXPECT_EQ(table->ShownMessages().back(), "必须退出游戏重新进入，语言设置才能生效");
    EXPECT_NE(Find("msg_box"), nullptr);
    // The stored setting is already the new one while the open table still shows the old one.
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
    // Textures are compared by pointer, which works because the same image file yields the same
    // cached texture.
    EXPECT_EQ(help->faces().face(3)->texture(),
              LoadGameImage("player0_pushdown_wan_3_arabic.png")->texture());
}

}  // namespace
