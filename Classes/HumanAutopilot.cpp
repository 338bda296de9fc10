/*
 * Answers the table's questions to seat 0 without a screen. The Ask methods only store the
 * question and what belongs to it; the next OnTableFrame hands it to Answer, which computes an
 * index and passes it back to the table. The meld decided while answering a claim stays in
 * m_vDecidedMeld, so that an option question following it picks the same tiles.
 */
#include <algorithm>

#include "HumanSeat.h"
#include "MjAssert.h"
#include "Npc.h"
#include "Player.h"
#include "VectorUtil.h"

namespace {
int IndexOf(const std::vector<int>& ops, int op)
{
    auto it = std::find(ops.begin(), ops.end(), op);
    return it == ops.end() ? -1 : static_cast<int>(it - ops.begin());
}

std::vector<int> Sorted(std::vector<int> v)
{
    std::sort(v.begin(), v.end());
    return v;
}
}

int OperationOfMeld(const std::vector<int>& tiles)
{
    // The size test guards the read of tiles[1]; a meld of fewer than two tiles falls through to
    // PENG.
    if (tiles.size() >= 2 && tiles[0] != tiles[1])
        return PLAYER_CPGH_OP_CHI;
    return tiles.size() == 4 ? PLAYER_CPGH_OP_GANG : PLAYER_CPGH_OP_PENG;
}

int CHumanAutopilot::ChooseCpghIndex(const std::vector<int>& ops)
{
    MJ_ASSERT(!ops.empty() && ops.back() == PLAYER_CPGH_OP_GIVEUP);
    // Cleared before the early return for a win, so no meld from an earlier claim survives.
    m_vDecidedMeld.clear();
    for (int win : {PLAYER_CPGH_OP_HU, PLAYER_CPGH_OP_ZIMO})
        if (int at = IndexOf(ops, win); at >= 0)
            return at;

    m_vDecidedMeld = CNpc::DecisionMakeGroupDead(m_table.HumanPlayer());
    const int pass = static_cast<int>(ops.size()) - 1;
    if (m_vDecidedMeld.empty())
        return pass;
    // A meld whose operation is not among those offered turns into a pass.
    const int at = IndexOf(ops, OperationOfMeld(m_vDecidedMeld));
    return at >= 0 ? at : pass;
}

int CHumanAutopilot::ChooseOptionIndex(const std::vector<std::vector<int>>& options) const
{
    MJ_ASSERT(!options.empty());
    // Both sides are sorted, so a decided {5, 3, 4} matches the option {3, 4, 5}. Without a match,
    // as with an empty meld, the first option is taken.
    const std::vector<int> wanted = Sorted(m_vDecidedMeld);
    for (size_t i = 0; i < options.size(); ++i)
        if (Sorted(options[i]) == wanted)
            return static_cast<int>(i);
    return 0;
}

int CHumanAutopilot::ChooseDiscardIndex() const
{
    CPlayer& human = m_table.HumanPlayer();
    const int pai = human.DropMjPai();
    const std::vector<int>& hand = human.m_vHandPai;
    // Searches from the back, so of equal tiles the last is chosen: in {2, 7, 7} a 7 gives index
    // 2.
    for (int i = static_cast<int>(hand.size()) - 1; i >= 0; --i)
        if (hand[i] == pai)
            return i;
    MJ_ASSERT(false);
    return -1;
}

void CHumanAutopilot::AskCpgh(const std::vector<int>& ops)
{
    m_question = EQuestion::Cpgh;
    m_vOps = ops;
}

void CHumanAutopilot::AskOption(bool isKong, const std::vector<std::vector<int>>& options)
{
    m_question = EQuestion::Option;
    m_bOptionIsKong = isKong;
    m_vOptions = options;
}

void CHumanAutopilot::AskDiscard(int)
{
    m_question = EQuestion::Discard;
}

void CHumanAutopilot::AskContinue(bool)
{
    m_question = EQuestion::Continue;
}

void CHumanAutopilot::OnTableFrame()
{
    if (m_question != EQuestion::None)
        Answer();
}

void CHumanAutopilot::Answer()
{
    // The answer may ask the next question at once: clear this one first.
    const EQuestion question = m_question;
    m_question = EQuestion::None;
    switch (question) {
    case EQuestion::Cpgh:
        m_table.TouchEnded_Frame_Player_ChiPengGang(ChooseCpghIndex(m_vOps));
        break;
    case EQuestion::Option:
        if (m_bOptionIsKong)
            m_table.TouchEnded_Frame_Player_MutiGangSel(ChooseOptionIndex(m_vOptions));
        else
            m_table.TouchEnded_Frame_Player_MutiChiSel(ChooseOptionIndex(m_vOptions));
        break;
    case EQuestion::Discard:
        m_table.DiscardHandPai(ChooseDiscardIndex());
        break;
    case EQuestion::Continue:
        m_table.OneGameOver();
        break;
    case EQuestion::None:
        break;
    }
}
