// The discard choice of a seat: protect what the leading model uses and throw
// the least useful of the rest.
#include <algorithm>

#include "EnumModel.h"
#include "MjAssert.h"
#include "Player.h"
#include "VectorUtil.h"

std::vector<int> CPlayer::GetTiles_Exclude_AItable_FirstModelNeed(const std::vector<SModelMatchResult>& candidates)
{
    MJ_ASSERT(!candidates.empty());
    return GetTiles_Exclude_ModelNeed(candidates.front());
}

std::vector<int> CPlayer::GetTiles_Exclude_ModelNeed(const SModelMatchResult& first)
{
    std::vector<int> used = first.vMatched;
    // The model's matched tiles include the melds, which are not concealed
    // tiles: take them out so that they protect no concealed copy.
    for (const std::vector<int>& meld : GetAiMelds())
        RemoveVectorItem(used, meld);

    std::vector<int> rest = m_vHandPai;
    RemoveVectorItem(rest, used);
    std::sort(rest.begin(), rest.end());
    return rest;
}

namespace {
// The first tile of the best grouping: a single with the fewest unseen
// copies when there is one.
int LeastUsefulTile(CPlayer& seat, const std::vector<int>& tiles)
{
    std::vector<std::vector<int>> groups = seat.m_pJudgeEnum->GetExcellentGroups(seat.m_nId, tiles);
    MJ_ASSERT(!groups.empty() && !groups.front().empty());
    return groups.front().front();
}
}

int CPlayer::DropMjPai()
{
    MJ_ASSERT(!m_vHandPai.empty());
    // The human's own table is not kept up to date: it is built for the ask.
    if (m_nType == 0) {
        GetAiMeldsInto(m_vTableMelds);
        FillAllModelMatchResult(m_vTableMelds, m_vHandPai, m_vHumanTable);
    }
    const SModelMatchResult* lead = LeadingAiCandidate(m_nType == 0 ? m_vHumanTable : m_vAiTable);

    int pai;
    if (!lead) {
        pai = LeastUsefulTile(*this, m_vHandPai);
    } else {
        const SModelMatchResult& first = *lead;
        std::vector<int> keep = GetTiles_Exclude_ModelNeed(first);
        if (first.complete_radio <= 0.99f) {
            // An incomplete model also keeps its spare tiles, unless nothing
            // else would be left to throw.
            RemoveVectorItem(keep, first.vSpare);
            if (keep.empty())
                CopyVectorItem(keep, first.vSpare);
        }
        if (keep.empty())
            keep = m_vHandPai;
        pai = LeastUsefulTile(*this, keep);
    }
    MJ_ASSERT(IsItemInVector(m_vHandPai, pai));
    return pai;
}
