// The quit confirmation over the table: cancel gives the table back exactly
// where it stood, OK leaves it for the main menu.
#include "ScreenTableFixture.h"

#include "InquiryPannelView.h"
#include "UIMainMenu.h"

// Opens the quit confirmation over a running table and checks both ways out of it: cancel must
// leave the game's counters untouched and set it going again, while confirming must replace the
// scene. The helper reaches the panel through the sliding menu, and waits for the slide because
// the menu's items are disabled until it ends.
class QuitPanelTest : public ScreenTableTest {
protected:
    void OpenFromMenu()
    {
        ASSERT_TRUE(Tap("menu_switch"));
        engine->step(FADE_FRAMES);
        ASSERT_TRUE(Tap("menu_item_0"));
        ASSERT_NE(Find("InquiryPannelView"), nullptr);
    }
};

TEST_F(QuitPanelTest, CancelResumesTheTableExactlyWhereItStood)
{
    OpenTable();
    engine->step(FADE_FRAMES);
    OpenFromMenu();
    // Read with the panel already open, so these are the values at which the table halted.
    const int state = table->m_nFrameState, frame = table->m_nFrameCount;
    const size_t wall = table->m_mjManager.m_vSupplyPai.size();
    EXPECT_FALSE(table->isAnimating());

    // Two seconds in which a table that kept running would have moved its frame counter or drawn
    // from the wall.
    engine->step(120);
    EXPECT_EQ(table->m_nFrameState, state);
    EXPECT_EQ(table->m_nFrameCount, frame);
    EXPECT_EQ(table->m_mjManager.m_vSupplyPai.size(), wall);
    // The menu bar is paused under the panel.
    ASSERT_TRUE(Tap("menu_switch"));
    // The helper left the switch open with tag 1; a tap that got through would have turned it to
    // 0.
    EXPECT_EQ(Find("menu_switch")->tag(), 1);

    ASSERT_TRUE(Tap("quit_cancel"));
    ASSERT_TRUE(StepUntilGone("InquiryPannelView"));
    EXPECT_TRUE(table->isAnimating());
    EXPECT_EQ(table->m_nFrameState, state);
    EXPECT_EQ(table->m_nFrameCount, frame);
}

TEST_F(QuitPanelTest, OkAndTheBackKeyTwiceLeaveTheTableForTheMainMenu)
{
    for (bool byKey : {false, true}) {
        OpenTable();
        // Kept for comparing addresses after the scene change and not dereferenced.
        eng::Scene* tableScene = engine->runningScene();
        engine->step(FADE_FRAMES);
        if (byKey) {
            // The first back key opens the panel; the second, once it has faded in, counts as OK.
            engine->input().keyReleased(eng::Key::Back);
            ASSERT_NE(Find("InquiryPannelView"), nullptr);
            engine->step(FADE_FRAMES);
            engine->input().keyReleased(eng::Key::Back);
        } else {
            OpenFromMenu();
            engine->step(FADE_FRAMES);
            ASSERT_TRUE(Tap("quit_ok"));
        }
        EXPECT_NE(engine->runningScene(), tableScene);
        // The new main menu shows and hides the banner, then leaving hides it.
        ASSERT_FALSE(host.Calls().empty());
        EXPECT_EQ(host.Calls().back().sName, "hideAd") << (byKey ? "back key" : "OK");
        bool menuShown = false;
        for (const auto& child : engine->runningScene()->children())
            menuShown = menuShown || dynamic_cast<UIMainMenu*>(child.get()) != nullptr;
        EXPECT_TRUE(menuShown) << (byKey ? "back key" : "OK");
        // Empties the record so that the second round is judged by its own calls.
        host.ClearCalls();
    }
}
