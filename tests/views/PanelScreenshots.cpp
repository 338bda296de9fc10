// Screenshots of the table's panels at the three screen shapes in the three
// languages, for looking at them (not run by default):
//   build/tests/views/mahjong_view_tests --gtest_also_run_disabled_tests --gtest_filter='*PanelScreenshots*'
// writes build/screenshots/panel_*.png.
#include "ScreenTableFixture.h"

#include <filesystem>

#include "FanTable.h"

namespace {
// Takes one open table through its panels in a fixed order and saves a picture of each stage, for
// every language and screen shape. The assertions cover just the taps that lead from one panel to
// the next; the pictures themselves are not compared. The order matters, since the claim has to be
// offered before its chooser opens and the settlement has to be shown before its back button can
// be tapped.
const char* const LANGUAGE_TAGS[LANGUAGE_NUM] = {"en", "zh_hant", "zh_hans"};
}

struct SScreen {
    int width, height;
};
void PrintTo(const SScreen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class PanelScreenshots : public ScreenTableTest, public ::testing::WithParamInterface<SScreen> {
protected:
    PanelScreenshots() { screenSize = eng::Size(float(GetParam().width), float(GetParam().height)); }

    void Shot(const std::string& what, int language)
    {
        // A view that closes and then opens another takes two fades.
        engine->step(2 * ScreenTableTest::FADE_FRAMES);
        const std::filesystem::path dir = MJ_SCREENSHOT_DIR;
        std::filesystem::create_directories(dir);
        // For example panel_claim_en_2048x1536.png. The language number indexes LANGUAGE_TAGS, so
        // the tags must stay in the order of the language constants.
        const std::string name = "panel_" + what + "_" + LANGUAGE_TAGS[language] + "_" +
                                 std::to_string(int(screenSize.width)) + "x" +
                                 std::to_string(int(screenSize.height)) + ".png";
        engine->saveScreenshot((dir / name).string());
    }
};

TEST_P(PanelScreenshots, DISABLED_AllPanels)
{
    // The language is stored before the table opens, so each round needs a new table to show it.
    for (int language = 0; language < LANGUAGE_NUM; ++language) {
        SetLanguage(language);
        OpenTable();
        engine->step(ScreenTableTest::FADE_FRAMES);
        ASSERT_TRUE(Tap("menu_switch"));
        table->addMsgView(language == 0 ? "Less than 8 points.Can not be a ready hand."
                                        : "少于8番，不能和牌。这是一条很长的消息，用来查看换行是否正确。",
                          table->m_fInsetBottom + 300);
        Shot("menu_message", language);

        // This deal lets the human chow the 5 in two ways, so tapping the claim opens a chooser
        // instead of taking the tiles at once.
        DiscardFromSeat3(TWO_CHOWS_OF_5, 5);
        Shot("claim", language);
        ASSERT_TRUE(Tap("cpgh_0"));
        Shot("chooser", language);
        ASSERT_TRUE(Tap("chisel_0"));
        engine->step(ScreenTableTest::FADE_FRAMES);

        // Fills in the result of a won hand directly, without playing one. The scores add up to
        // zero: 126 - 42 + 0 - 84.
        table->m_vHuFan = {FAN_QINGYISE, FAN_YIBANGAO, FAN_YIBANGAO, FAN_PINGHU, FAN_ZIMO, FAN_HUAPAI};
        table->m_pActivePlayer = &Seat(0);
        Seat(0).m_vFlowerPai = {41, 42};
        table->m_vHandScore = {126, -42, 0, -84};
        table->addJiesuanView(0);
        Shot("settlement", language);
        ASSERT_TRUE(Tap("jiesuan_back"));
        Shot("hand_end_won", language);
        table->addJiesuanButtons(true);
        Shot("hand_end_drawn", language);

        table->addInquiryPannelView();
        Shot("quit", language);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelScreenshots,
                         ::testing::Values(SScreen{2048, 1536}, SScreen{1920, 1080}, SScreen{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
