// The table's overlay views: the quit confirmation, the settlement and the
// end-of-hand buttons, the claim panel and the option chooser, the message
// box; the rule by which an open overlay stops the table; and the human seat
// a new table gets.
#include "GameScene.h"

#include <eng/Engine.h>

#include "ChiSelectView.h"
#include "CpghPanelView.h"
#include "GameMainUI.h"
#include "InquiryPannelView.h"
#include "JiesuanView.h"

namespace {
// The claim panel's row ends at 7/8 of the screen width.
const float CPGH_PANEL_RIGHT_SHARE = 7.0f / 8.0f;

std::function<std::unique_ptr<IHumanSeat>(GameScene&)>& HumanSeatFactory()
{
    static std::function<std::unique_ptr<IHumanSeat>(GameScene&)> factory;
    return factory;
}

GameMainUI* MainUIOf(const GameScene& table)
{
    eng::Node* parent = table.parent();
    return parent ? dynamic_cast<GameMainUI*>(parent->childByName("GameMainUI")) : nullptr;
}
}

void GameScene::SetHumanSeatFactory(std::function<std::unique_ptr<IHumanSeat>(GameScene&)> factory)
{
    HumanSeatFactory() = std::move(factory);
}

std::unique_ptr<IHumanSeat> GameScene::CreateHumanSeat()
{
    if (auto& factory = HumanSeatFactory())
        if (std::unique_ptr<IHumanSeat> seat = factory(*this))
            return seat;
    return std::make_unique<CHumanAutopilot>(*this);
}

void GameScene::OpenOverlay(bool pauseMenuBar)
{
    ++m_nOpenOverlays;
    stopAnimation();
    if (pauseMenuBar && m_nMenuBarPauses++ == 0)
        pauseMainUIEvent();
}

void GameScene::CloseOverlay(bool resumeMenuBar)
{
    // The menu bar wakes when no overlay that paused it is left (a view
    // opened over a claim panel), the table when no overlay at all is.
    if (resumeMenuBar && m_nMenuBarPauses > 0 && --m_nMenuBarPauses == 0)
        resumeMainUIEvent();
    if (m_nOpenOverlays == 0 || --m_nOpenOverlays == 0)
        startAnimation();
    if (m_nMenuBarPauses == 0 && m_bHandEndPending) {
        m_bHandEndPending = false;
        m_pHumanSeat->AskContinue(m_bPendingHandWon);
    }
}

void GameScene::AskContinueOverFreeTable(bool won)
{
    // A view opened from the menu bar during the pause after a hand keeps
    // the table: the settlement (or the buttons) waits for the last such view
    // to close rather than open over it.
    if (m_nMenuBarPauses > 0) {
        m_bHandEndPending = true;
        m_bPendingHandWon = won;
        return;
    }
    m_pHumanSeat->AskContinue(won);
}

void GameScene::addMsgView(const std::string& text, float y)
{
    m_vShownMessages.push_back(text);
    if (GameMainUI* menuBar = MainUIOf(*this))
        menuBar->addMsgView(text, y);
}

void GameScene::removeMsgView(float)
{
    if (GameMainUI* menuBar = MainUIOf(*this))
        menuBar->disappearMsgView(0);
}

void GameScene::addInquiryPannelView()
{
    // One question at a time, whether asked by the menu or the back key.
    if (!scene() || scene()->childByName("InquiryPannelView"))
        return;
    InquiryPannelView* panel = InquiryPannelView::create();
    panel->init(scene(), this, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage());
    OpenOverlay(true);
}

void GameScene::removeInquiryPannelView()
{
    CloseOverlay(true);
}

void GameScene::addJiesuanView(float)
{
    if (!scene())
        return;
    JiesuanView* view = JiesuanView::create();
    view->init(scene(), this, m_vHandScore, getUIScaleFactorBaseonIpadHeight(), m_pGameData->GetLanguage());
    OpenOverlay(true);
}

void GameScene::removeJiesuanView()
{
    CloseOverlay(true);
}

void GameScene::addJiesuanButtons(bool drawnHand)
{
    if (GameMainUI* menuBar = MainUIOf(*this))
        menuBar->addBtnGameCalOrWaste(drawnHand);
}

void GameScene::addCpghPanelView()
{
    if (!scene())
        return;
    ShowCpghPanel();
    OpenOverlay(false);
}

void GameScene::ShowCpghPanel()
{
    const float right = eng::Engine::instance().visibleSize().width * CPGH_PANEL_RIGHT_SHARE;
    CpghPanelView* panel = CpghPanelView::create();
    panel->init(scene(), this, m_vCpghOps, right, GetPlayer0HandAreaTop(), GetPlayer0HandTileScale(),
                m_pGameData->GetLanguage());
}

void GameScene::removeCpghPanelView()
{
    CloseOverlay(false);
}

void GameScene::addChiSelectPanelView(int isKong)
{
    if (!scene())
        return;
    ShowChiSelectPanel(isKong);
    OpenOverlay(false);
}

void GameScene::ShowChiSelectPanel(int isKong)
{
    ChiSelectView* chooser = ChiSelectView::create();
    chooser->init(scene(), this, isKong ? m_pCurOpPlayer->GetGangResult() : m_pCurOpPlayer->GetChiResult(),
                  m_pGameData->GetLanguage(), GetPlayer0HandAreaTop(), GetPlayer0HandTileScale());
}

void GameScene::removeChiSelectPanelView()
{
    CloseOverlay(false);
}
