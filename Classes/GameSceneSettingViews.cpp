// The settings and the help over the table: each stops the table and the
// menu bar until it is gone. A language changed here takes effect with the
// next table (the settings view says so).
#include "GameScene.h"
#include "HelpView.h"
#include "SettingView.h"

void GameScene::addSettingView()
{
    if (!scene())
        return;
    SettingView* view = SettingView::create();
    view->init(scene(), this, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage(), true, m_pGameData);
    OpenOverlay(true);
}

void GameScene::removeSettingView()
{
    CloseOverlay(true);
}

void GameScene::addHelpView()
{
    if (!scene())
        return;
    HelpView* view = HelpView::create();
    view->init(scene(), this, false, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage(),
               m_pGameData->GetEnglishCharacterArabic());
    OpenOverlay(true);
}

void GameScene::removeHelpView()
{
    CloseOverlay(true);
}
