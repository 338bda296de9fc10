// The settings view: every control saves at once, the rows follow the
// language, closing tells the owner (and rebuilds or warns when the language
// changed), the mail rows reach the host.
#include <gtest/gtest.h>

#include <cstring>

#include "GameData.h"
#include "GameScene.h"
#include "HostRecorder.h"
#include "ListViewFixture.h"
#include "SettingView.h"

namespace {

// Works the settings view through taps and drags and checks the effect where it should arrive: in
// the shared game data, in the bytes of the settings file, and in the calls made to the owner or
// the host. The recording owner keeps those calls in order, because removal has to be reported
// before a rebuild. One CGameData serves a whole test, so whatever a case changes is still set
// when the view opens again. Tests step about a second after closing, to let the view leave the
// scene.
class RecordingOwner : public SettingViewRemovedDelegate {
public:
    void removeSettingView() override { calls.push_back("remove"); }
    void rebuildByNewLanguage() override { calls.push_back("rebuild"); }
    std::vector<std::string> calls;
};

// The settings block as saved (after the format value).
struct SSavedSettings {
    // Copied byte for byte from the file, so the order and width of these fields must match what
    // is saved; the last four bytes complete 4 + 4 + 4 + 4 = 16.
    int32_t language;
    float volume;
    int32_t speed;
    uint8_t arabic, sound, suggest, padding;
};
static_assert(sizeof(SSavedSettings) == 16, "the settings block is 16 bytes");

class SettingViewTest : public ::testing::Test {
protected:
    ListViewScreen screen{1024, 768, "settings"};
    // Declared before view on purpose of lifetime: members are destroyed in reverse, so the view's
    // reference goes before the owner and the data whose addresses it was given.
    CGameData data;
    RecordingOwner owner;
    eng::Ref<SettingView> view;

    void Open(bool inGame = false)
    {
        view = SettingView::create();
        view->init(screen.scene, &owner, 768 / 1536.0f, data.GetLanguage(), inGame, &data);
        screen.step(2);
    }
    SSavedSettings Saved() const
    {
        // The file is 4 bytes of format value and 16 of settings, 20 in all. Another size fails
        // the test, and a file too short to copy from yields zeros instead of a read past its end.
        TempSaveDir::Bytes bytes = screen.saves().Read(SETTING_FILE);
        SSavedSettings s{};
        EXPECT_EQ(bytes.size(), 4 + sizeof s);
        if (bytes.size() >= 4 + sizeof s)
            std::memcpy(&s, bytes.data() + 4, sizeof s);
        return s;
    }
    eng::Slider* SliderNamed(const std::string& name) { return dynamic_cast<eng::Slider*>(screen.find(name)); }
    // Drags a slider's thumb from its current place to a fraction of its track.
    void DragSlider(const std::string& name, float fraction)
    {
        eng::Slider* slider = SliderNamed(name);
        ASSERT_NE(slider, nullptr);
        const eng::Rect box = slider->worldBoundingBox();
        // The thumb's place as a fraction of the track; a value of 0.6 between 0 and 1, for
        // instance, puts the start of the drag at 60% of the width. A target below 0 or above 1
        // pulls past the end, where the slider must stop.
        const float from = (slider->value() - slider->minimum()) / (slider->maximum() - slider->minimum());
        const float y = box.center().y;
        screen.drag({box.x + from * box.width, y}, {box.x + fraction * box.width, y});
    }
    void Close()
    {
        ASSERT_TRUE(screen.tap("view_return"));
        screen.step(60);
    }
};

TEST_F(SettingViewTest, SpeedSliderRunsInverseToThePace)
{
    Open();
    eng::Slider* speed = SliderNamed("setting_speed");
    ASSERT_NE(speed, nullptr);
    // The slider shows 170 minus the stored number here, 170 - 40 = 130. Further right means a
    // smaller stored number: the right end saves 20 and the left end 150.
    EXPECT_FLOAT_EQ(speed->value(), 130);  // stored 40
    DragSlider("setting_speed", 1.2f);      // past the right end
    EXPECT_EQ(data.GetGameSpeed(), 20);
    EXPECT_EQ(Saved().speed, 20);
    DragSlider("setting_speed", 0.0f);
    EXPECT_EQ(Saved().speed, 150);
}

TEST_F(SettingViewTest, VolumeIsSavedAndHeardAtOnce)
{
    Open();
    EXPECT_FLOAT_EQ(SliderNamed("setting_volume")->value(), 0.6f);
    DragSlider("setting_volume", 0.25f);
    // The tolerance covers the rounding of a drag; the exact value is compared at the left end
    // below, where the slider stops.
    EXPECT_NEAR(Saved().volume, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(eng::Audio::effectVolume(), data.GetSfxVolume());
    DragSlider("setting_volume", -1);
    EXPECT_EQ(Saved().volume, 0.0f);
}

TEST_F(SettingViewTest, SuggestionSwitchFlipsTheStoredSetting)
{
    Open();
    ASSERT_TRUE(screen.tap("setting_suggest"));
    EXPECT_EQ(Saved().suggest, 1);
    ASSERT_TRUE(screen.tap("setting_suggest"));
    EXPECT_EQ(Saved().suggest, 0);
}

TEST_F(SettingViewTest, NumeralsSegmentsSaveTheArabicSetting)
{
    Open();
    // Segment 0 turns Arabic numerals on and segment 1 turns them off, so the index is the
    // opposite of the stored value.
    ASSERT_TRUE(screen.tap("setting_numerals_0"));
    EXPECT_EQ(Saved().arabic, 1);
    // The table was rebuilt: the highlight follows the stored setting.
    ASSERT_TRUE(screen.tap("setting_numerals_1"));
    EXPECT_EQ(Saved().arabic, 0);
}

TEST_F(SettingViewTest, LanguageChangesTheRowsAndRebuildsTheMenuOnClose)
{
    Open();
    // English has nine rows and both Chinese settings eight, because the numerals row exists in
    // English alone.
    EXPECT_EQ(view->table()->cellCount(), 9);
    ASSERT_TRUE(screen.tap("setting_lang_2"));
    EXPECT_EQ(Saved().language, 2);
    EXPECT_EQ(view->table()->cellCount(), 8);
    EXPECT_EQ(view->rowLabel(ESettingRow::Volume), "音量");
    ASSERT_TRUE(screen.tap("setting_lang_1"));
    EXPECT_EQ(view->rowLabel(ESettingRow::Version), "版本 : 6.0.3");
    EXPECT_EQ(screen.find("setting_numerals_0"), nullptr);
    ASSERT_TRUE(screen.tap("setting_lang_0"));
    EXPECT_EQ(view->table()->cellCount(), 9);  // the numerals row is back
    ASSERT_TRUE(screen.tap("setting_lang_2"));
    Close();
    // What counts is the language at closing against the one at opening: English became 2, so a
    // rebuild follows the removal.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"remove", "rebuild"}));
    EXPECT_EQ(view->parent(), nullptr);
}

TEST_F(SettingViewTest, SameLanguageAgainRebuildsNothing)
{
    Open();
    // Goes away from English and back. Both taps change the setting, but at closing it equals the
    // one at opening, so the owner hears of the removal alone.
    ASSERT_TRUE(screen.tap("setting_lang_2"));
    ASSERT_TRUE(screen.tap("setting_lang_0"));
    screen.backKey();
    screen.step(60);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"remove"});
}

TEST_F(SettingViewTest, MailRowsReachTheHostAndOtherRowsDoNothing)
{
    CHostRecorder host;
    // The host is a local object behind a global pointer, so it is taken out again below before it
    // goes out of scope.
    SetHost(&host);
    data.SetLanguage(LANGUAGE_SIMPLIFIED);
    Open();
    // The mail rows and the version row are the last ones.
    view->table()->setScrollOffset(view->table()->maxScrollOffset());
    screen.step();
    for (const char* row : {"setting_contact", "setting_share"}) {
        eng::Node* cell = screen.find(row);
        ASSERT_NE(cell, nullptr) << row;
        screen.tapAt(cell->worldBoundingBox().center());
    }
    const eng::Rect list = view->table()->worldBoundingBox();
    // Y grows upwards, so this is a point 10 units above the list's lower edge, in the last row,
    // which must send no mail.
    screen.tapAt({list.center().x, list.y + 10});
    SetHost(nullptr);
    std::vector<std::string> mails;
    // Other host calls are passed over; for the mail calls the first argument must be the
    // language, so that the host can write in it.
    for (const CHostRecorder::SCall& call : host.Calls())
        if (call.sName.find("Mail") != std::string::npos) {
            mails.push_back(call.sName);
            EXPECT_EQ(std::get<int>(call.vArgs.at(0)), LANGUAGE_SIMPLIFIED);
        }
    EXPECT_EQ(mails, (std::vector<std::string>{"contactMeWithMail", "shareWithFriendsByMail"}));
}

TEST_F(SettingViewTest, OverTheTableAChangedLanguageAsksForARestart)
{
    // A changed language or numeral style calls for the warning when the view is closed by its
    // return button. Closing by the back key shows none, even after a change.
    struct Case {
        const char* story;
        std::vector<const char*> taps;
        bool backKey;
        std::vector<std::string> messages;
    } cases[] = {
        {"language changed", {"setting_lang_1"}, false, {"必须退出游戏重新进入，语言设置才能生效"}},
        {"numerals changed in English", {"setting_numerals_0"}, false,
         {"You must quit the game and enter again for the language setting to take effect"}},
        {"nothing changed", {}, false, {}},
        {"closed by the back key", {"setting_lang_2"}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        // Game data outlives a case, so language and numerals go back to a known start; otherwise
        // a tap might select what is already set and change nothing.
        data.SetLanguage(LANGUAGE_ENGLISH);
        data.SetEnglishCharacterArabic(false);
        // The warning appears on the table, so a real one is put into the scene before the view
        // opens.
        eng::Ref<GameScene> table = GameScene::create();
        ASSERT_NE(table, nullptr);
        screen.scene->addChild(table);
        Open(true);
        for (const char* name : c.taps)
            ASSERT_TRUE(screen.tap(name));
        if (c.backKey)
            screen.backKey();
        else
            ASSERT_TRUE(screen.tap("view_return"));
        screen.step(60);
        EXPECT_EQ(table->ShownMessages(), c.messages);
        // Takes this table away so that the next case finds just its own.
        table->removeFromParent();
    }
}

}  // namespace
