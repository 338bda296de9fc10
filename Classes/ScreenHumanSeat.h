#pragma once
// The human seat of the drawn game: every question opens the panel the
// player answers with (the claim panel, the chooser, the settlement or the
// end-of-hand buttons); a discard is made by touching the hand row.
#include <memory>

#include "HumanSeat.h"

class GameScene;

class CScreenHumanSeat : public IHumanSeat {
public:
    explicit CScreenHumanSeat(GameScene& table) : m_table(table) {}

    void AskCpgh(const std::vector<int>& ops) override;
    void AskOption(bool isKong, const std::vector<std::vector<int>>& options) override;
    void AskDiscard(int raisedIndex) override;
    void AskContinue(bool won) override;

private:
    GameScene& m_table;
};

// For GameScene::SetHumanSeatFactory in the game program.
std::unique_ptr<IHumanSeat> MakeScreenHumanSeat(GameScene& table);
