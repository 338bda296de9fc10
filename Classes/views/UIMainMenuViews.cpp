// The views the main menu opens: settings, help and statistics. Each pauses
// the menu's input (its back key included) until the view is gone.
#include "HelpView.h"
#include "PaihangView.h"
#include "SettingView.h"
#include "UIMainMenu.h"

void UIMainMenu::addSettingView()
{
    SettingView* view = SettingView::create();
    view->init(scene(), this, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage(), false, m_pGameData);
    PauseMenuInput();
}

void UIMainMenu::removeSettingView()
{
    ResumeMenuInput();
}

void UIMainMenu::addHelpView()
{
    HelpView* view = HelpView::create();
    view->init(scene(), this, true, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage(),
               m_pGameData->GetEnglishCharacterArabic());
    PauseMenuInput();
}

void UIMainMenu::removeHelpView()
{
    ResumeMenuInput();
}

void UIMainMenu::addPaihangView()
{
    PaihangView* view = PaihangView::create();
    view->init(scene(), [this] { removePaihangView(); }, m_pGameData, getUIScaleFactorBaseonIpadHeight(),
               m_pGameData->GetLanguage());
    PauseMenuInput();
}

void UIMainMenu::removePaihangView()
{
    ResumeMenuInput();
}
