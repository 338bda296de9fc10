// The claim decisions of a computer seat: claim only what helps the model the
// seat is building, and never break a hand that must stay concealed.
#include "Npc.h"

#include <algorithm>

#include "Core.h"
#include "EnumModel.h"
#include "FanTable.h"
#include "MjAssert.h"
#include "MjManager.h"
#include "VectorUtil.h"

CNpc::CNpc(int id, CMjManager* manager) : CPlayer(id, manager)
{
    m_nType = 1;
}

std::vector<int> CNpc::DecisionMakeGroupDead()
{
    return DecisionMakeGroupDead(*this);
}

namespace {
// Models that a claimed meld would break: Nine gates, Thirteen orphans, the
// two knitted hands and the two seven-pairs hands.
const int CONCEALED_ONLY_MODELS[] = {1, 2, 5, 6, 40, 39};

// The leading model counts as complete from this share of its tiles on, and
// is worth building on by claims from the lower one on.
const float MODEL_COMPLETE_RATIO = 0.99f;
const float MODEL_CLAIM_RATIO = 0.64f;

bool IsConcealedOnlyModel(int model)
{
    return std::find(std::begin(CONCEALED_ONLY_MODELS), std::end(CONCEALED_ONLY_MODELS), model) !=
           std::end(CONCEALED_ONLY_MODELS);
}

int ModelTileTotal(int model)
{
    int total = (model >= 0 && model < MODEL_TILE_TOTAL_NUM) ? MODEL_TILE_TOTAL[model] : 0;
    return total == 0 ? 14 : total;
}

bool HasGroup(const std::vector<std::vector<int>>& groups, const std::vector<int>& wanted)
{
    for (std::vector<int> group : groups) {
        std::sort(group.begin(), group.end());
        if (group == wanted)
            return true;
    }
    return false;
}

bool IsChowGroup(const std::vector<int>& group)
{
    return group.size() == 3 && group[0] != group[1];
}

int CountKongMelds(const CPlayer& seat)
{
    return static_cast<int>(std::count_if(seat.m_vDeadGroup.begin(), seat.m_vDeadGroup.end(),
                                          [](const CMjDeadGroup& g) { return g.IsGang(); }));
}

// A seat already holding two or three kongs takes another one when the
// model it builds is worth little next to Three quads (32) or Four quads (88).
bool KongWorthTakingForQuads(const CPlayer& seat, int model)
{
    const int kongs = CountKongMelds(seat);
    return (kongs == 2 && points(model) < 32) || (kongs == 3 && points(model) < 88);
}
}

std::vector<int> CNpc::DecisionMakeGroupDead(CPlayer& seat)
{
    CMjManager& manager = *seat.m_pMjManager;
    if (!manager.HasSupplyPai())
        return {};

    seat.SortAiTable(seat.m_vAiTable);
    const SModelMatchResult* lead = seat.LeadingAiCandidate(seat.m_vAiTable);
    if (!lead || IsConcealedOnlyModel(lead->model_id))
        return {};

    const SModelMatchResult& first = *lead;
    const float ratio = static_cast<float>(first.vMatched.size()) / static_cast<float>(ModelTileTotal(first.model_id));
    const int drop = manager.m_dropMjPai;

    // Chows and pungs: all of them contain the current discard.
    for (const std::vector<int>& _vdead : seat.m_vCpgOptions) {
        if (_vdead.size() != 3)
            continue;
        if (!IsItemInVector(_vdead, drop))
            mj::AssertFailed("IsItemInVector(_vdead, m_pMjManager->m_dropMjPai, SMjPaiEqual())", __FILE__, __LINE__,
                             __func__);
        std::vector<int> own = _vdead;
        RemoveVectorItem(own, drop);

        if (ratio >= MODEL_COMPLETE_RATIO) {
            // A complete model: a claim may only use tiles that neither the
            // model nor a set of the rest needs, and must leave two of them.
            std::vector<int> rest = seat.GetTiles_Exclude_ModelNeed(first);
            for (const std::vector<int>& group : seat.m_pJudgeEnum->GetExcellentGroups(seat.m_nId, rest))
                if (group.size() == 3)
                    RemoveVectorItem(rest, group);
            if (rest.size() < 2)
                return {};
            if (IsVectorInVector(own, rest))
                return _vdead;
        } else if (ratio >= MODEL_CLAIM_RATIO) {
            std::vector<int> partial =
                seat.GetAlivePaiRemoveFixedGroupAndCompleteGroup(first.vMatched, seat.GetAiMelds(), first.vCompleteGroup);
            if (IsVectorInVector(own, partial) && IsItemInVector(first.vAbsent, drop))
                return _vdead;
        }
    }

    // Kongs.
    for (const std::vector<int>& option : seat.m_vCpgOptions) {
        if (option.size() != 4)
            continue;
        if (KongWorthTakingForQuads(seat, first.model_id))
            return option;

        const int pai = option.front();
        const std::vector<int> pung(3, pai);
        if (drop == 0) {
            // A kong of the seat's own tiles.
            const int matched = static_cast<int>(std::count(first.vMatched.begin(), first.vMatched.end(), pai));
            if (matched == 3) {
                if (HasGroup(first.vCompleteGroup, pung))
                    return option;
            } else if (matched == 0) {
                std::vector<int> rest = seat.GetTiles_Exclude_ModelNeed(first);
                bool inChow = false;
                for (const std::vector<int>& group : seat.m_pJudgeEnum->GetExcellentGroups(seat.m_nId, rest))
                    if (IsChowGroup(group) && IsItemInVector(group, pai))
                        inChow = true;
                if (!inChow)
                    return option;
            }
        } else {
            // An exposed kong on another seat's discard.
            if (HasGroup(first.vCompleteGroup, pung))
                return option;
            std::vector<int> rest = seat.GetTiles_Exclude_ModelNeed(first);
            if (HasGroup(seat.m_pJudgeEnum->GetExcellentGroups(seat.m_nId, rest), pung))
                return option;
        }
    }
    return {};
}
