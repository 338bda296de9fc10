#include "ScreenHumanSeat.h"

#include "GameScene.h"

void CScreenHumanSeat::AskCpgh(const std::vector<int>&)
{
    // The table offers m_vCpghOps, the very list it asked with.
    m_table.addCpghPanelView();
}

void CScreenHumanSeat::AskOption(bool isKong, const std::vector<std::vector<int>>&)
{
    m_table.addChiSelectPanelView(isKong ? 1 : 0);
}

void CScreenHumanSeat::AskDiscard(int)
{
    // The table's touch handling raises and discards the tile.
}

void CScreenHumanSeat::AskContinue(bool won)
{
    // A won hand shows its settlement, a drawn one the end-of-hand buttons
    // with the statistics button.
    if (won)
        m_table.addJiesuanView(0);
    else
        m_table.addJiesuanButtons(true);
}

std::unique_ptr<IHumanSeat> MakeScreenHumanSeat(GameScene& table)
{
    return std::make_unique<CScreenHumanSeat>(table);
}
