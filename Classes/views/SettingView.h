#pragma once
// The settings as a scrolling list: volume, pace of play, discard
// suggestion, language, tile numerals (English only), mail rows and the
// version. Every change is saved at once through the game data's setters.
#include <eng/TableView.h>
#include <eng/Widgets.h>

#include <string>
#include <vector>

#include "UIBase.h"
#include "ViewDelegates.h"

class CGameData;

// What a settings row holds.
enum class ESettingRow { Volume, Speed, Suggest, Language, Numerals, Spacer, Contact, Share, Version };

// The version text of the version row.
extern const char* const GAME_VERSION_TEXT;

class SettingView : public UIBase, public eng::TableDataSource, public eng::TableDelegate {
public:
    static SettingView* create() { return new SettingView(); }

    // inGame: opened over the table (a changed language then asks for a restart).
    void init(eng::Scene* scene, SettingViewRemovedDelegate* delegate, float uiScale, int language, bool inGame,
              CGameData* gameData);

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView& table, eng::TableCell& cell) override;

    void sliderValueChanged(eng::Slider* slider);
    void switchAction(eng::Switch* control);
    void segmentAction_setSSJB(eng::Button* button);
    void segmentAction_setECA(eng::Button* button);
    void reloadSettingTable();

    // The rows in order for the current language.
    const std::vector<ESettingRow>& rows() const;
    // The label of a row as shown.
    std::string rowLabel(ESettingRow row) const;
    eng::TableView* table() const { return m_pTable; }

    // The return button: closes, and over the table asks for a restart when
    // the language (or, in English, the numerals) changed.
    void retBtnDown(eng::Button* button);
    // Over the table: shows a message in the menu bar.
    void addMsgView(const std::string& text, float y);

protected:
    void viewFadeoutStop_Ret() override;
    void notifyOwnerRemoved() override;

private:
    SettingView() = default;
    // A segmented control: one button per label, the selected one highlighted,
    // the last one's right edge at rightX.
    void makeSegementedControl(eng::Node* layer, const std::vector<std::string>& labels,
                               void (SettingView::*handler)(eng::Button*), const std::string& namePrefix,
                               float rightX, float y, int selected);
    void makeSliderCell(eng::TableCell* cell, int tag, float minimum, float maximum, float value);
    void makeSwitchCell(eng::TableCell* cell);
    void makeSelLanguageCell(eng::TableCell* cell);
    void makeSelArabicCell(eng::TableCell* cell);
    float margin() const;
    float rowHeight() const;
    float rowWidth() const;
    bool settingsChangeNeedsRestart() const;

    SettingViewRemovedDelegate* m_pDelegate = nullptr;
    CGameData* m_pGameData = nullptr;
    int m_nLanguageAtOpen = 0;
    bool m_bArabicAtOpen = false;
    bool m_bInGame = false;
    eng::Ref<eng::TableView> m_pTable;
};
