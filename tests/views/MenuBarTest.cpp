// The in-game menu bar: the sliding panel, the sound button, the message
// box (its display time, replacement, wrapping, rounded rectangle) and the
// end-of-hand buttons.
#include "ScreenTableFixture.h"

#include <eng/Label.h>
#include <eng/Texture.h>

#include "JiesuanView.h"

// Drives the menu bar of an open table scene: tests tap nodes by name, step the engine frame by
// frame and read back tags, boxes, opacities and stored settings. Most scene tests open the table
// first and let FADE_FRAMES pass before they judge where a moving or fading node ends up. Message
// tests find the current box through its tag, while the node named msg_box can outlive that tag
// during its fade-out. The message time and the rounded rectangle are static functions of
// GameMainUI, so their tests need no scene.
class MenuBarTest : public ScreenTableTest {};

// Timing runs on a small screen: drawing a large one is what costs.
class MessageBoxTest : public ScreenTableTest {
protected:
    // Runs after the base constructor has set 2048 by 1536, so this size wins, and before SetUp,
    // where the test environment is built.
    MessageBoxTest() { screenSize = eng::Size(400, 300); }

    // Finds the current message by tag among the bar's direct children. A message that is being
    // dismissed is no longer found here although its msg_box node is still fading, so null means
    // no current message rather than nothing on screen.
    eng::Node* ShownBox() const { return MenuBar()->childByTag(MSG_VIEW_TAG); }
    eng::Label* ShownLabel() const
    {
        // Without a box the loop runs over an empty vector and the result is null. The conditional
        // yields a vector by value, which the range-for keeps alive until the loop ends.
        eng::Node* box = ShownBox();
        for (const auto& child : box ? box->children() : std::vector<eng::Ref<eng::Node>>())
            if (auto* label = dynamic_cast<eng::Label*>(child.get()))
                return label;
        return nullptr;
    }
    // The engine steps at 60 frames a second, so 12 seconds are 720 frames; a fraction of a frame
    // is cut off.
    static int Frames(float seconds) { return int(seconds * 60); }
};

TEST(MessageSecondsTest, ByteLengthOverFifteenInEnglishOverFiveInChinese)
{
    // Both strings are 30 bytes long, since each of the ten Chinese characters takes three bytes
    // in UTF-8. On a base of 10 seconds that gives 10 + 30 / 15 = 12 in English and 10 + 30 / 5 =
    // 16 in Chinese; an empty text keeps the base.
    const std::string english30(30, 'a');
    const std::string chinese10 = "一二三四五六七八九十";
    EXPECT_EQ(GameMainUI::MessageSeconds(english30, LANGUAGE_ENGLISH), 12);
    EXPECT_EQ(GameMainUI::MessageSeconds(chinese10, LANGUAGE_TRADITIONAL), 16);
    EXPECT_EQ(GameMainUI::MessageSeconds(chinese10, LANGUAGE_SIMPLIFIED), 16);
    EXPECT_EQ(GameMainUI::MessageSeconds(std::string(29, 'a'), LANGUAGE_ENGLISH), 11);  // integer division
    EXPECT_EQ(GameMainUI::MessageSeconds("", LANGUAGE_ENGLISH), 10);
}

// One language with a text and the time it should stay; seconds is worked out by hand from the
// text's byte length and must be changed along with it.
struct SStayCase {
    const char* name;
    int language;
    std::string text;
    float seconds;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SStayCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// deriving from TestWithParam would bring in a second Test base.
class MessageStayTest : public MessageBoxTest, public ::testing::WithParamInterface<SStayCase> {};

TEST_P(MessageStayTest, TheMessageStaysItsTimeThenFadesAway)
{
    SetLanguage(GetParam().language);
    OpenTable();
    table->addMsgView(GetParam().text, 100);
    EXPECT_EQ(table->ShownMessages().back(), GetParam().text);
    // Brackets the end of the stay by five frames on either side: for 12 seconds the box must
    // still be there at frame 715 and be gone at frame 725.
    engine->step(Frames(GetParam().seconds) - 5);
    ASSERT_NE(ShownBox(), nullptr);
    engine->step(10);
    EXPECT_EQ(ShownBox(), nullptr);
    // The tag is gone by now but the node is still fading, so its removal gets the length of a
    // fade and two spare frames.
    ASSERT_TRUE(StepUntilGone("msg_box", FADE_FRAMES + 2));
}

// The lambda supplies the test name's suffix, which must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, MessageStayTest,
                         ::testing::Values(SStayCase{"English", LANGUAGE_ENGLISH, std::string(30, 'a'), 12},
                                           SStayCase{"Chinese", LANGUAGE_SIMPLIFIED, "一二三四五六七八九十", 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, ATapRemovesTheMessageAtOnce)
{
    OpenTable();
    table->addMsgView("Less than 8 points.", 100);
    // The text has 19 bytes and would stay 10 + 19 / 15 = 11 seconds, so after 37 frames its time
    // cannot have run out and the tap must be what removes it.
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("msg_box"));
    EXPECT_EQ(ShownBox(), nullptr);
    ASSERT_TRUE(StepUntilGone("msg_box", FADE_FRAMES + 2));
}

TEST_F(MessageBoxTest, ASecondMessageReplacesTheFirstAndKeepsItsOwnTime)
{
    OpenTable();
    table->addMsgView("short", 100);  // 10 s
    engine->step(Frames(5));
    table->addMsgView(std::string(60, 'b'), 100);  // 14 s from now
    EXPECT_EQ(ShownLabel()->text(), std::string(60, 'b'));
    // Eleven seconds after the first message its 10 seconds are over, while the second has used 6
    // of its 14. A timer left over from the first would have taken the second box away by now.
    engine->step(Frames(6));  // the first one's time is over
    ASSERT_NE(ShownLabel(), nullptr);
    EXPECT_EQ(ShownLabel()->text(), std::string(60, 'b'));
    engine->step(FADE_FRAMES);
    // Counts boxes by their inner node and not by tag, so a replaced box that had lost its tag but
    // stayed in the tree would show up as a second one.
    int boxes = 0;
    for (const auto& child : MenuBar()->children())
        boxes += child->childByName("msg_box") != nullptr;
    EXPECT_EQ(boxes, 1);
}

TEST_F(MessageBoxTest, ALongMessageWrapsAtThreeFifthsOfTheScreenWidth)
{
    OpenTable();
    table->addMsgView("ok", 100);
    // Height of a single line, kept as the yardstick for the wrapped text so that the test depends
    // on no particular font size.
    const float oneLine = ShownLabel()->size().height;
    EXPECT_LT(ShownLabel()->size().width, 400 * 3 / 5.0f);

    table->addMsgView("a message far too long to stay on one line of the box", 100);
    eng::Label* label = ShownLabel();
    // Wrapped text takes the full limit of 400 * 3 / 5 = 240 units, whereas the short text above
    // stays narrower than that.
    EXPECT_FLOAT_EQ(label->size().width, 400 * 3 / 5.0f);
    EXPECT_GT(label->size().height, 1.5f * oneLine);
    // Its bottom sits at the height given, centred across the screen.
    EXPECT_NEAR(label->boundingBox().minY(), 100, 0.5f);
    EXPECT_NEAR(label->boundingBox().center().x, 200, 0.5f);
    // The box and its tap area reach 6 units (times the menu scale) past the text.
    const eng::Rect area = ShownBox()->childByName("msg_box")->boundingBox();
    const float margin = 6 * MenuBar()->menuScale();
    EXPECT_NEAR(area.width, label->size().width + 2 * margin, 0.01f);
    EXPECT_NEAR(area.height, label->size().height + 2 * margin, 0.01f);
}

TEST(RoundedRectTest, FourArcsClockwiseFromTheTopLeftWithTruncatedOffsets)
{
    // Radius 4 and 20 steps per corner: an arc includes both its ends and so has 21 points, which
    // makes 4 * 21 = 84 vertices with arcs starting at 0, 21, 42 and 63.
    const std::vector<eng::Vec2> v = GameMainUI::RoundedRectVertices({10, 0}, {110, 50}, 4, 20);
    ASSERT_EQ(v.size(), 84u);
    // Samples the ends of the arcs and the middle of the first. Index 10 is halfway through 20
    // steps, at 45 degrees, so it lies at (14 - 2, 46 + 2) = (12, 48).
    struct SVertex {
        size_t index;
        eng::Vec2 at;
    };
    // 4 sin 45 degrees = 2.83 is truncated to 2.
    const SVertex expected[] = {
        {0, {10, 46}},  {10, {12, 48}}, {20, {14, 50}},   // top-left arc, centre (14, 46)
        {21, {106, 50}}, {41, {110, 46}},                 // top-right arc from its top
        {42, {110, 4}}, {62, {106, 0}},                   // bottom-right arc from its right
        {63, {14, 0}},  {83, {10, 4}},                    // bottom-left arc from its bottom
    };
    for (const SVertex& e : expected) {
        EXPECT_FLOAT_EQ(v[e.index].x, e.at.x) << "vertex " << e.index;
        EXPECT_FLOAT_EQ(v[e.index].y, e.at.y) << "vertex " << e.index;
    }
    // The corners may be given either way round.
    EXPECT_EQ(GameMainUI::RoundedRectVertices({110, 50}, {10, 0}, 4, 20), v);
}

TEST_F(MenuBarTest, TheSwitchSlidesThePanelInAndIgnoresTapsWhileItSlides)
{
    OpenTable();
    engine->step(FADE_FRAMES);
    eng::Node* panel = MenuBar()->menuPanel();
    auto* item = FindAs<eng::Button>("menu_item_3");
    EXPECT_GE(panel->worldBoundingBox().minX(), 2048);  // off-screen
    EXPECT_FALSE(item->isEnabled());

    ASSERT_TRUE(Tap("menu_switch"));
    // The tag turns to 1 at the tap itself, not when the slide ends, so it tells the direction
    // chosen and not whether the panel has arrived.
    EXPECT_EQ(Find("menu_switch")->tag(), 1);
    engine->step(10);
    // Tap returns true because the node exists, whether or not the bar reacts; the unchanged tag
    // on the next line is the real check.
    ASSERT_TRUE(Tap("menu_switch"));  // mid-slide: nothing
    EXPECT_EQ(Find("menu_switch")->tag(), 1);
    EXPECT_FALSE(item->isEnabled());
    engine->step(FADE_FRAMES);
    EXPECT_TRUE(item->isEnabled());
    const eng::Rect open = panel->worldBoundingBox();
    EXPECT_LE(open.maxX(), 2048.5f);
    // Y grows upwards, so the panel's maxY is its top edge, which must lie under the lower edge of
    // the switch; one unit is allowed for rounding.
    EXPECT_LT(open.maxY(), Find("menu_switch")->worldBoundingBox().minY() + 1);

    ASSERT_TRUE(Tap("menu_switch"));
    engine->step(FADE_FRAMES);
    EXPECT_EQ(Find("menu_switch")->tag(), 0);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_GE(panel->worldBoundingBox().minX(), 2048);
}

// The open panel lies whole between the switch and the screen's bottom, with
// a margin under it, on a tall and on short wide screens.
struct SMenuScreen {
    int width, height;
};
void PrintTo(const SMenuScreen& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class MenuPanelFitTest : public MenuBarTest, public ::testing::WithParamInterface<SMenuScreen> {
protected:
    // GetParam may be used here because GoogleTest sets the parameter before it constructs the
    // fixture.
    MenuPanelFitTest() { screenSize = eng::Size(float(GetParam().width), float(GetParam().height)); }
};

TEST_P(MenuPanelFitTest, TheOpenPanelFitsUnderTheSwitch)
{
    OpenTable();
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("menu_switch"));
    engine->step(FADE_FRAMES);
    const eng::Rect open = MenuBar()->menuPanel()->worldBoundingBox();
    EXPECT_LE(open.maxX(), screenSize.width + 0.5f);
    EXPECT_LT(open.maxY(), Find("menu_switch")->worldBoundingBox().minY() + 1);
    EXPECT_GE(open.minY(), table->m_fInsetBottom + 10);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuPanelFitTest,
                         ::testing::Values(SMenuScreen{2048, 1536}, SMenuScreen{1920, 1080}, SMenuScreen{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(MenuBarTest, TheSoundButtonTogglesTheSettingAndSavesIt)
{
    {
        // Starts from sound on, so the first tap must switch it off. The object is gone before the
        // table opens with game data of its own.
        CGameData settings;
        settings.SetSoundOn(true);
    }
    OpenTable();
    engine->step(FADE_FRAMES);
    for (bool expectedOn : {false, true}) {
        ASSERT_TRUE(Tap("menu_sound"));
        EXPECT_EQ(Find("menu_sound")->tag(), expectedOn ? 1 : 0);
        EXPECT_EQ(Find("menu_sound")->opacity(), 173);
        EXPECT_EQ(table->m_pGameData->GetSoundOn(), expectedOn);
        // A new CGameData has to take the value from the store, so this fails if the tap changed
        // just the table's own object.
        EXPECT_EQ(CGameData().GetSoundOn(), expectedOn) << "saved at once";
    }
}

TEST_F(MenuBarTest, EndOfHandButtonsAnswerOnceAndPlaceTheirPairRightOfCentre)
{
    OpenTable();
    table->addJiesuanButtons(false);
    eng::Node* next = Find("hand_continue");
    eng::Node* second = Find("hand_second");
    ASSERT_TRUE(next && second);
    // The screen's centre is x = 1024. With both buttons 100 wide, continue spans 1044 to 1144 and
    // the second button, centred 120 further left at 974, spans 924 to 1024.
    EXPECT_NEAR(next->worldBoundingBox().minX(), 1024 + 0.2f * next->worldBoundingBox().width, 0.5f);
    EXPECT_NEAR(second->worldBoundingBox().center().x,
                next->worldBoundingBox().center().x - 1.2f * second->worldBoundingBox().width, 0.5f);
    engine->step(FADE_FRAMES);
    EXPECT_EQ(next->parent()->opacity(), 204);

    // Settlement first; a tap on continue while the buttons fade is ignored.
    const int hand = table->m_nHandInWind;
    ASSERT_TRUE(Tap("hand_second"));
    // Three frames leave the fade unfinished, so the continue button is still in the tree and the
    // next tap does find it.
    engine->step(3);
    ASSERT_TRUE(Tap("hand_continue"));
    ASSERT_TRUE(StepUntilShown("JiesuanView", FADE_FRAMES + 2));
    EXPECT_EQ(Find("hand_continue"), nullptr);
    // An unchanged hand number and a halted table show that the tap on continue did not start the
    // next hand behind the settlement.
    EXPECT_EQ(table->m_nHandInWind, hand);
    EXPECT_FALSE(table->isAnimating());
}

TEST_F(MenuBarTest, TheScreenSeatShowsTheButtonsWithStatisticsAfterADrawnHand)
{
    OpenTable();
    // Goes through the human seat rather than calling addJiesuanButtons, to check that the seat
    // passes the request on to the menu bar.
    table->HumanSeat().AskContinue(false);
    ASSERT_NE(Find("hand_second"), nullptr);
    // Compares texture pointers, which relies on the cache handing out the same object for the
    // same name.
    EXPECT_EQ(NormalImage(Find("hand_second")), eng::TextureCache::get("round_statics_up_0.png"));
    EXPECT_EQ(Find("JiesuanView"), nullptr);
}
