/*
 * Builds the scrolling list of settings and writes each change of a control straight to the game
 * data. init records the stored language and numeral choice, then the table asks back through
 * cellCount, cellSize and cellAt, with row indices resolved against the row list of the view's
 * current language. The slider and switch handlers only store their value, while the segment
 * handlers store it and then rebuild the rows, because labels and highlights depend on it. On
 * closing, the values recorded in init decide whether a restart message appears and whether the
 * owner is told to rebuild.
 */
#include "SettingView.h"

#include <eng/Audio.h>
#include <eng/Engine.h>

#include <cstdio>

#include "AdmobHelper.h"
#include "GameData.h"
#include "GameScene.h"
#include "ViewRows.h"

const char* const GAME_VERSION_TEXT = "6.0.3";

namespace {
using Texts = const char* const[LANGUAGE_NUM];

// Rows by language: the numerals row exists in English only.
const std::vector<ESettingRow> ENGLISH_ROWS = {
    ESettingRow::Volume, ESettingRow::Speed,   ESettingRow::Suggest, ESettingRow::Language, ESettingRow::Numerals,
    ESettingRow::Spacer, ESettingRow::Contact, ESettingRow::Share,   ESettingRow::Version};
// Without the numerals row, the rows after Language sit one index lower than in English, so an
// index means something only together with rows().
const std::vector<ESettingRow> CHINESE_ROWS = {ESettingRow::Volume, ESettingRow::Speed,   ESettingRow::Suggest,
                                               ESettingRow::Language, ESettingRow::Spacer, ESettingRow::Contact,
                                               ESettingRow::Share,  ESettingRow::Version};

// Labels by row kind, by getLanguage_en_ch() (the version row by the language).
Texts VOLUME_LABEL = {"Volume", "音量", "音量"};
Texts SPEED_LABEL = {"Discard interval", "游戏速度", "游戏速度"};
Texts SUGGEST_LABEL = {"Discard Suggest", "出牌提示", "出牌提示"};
Texts LANGUAGE_LABEL = {"Language", "语言设置", "语言设置"};
Texts NUMERALS_LABEL = {"Character Image", "Character Image", "Character Image"};
Texts CONTACT_LABEL = {"contact us: ", "联系我们: ", "联系我们: "};
Texts SHARE_LABEL = {"share with friends", "推荐给好友", "推荐给好友"};
// Unlike the other labels these are formats: each needs exactly one %s, which VersionText fills
// in.
Texts VERSION_LABEL = {"version : %s", "版本 : %s", "版本 : %s"};
Texts SWITCH_ON_LABEL = {"On", "开", "开"};
Texts SWITCH_OFF_LABEL = {"Off", "关", "关"};
// The position is the language number that segmentAction_setSSJB stores and that GetLanguage() is
// compared with for the highlight, so the order must follow the language constants.
const std::vector<std::string> LANGUAGE_SEGMENTS = {"english", "繁体中文", "简体中文"};
// Position 0 is stored as true by segmentAction_setECA, so Arabic has to stay first.
const std::vector<std::string> NUMERAL_SEGMENTS = {"Arabic Number", "Chinese"};
Texts RESTART_MESSAGE = {"You must quit the game and enter again for the language setting to take effect",
                         "必须退出游戏重新进入，语言设置才能生效", "必须退出游戏重新进入，语言设置才能生效"};

const char* const SLIDER_TRACK_IMAGE = "radio_bg_off.png";
const char* const SLIDER_PROGRESS_IMAGE = "radio_bg_on.png";
const char* const SLIDER_THUMB_IMAGE = "radio_circle_on.png";
const char* const SWITCH_MASK_IMAGE = "switch_bg_mask.png";
const char* const SWITCH_ON_IMAGE = "switch_bg_on.png";
const char* const SWITCH_OFF_IMAGE = "switch_bg_off.png";
const char* const SWITCH_THUMB_IMAGE = "switch_circle_on.png";
const char* const SEGMENT_UP_IMAGE = "segmentedUp.png";
const char* const SEGMENT_DOWN_IMAGE = "segmentedDown.png";

// Both sliders share one handler, which tells them apart by these tags alone.
const int VOLUME_SLIDER_TAG = 0;
const int SPEED_SLIDER_TAG = 1;

// Sizes in design units, times the view scale s.
const float VIEW_SCALE_FACTOR = 1.2f;
const float ROW_FONT = 90;
const float ROW_PAD = 36;          // above and below the label: row height 162 s
const float ROW_MARGIN = 50;       // left edge of the labels, right margin of the controls
const float CONTROL_FONT = 60;     // switch and segment labels
const float SEGMENT_TEXT_FILL = 0.9f;  // a segment label may use this part of its button
const eng::Color3 SWITCH_ON_TEXT{247, 233, 197};
const eng::Color3 SEGMENT_SELECTED_TEXT{245, 222, 183};

std::string VersionText(int language)
{
    // snprintf cuts anything beyond 63 bytes; "version : 6.0.3" takes 15.
    char text[64];
    std::snprintf(text, sizeof text, VERSION_LABEL[language], GAME_VERSION_TEXT);
    return text;
}
}

void SettingView::init(eng::Scene* scene, SettingViewRemovedDelegate* delegate, float uiScale, int language,
                       bool inGame, CGameData* gameData)
{
    setName("SettingView");
    // Comes before the list is built, because row heights, fonts and labels depend on the scale
    // and language set here.
    setViewContext(scene, language, uiScale * VIEW_SCALE_FACTOR);
    m_pDelegate = delegate;
    m_pGameData = gameData;
    m_bInGame = inGame;
    // Taken from the game data before any control exists, so these two are the state that later
    // changes are measured against.
    m_nLanguageAtOpen = gameData->GetLanguage();
    m_bArabicAtOpen = gameData->GetEnglishCharacterArabic();

    const float k = AddListViewBackground(this, true);
    m_pTable = AddListTable(this, this, this, k);
    AddListReturnButton(this, scale(), k, [this](eng::Button* b) { retBtnDown(b); });
    // Stays last: the fade-in covers only table views that are already children of this view when
    // it starts.
    showView();
}

// The result refers to one of two constant lists, so it stays valid, but a change of language
// makes the next call return the other list.
const std::vector<ESettingRow>& SettingView::rows() const
{
    return getLanguage() == LANGUAGE_ENGLISH ? ENGLISH_ROWS : CHINESE_ROWS;
}

std::string SettingView::rowLabel(ESettingRow row) const
{
    const int column = getLanguage_en_ch();
    switch (row) {
    case ESettingRow::Volume: return VOLUME_LABEL[column];
    case ESettingRow::Speed: return SPEED_LABEL[column];
    case ESettingRow::Suggest: return SUGGEST_LABEL[column];
    case ESettingRow::Language: return LANGUAGE_LABEL[column];
    case ESettingRow::Numerals: return NUMERALS_LABEL[column];
    case ESettingRow::Contact: return std::string(CONTACT_LABEL[column]) + CONTACT_MAIL_ADDRESS;
    case ESettingRow::Share: return SHARE_LABEL[column];
    case ESettingRow::Version: return VersionText(getLanguage());
    // Reached for the spacer, though cellAt returns before it would ask for that label.
    default: return "";
    }
}

int SettingView::cellCount(eng::TableView&)
{
    return int(rows().size());
}

// With a uiScale of 1 the view scale is 1.2, so a row is 162 * 1.2 = 194.4 high.
float SettingView::rowHeight() const
{
    return (ROW_FONT + 2 * ROW_PAD) * scale();
}

float SettingView::rowWidth() const
{
    // The list is as wide as the screen (a cell gets its size only after it is built).
    return eng::Engine::instance().visibleSize().width;
}

// The left safe-area inset serves both sides: labels start at margin() and controls end at
// rowWidth() - margin().
float SettingView::margin() const
{
    return ROW_MARGIN * scale() + AdmobHelper::deviceSafeAreaInsetsLeft();
}

// The spacer gets the same height as the other rows, which is what makes it show as a gap.
eng::Size SettingView::cellSize(eng::TableView& table, int)
{
    return eng::Size(table.viewSize().width, rowHeight());
}

eng::TableCell* SettingView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    // cellTouched receives only the cell, so the tag carries the row index to it.
    cell->setTag(index);
    const ESettingRow row = rows()[index];
    cell->setName(row == ESettingRow::Contact ? "setting_contact" : row == ESettingRow::Share ? "setting_share" : "");
    // The spacer leaves here with no bar, label or control.
    if (row == ESettingRow::Spacer)
        return cell;
    AddRowBar(cell, index, cellSize(table, index));
    AddRowLabel(cell, rowLabel(row), getLanguage(), ROW_FONT * scale(), margin(), ROW_PAD * scale());
    switch (row) {
    case ESettingRow::Volume:
        makeSliderCell(cell, VOLUME_SLIDER_TAG, 0, 1, m_pGameData->GetSfxVolume());
        break;
    case ESettingRow::Speed:
        // The stored speed is an interval, so the thumb shows its mirror image within the range.
        // If the range were 1 to 5, a stored 2 would show at 1 + 5 - 2 = 4.
        makeSliderCell(cell, SPEED_SLIDER_TAG, GAME_SPEED_MIN, GAME_SPEED_MAX,
                       float(GAME_SPEED_MIN + GAME_SPEED_MAX - m_pGameData->GetGameSpeed()));
        break;
    case ESettingRow::Suggest: makeSwitchCell(cell); break;
    case ESettingRow::Language: makeSelLanguageCell(cell); break;
    case ESettingRow::Numerals: makeSelArabicCell(cell); break;
    // Contact, Share and Version have a label only; the first two react to a touch in cellTouched.
    default: break;
    }
    return cell;
}

void SettingView::cellTouched(eng::TableView&, eng::TableCell& cell)
{
    const int index = cell.tag();
    // Checked against the current language's list, whose length differs between English and
    // Chinese.
    if (index < 0 || index >= int(rows().size()))
        return;
    if (rows()[index] == ESettingRow::Contact)
        AdmobHelper::contactMeWithMail(getLanguage());
    else if (rows()[index] == ESettingRow::Share)
        AdmobHelper::shareWithFriendsByMail(getLanguage());
}

void SettingView::makeSliderCell(eng::TableCell* cell, int tag, float minimum, float maximum, float value)
{
    eng::Ref<eng::Slider> slider = eng::Slider::create(SLIDER_TRACK_IMAGE, SLIDER_PROGRESS_IMAGE, SLIDER_THUMB_IMAGE);
    slider->setName(tag == VOLUME_SLIDER_TAG ? "setting_volume" : "setting_speed");
    slider->setTag(tag);
    slider->setScale(scale());
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    // The position is the control's centre, so half the scaled width is taken off to bring its
    // right edge to the margin.
    slider->setPosition(rowWidth() - margin() - slider->size().width * scale() / 2, rowHeight() / 2);
    // Attached after setValue, so filling in the stored value cannot run the handler and save it
    // again.
    slider->onValueChanged = [this](eng::Slider* s) { sliderValueChanged(s); };
    cell->addChild(slider);
}

void SettingView::sliderValueChanged(eng::Slider* slider)
{
    if (slider->tag() == VOLUME_SLIDER_TAG) {
        m_pGameData->SetSfxVolume(slider->value());
        // Read back from the game data, so playback uses the value that was kept there rather than
        // the raw slider position.
        eng::Audio::setEffectVolume(m_pGameData->GetSfxVolume());
    } else if (slider->tag() == SPEED_SLIDER_TAG) {
        // The slider runs from slow to fast: its position is the inverse of the pace.
        const int position = int(slider->value());
        // Mirrors with the same sum as cellAt, so the two conversions undo each other. In a range
        // of 1 to 5, a thumb at 4.7 is cut to 4 and stored as 6 - 4 = 2, which a rebuilt row shows
        // at 4.
        m_pGameData->SetGameSpeed(int(slider->maximum() + slider->minimum()) - position);
    }
}

void SettingView::makeSwitchCell(eng::TableCell* cell)
{
    const int column = getLanguage_en_ch();
    // The font size is left unscaled because the whole control is scaled below; segment labels
    // stand outside their buttons and multiply it themselves.
    eng::Ref<eng::Label> on = MakeViewLabel(SWITCH_ON_LABEL[column], getLanguage(), CONTROL_FONT, SWITCH_ON_TEXT);
    eng::Ref<eng::Label> off = MakeViewLabel(SWITCH_OFF_LABEL[column], getLanguage(), CONTROL_FONT, VIEW_ROW_TEXT_COLOR);
    eng::Ref<eng::Switch> control =
        eng::Switch::create(SWITCH_MASK_IMAGE, SWITCH_ON_IMAGE, SWITCH_OFF_IMAGE, SWITCH_THUMB_IMAGE, on, off);
    control->setName("setting_suggest");
    control->setScale(scale());
    control->setOn(m_pGameData->GetDiscardSuggestOpen());
    control->setPosition(rowWidth() - margin() - control->size().width * scale() / 2, rowHeight() / 2);
    // Attached after setOn for the same reason as the slider's handler.
    control->onValueChanged = [this](eng::Switch* s) { switchAction(s); };
    cell->addChild(control);
}

void SettingView::switchAction(eng::Switch* control)
{
    // No reload follows, since no other row depends on this value.
    m_pGameData->SetDiscardSuggestOpen(control->isOn());
}

// Buttons and labels are siblings in the layer, so a label does not take on its button's scale.
// Nothing is toggled in place: the handler stores the choice and the reload builds the control
// again with the new highlight. A selected value outside the labels highlights nothing. The name
// prefix matters beyond naming, as "setting_lang_" makes each position count as a language when
// the font is picked.
void SettingView::makeSegementedControl(eng::Node* layer, const std::vector<std::string>& labels,
                                        void (SettingView::*handler)(eng::Button*), const std::string& namePrefix,
                                        float rightX, float y, int selected)
{
    const int n = int(labels.size());
    for (int i = 0; i < n; ++i) {
        const char* image = i == selected ? SEGMENT_DOWN_IMAGE : SEGMENT_UP_IMAGE;
        eng::Ref<eng::Button> button = eng::Button::create(image, image);
        button->setName(namePrefix + std::to_string(i));
        // The handler learns the choice from this tag alone.
        button->setTag(i);
        button->setScale(scale());
        const float w = button->size().width * scale();
        // Lays the buttons out leftwards from rightX: with rightX 1000 and three buttons 200 wide,
        // the centres are 500, 700 and 900. As w is measured per button, the up and down images
        // must be equally wide for the row to close without gaps or overlaps.
        const eng::Vec2 centre(rightX - n * w + i * w + w / 2, y);
        button->setPosition(centre);
        button->onTouchUpInside = [this, handler](eng::Button* b) { (this->*handler)(b); };
        layer->addChild(button);

        // Each label in its own script's font, made to fit its button.
        const int script = namePrefix == "setting_lang_" ? i : getLanguage();
        // A button 200 wide leaves its label 180.
        const float font = FitFontSize(labels[i], script, CONTROL_FONT * scale(), w * SEGMENT_TEXT_FILL);
        eng::Ref<eng::Label> label = MakeViewLabel(labels[i], script, font,
                                                   i == selected ? SEGMENT_SELECTED_TEXT : VIEW_ROW_TEXT_COLOR);
        label->setPosition(centre);
        layer->addChild(label, 1);
    }
}

void SettingView::makeSelLanguageCell(eng::TableCell* cell)
{
    eng::Ref<eng::Node> layer = eng::Node::create();
    cell->addChild(layer);
    makeSegementedControl(layer, LANGUAGE_SEGMENTS, &SettingView::segmentAction_setSSJB, "setting_lang_",
                          rowWidth() - margin(), rowHeight() / 2, m_pGameData->GetLanguage());
}

void SettingView::makeSelArabicCell(eng::TableCell* cell)
{
    eng::Ref<eng::Node> layer = eng::Node::create();
    cell->addChild(layer);
    // true selects button 0 and false button 1; segmentAction_setECA turns this back with tag() ==
    // 0.
    makeSegementedControl(layer, NUMERAL_SEGMENTS, &SettingView::segmentAction_setECA, "setting_numerals_",
                          rowWidth() - margin(), rowHeight() / 2,
                          m_pGameData->GetEnglishCharacterArabic() ? 0 : 1);
}

void SettingView::segmentAction_setSSJB(eng::Button* button)
{
    m_pGameData->SetLanguage(button->tag());
    // The rows speak the language just chosen.
    m_nLanguage = m_pGameData->GetLanguage();
    // Needs m_nLanguage set first, because the rebuilt cells take their labels, fonts and row list
    // from it. The list may go from nine rows to eight here, or back.
    reloadSettingTable();
}

void SettingView::segmentAction_setECA(eng::Button* button)
{
    m_pGameData->SetEnglishCharacterArabic(button->tag() == 0);
    reloadSettingTable();
}

void SettingView::reloadSettingTable()
{
    ReloadKeepingScroll(*m_pTable);
}

// Compares with the state at opening instead of noting changes, so switching away and back asks
// for nothing. The numerals count only while the stored language is English, the one language with
// that row.
bool SettingView::settingsChangeNeedsRestart() const
{
    const int language = m_pGameData->GetLanguage();
    return language != m_nLanguageAtOpen ||
           (language == LANGUAGE_ENGLISH && m_pGameData->GetEnglishCharacterArabic() != m_bArabicAtOpen);
}

void SettingView::retBtnDown(eng::Button* button)
{
    // retBtnDownAction disables the button, so a second press stops here and the message is not
    // shown twice. A null button passes and closes the view.
    if (button && !button->isEnabled())
        return;
    retBtnDownAction(button);
    // The call above only starts the fade, so the view and its scene pointer are still there for
    // the message.
    if (m_bInGame && settingsChangeNeedsRestart()) {
        const float height = eng::Engine::instance().visibleSize().height;
        addMsgView(RESTART_MESSAGE[LanguageEnCh(m_pGameData->GetLanguage())], height / 2);
    }
}

void SettingView::addMsgView(const std::string& text, float y)
{
    // The table beside the view shows it in the menu bar's message box.
    if (!m_pScene)
        return;
    // The first GameScene among the scene's direct children gets the text; with none there, the
    // message is dropped.
    for (const eng::Ref<eng::Node>& child : m_pScene->children())
        if (auto* table = dynamic_cast<GameScene*>(child.get())) {
            table->addMsgView(text, y);
            return;
        }
}

void SettingView::notifyOwnerRemoved()
{
    if (m_pDelegate)
        m_pDelegate->removeSettingView();
}

void SettingView::viewFadeoutStop_Ret()
{
    // Members are read after the base call, by which time the parent and the owner may both have
    // let go of the view.
    eng::Ref<SettingView> keepAlive(this);
    // Worked out before the base call hands control to the owner.
    const bool languageChanged = m_pGameData->GetLanguage() != m_nLanguageAtOpen;
    UIBase::viewFadeoutStop_Ret();
    // Comes last, so the owner rebuilds with this view already out of the scene. A change of
    // numerals alone does not lead here.
    if (languageChanged && m_pDelegate)
        m_pDelegate->rebuildByNewLanguage();
}
