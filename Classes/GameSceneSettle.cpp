// The settlement of a hand: statistics, best hands, fan counters, coins and
// the leaderboard submissions, then the pause before the result is shown.
// The changes are made in memory; the match bookkeeping saves them with the
// finished hand in one step, so that a kill never counts a hand twice.
#include <eng/Action.h>

#include "AdmobHelper.h"
#include "GameScene.h"
#include "HandScore.h"

bool GameScene::IsSelfDrawnWin() const
{
    return IsZimoHuFan(m_vHuFan);
}

void GameScene::SettleHand(bool won)
{
    runAction(eng::Sequence::create({eng::Delay::create(HAND_END_PAUSE_SECONDS),
                                     eng::Call::create([this] { removeMsgView(0); })}));

    PLAYER_STATISTICS& human = m_pGameData->m_player0Statistics;
    if (!won) {
        ++human.nWastes;
        for (auto& statistics : m_seatStatistics)
            ++statistics.nWastes;
        runAction(eng::Sequence::create({eng::Delay::create(HAND_END_PAUSE_SECONDS),
                                         eng::Call::create([this] { AskContinueOverFreeTable(false); })}));
        PlaySound("huangpai.wav");
        return;
    }

    m_mjManager.ClearDopPai();
    const bool selfDrawn = IsSelfDrawnWin();
    const int winner = m_pActivePlayer->Id();
    const int chunker = m_pChunker ? m_pChunker->Id() : winner;

    // The human's lasting counters and every seat's counters of the match.
    auto countResult = [&](PLAYER_STATISTICS& statistics, int seat) {
        if (seat == winner) {
            ++statistics.nWins;
            if (selfDrawn)
                ++statistics.nSelfDrawn;
        } else {
            ++statistics.nLoses;
            if (!selfDrawn && seat == chunker)
                ++statistics.nChucks;
        }
    };
    countResult(human, 0);
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        countResult(m_seatStatistics[seat], seat);

    int32_t* coins = m_pGameData->m_nPlayerCoinsNum;
    const int humanScore = GetHandScore(0, winner, chunker, selfDrawn, m_nHuFanPoints);
    if (winner == 0) {
        m_pGameData->EnterWin(m_nHuFanPoints, m_vHuFan);
        AdmobHelper::submitScore(LEADERBOARD_ID_BEST_HAND, humanScore);
    }
    m_vHandScore[0] = humanScore;
    m_seatStatistics[0].nRoundScore += humanScore;
    m_nMatchScore += humanScore;
    coins[0] += humanScore;
    AdmobHelper::submitScore(LEADERBOARD_ID_COINS, coins[0]);

    for (int seat = 1; seat < PLAYER_NUM; ++seat) {
        const int score = GetHandScore(seat, winner, chunker, selfDrawn, m_nHuFanPoints);
        coins[seat] += score;
        m_vHandScore[seat] = score;
        m_seatStatistics[seat].nRoundScore += score;
    }
    runAction(eng::Sequence::create({eng::Delay::create(HAND_END_PAUSE_SECONDS),
                                     eng::Call::create([this] { AskContinueOverFreeTable(true); })}));
}
