// The win test of a seat: whether its tiles form a complete hand and which
// hand-shape patterns they complete.
#include <algorithm>
#include <optional>

#include "EnumModel.h"
#include "FanTable.h"
#include "HandShape.h"
#include "HandSplits.h"
#include "MjManager.h"
#include "MjPai.h"
#include "ModelPresence.h"
#include "Player.h"
#include "VectorUtil.h"

namespace {
// Models that need the tiles outside them to form sets and a pair.
const int STANDARD_SHAPE_MODELS_FIRST[] = {FAN_JIULIANBAODENG, FAN_YISESHUANGLONGHUI, FAN_SANSESHUANGLONGHUI};
const int STANDARD_SHAPE_MODELS_FROM = FAN_YISESIJIEGAO;  // then 7, 8, ..., 38
const int STANDARD_SHAPE_MODELS_TO = FAN_PINGHU;
// Shapes that are not sets and a pair, tried when the tiles do not group.
const int SPECIAL_SHAPE_MODELS[] = {FAN_QUANBUKAO, FAN_ZUHELONG, FAN_SHISANYAO, FAN_QIXINGBUKAO};
// Patterns a seven-pairs reading competes with when the tiles also group:
// those worth more than Seven pairs win, the others give way.
const int SEVEN_PAIRS_RIVALS[] = {FAN_PINGHU, FAN_QUANDAIYAO, FAN_QUANDAIWU, FAN_YISESITONGSHUN,
                                  FAN_YISESHUANGLONGHUI};

const float MODEL_PRESENT_RADIO = 0.99f;
const size_t AI_MELD_TILES = 3;


const std::vector<int>& StandardShapeModels()
{
    static const std::vector<int> ids = [] {
        std::vector<int> all(std::begin(STANDARD_SHAPE_MODELS_FIRST), std::end(STANDARD_SHAPE_MODELS_FIRST));
        for (int id = STANDARD_SHAPE_MODELS_FROM; id <= STANDARD_SHAPE_MODELS_TO; ++id)
            all.push_back(id);
        return all;
    }();
    return ids;
}

// The models whose matchers read the enumerator's stored tree.
bool ReadsStoredTree(int id) { return !IsFixedModel(id) && !IsSevenPairsModel(id); }

// Bit t: the concealed tiles or the melds hold tile t.
uint64_t AvailableKinds(const MjTileCounts& concealed, const MjGroups& melds)
{
    uint64_t kinds = KindsHeldAtLeast(concealed, 1);
    for (const std::vector<int>& meld : melds)
        for (size_t p = 0; p < meld.size() && p < AI_MELD_TILES; ++p)
            if (IsPlayPai(meld[p]))
                kinds |= uint64_t{1} << meld[p];
    return kinds;
}

void AddOnce(std::vector<int>& list, int id)
{
    if (!IsItemInVector(list, id))
        list.push_back(id);
}

// Seven pairs is complete with seven pairs among concealed tiles only (a
// kind held four times counting twice), chained pairs with two of each tile
// of one run of seven.
bool SevenPairsComplete(const MjGroups& melds, const MjTileCounts& counts)
{
    return melds.empty() && CountPairs(counts) >= 7;
}

bool ChainedPairsComplete(const MjTileCounts& counts)
{
    for (const int* run : SEQUENCE_SEVEN_PAIR_TABLE)
        if (std::all_of(run, run + 7, [&](int tile) { return counts[tile] >= 2; }))
            return true;
    return false;
}

bool IsSevenPairsRival(int id)
{
    return std::find(std::begin(SEVEN_PAIRS_RIVALS), std::end(SEVEN_PAIRS_RIVALS), id) != std::end(SEVEN_PAIRS_RIVALS);
}

// Seven pairs gives way to a rival worth more than itself; rivals worth no
// more give way to Seven pairs.
void SettleSevenPairs(std::vector<int>& list)
{
    if (!IsItemInVector(list, static_cast<int>(FAN_QIDUI)))
        return;
    size_t i = 0;
    while (i < list.size() && list.size() > 1) {
        const int id = list[i];
        if (!IsSevenPairsRival(id)) {
            ++i;
        } else if (points(id) <= points(FAN_QIDUI)) {
            list.erase(list.begin() + i);
        } else {
            RemoveVectorItem(list, static_cast<int>(FAN_QIDUI));
            return;
        }
    }
}
}

bool CPlayer::RemoveSomePai_CanMakeGroup(const std::vector<int>& tiles, const std::vector<int>& remove)
{
    MjTileCounts counts;
    if (CountHandTiles(tiles, remove, counts))
        return CountsMakeGroups(counts);
    return RemoveSomePai_CanMakeGroupByGroups(tiles, remove);
}

bool CPlayer::RemoveSomePai_CanMakeGroupByGroups(std::vector<int> tiles, const std::vector<int>& remove)
{
    RemoveVectorItem(tiles, remove);
    std::sort(tiles.begin(), tiles.end());
    const MjGroups groups = m_pHandEnum->GetExcellentGroups(m_nId, tiles);
    bool pairSeen = false;
    for (const std::vector<int>& group : groups) {
        if (group.size() == 1)
            return false;
        if (group.size() == 2) {
            if (group[0] != group[1] || pairSeen)
                return false;
            pairSeen = true;
        }
    }
    return true;
}

std::vector<int> CPlayer::JudgeModelComplete(std::vector<SModelMatchResult>& /*table*/, std::vector<int> tiles)
{
    // The test runs for every draw and discard: the melds' lists keep their
    // storage from one test to the next.
    static thread_local MjGroups melds;
    GetAiMeldsInto(melds);
    const SCountedHand hand = CountHand(tiles);
    if (CannotBeComplete(melds, tiles, hand))
        return {};
    return JudgeModelCompleteOf(melds, tiles, true, hand);
}

std::vector<int> CPlayer::JudgeModelCompleteByModels(std::vector<SModelMatchResult>& /*table*/, std::vector<int> tiles)
{
    return JudgeModelCompleteOf(GetAiMelds(), tiles, false);
}

std::vector<int> CPlayer::JudgeModelCompleteOf(const MjGroups& melds, const std::vector<int>& tiles, bool byCounts)
{
    return JudgeModelCompleteOf(melds, tiles, byCounts, CountHand(tiles));
}

std::vector<int> CPlayer::JudgeModelCompleteOf(const MjGroups& melds, const std::vector<int>& tiles, bool byCounts,
                                               const SCountedHand& hand)
{
    // The unseen counts are held from the first match on, and the trial
    // tree is built before the first model that reads it: the fixed and
    // seven-pairs models do not.
    std::optional<CMjModelEnum::CUnseenSnapshot> unseenOfJudge;
    bool treeBuilt = false;
    auto match = [&](int modelId) {
        if (!unseenOfJudge)
            unseenOfJudge.emplace(m_pJudgeEnum, m_nId);
        if (!treeBuilt && ReadsStoredTree(modelId)) {
            m_pJudgeEnum->GetAllEnumNode(m_nId, melds, tiles);
            treeBuilt = true;
        }
        return GetSomeModelMatchResult(m_pJudgeEnum, melds, tiles, modelId, {});
    };
    auto present = [](const SModelMatchResult& r) { return r.complete_radio > MODEL_PRESENT_RADIO; };
    // The tiles are counted once, for the grouping, the splits, the kinds and
    // seven pairs.
    const MjTileCounts& counts = hand.counts;
    const bool countable = hand.countable;
    // Most models cannot be in the hand at all; a count check skips them.
    // The presence counts are made when first asked: the splits and the
    // kinds answer most hands that group.
    std::optional<CModelPresence> presenceOfHand;
    auto presence = [&]() -> const CModelPresence& {
        if (!presenceOfHand)
            presenceOfHand.emplace(melds, tiles);
        return *presenceOfHand;
    };
    auto mayBeComplete = [&](int modelId) { return presence().MayBeComplete(modelId, FixedMatcherOf(modelId)); };
    // A fixed model of a standard hand is there only with every tile of one
    // of its alternatives (the presence counts check exactly that).
    const uint64_t heldKinds = countable ? AvailableKinds(counts, melds) : 0;
    auto fixedKindsHeld = [&](int modelId) {
        const CMjModelFixed* fixed = FixedMatcherOf(modelId);
        return !(byCounts && countable && fixed && fixed->m_nModelId == modelId) || fixed->MayFillFrom(heldKinds);
    };

    // The kinds a rest could take its eye from that have more than four
    // unseen copies: the judging grouping of such a rest is not the counts'.
    std::optional<uint64_t> doubtfulEyes;
    auto eyesDoubted = [&] {
        if (!doubtfulEyes) {
            doubtfulEyes = 0;
            for (uint64_t kinds = countable ? KindsHeldAtLeast(counts, 2) : presence().PairKinds(); kinds != 0;
                 kinds &= kinds - 1) {
                const int tile = __builtin_ctzll(kinds);
                if (m_pJudgeEnum->UnseenOf(m_nId, tile) > MJPAI_COPY_NUM)
                    *doubtfulEyes |= uint64_t{1} << tile;
            }
        }
        return *doubtfulEyes;
    };
    const bool groupable = countable ? hand.groupable : RemoveSomePai_CanMakeGroupByGroups(tiles, {});
    // The splits of the concealed tiles decide the enumerated and
    // combination models all at once; the presence counts one by one.
    CHandSplits splits;
    const bool split = byCounts && countable && groupable && splits.Read(melds, counts);
    auto countOf = [&](int id) {
        if (!byCounts)
            return MODEL_COUNT_UNPROVED;
        if (IsCombinationModel(id)) {
            const uint64_t doubted = eyesDoubted();
            return split && !doubted ? splits.CombinationCountOf(id) : presence().CombinationCountOf(id, doubted);
        }
        return split ? splits.EnumeratedCountOf(id) : presence().CountOf(id);
    };

    std::vector<int> list;
    if (!groupable) {
        for (int id : SPECIAL_SHAPE_MODELS) {
            if (!mayBeComplete(id))
                continue;
            const SModelMatchResult r = match(id);
            if (!present(r))
                continue;
            if (id != FAN_ZUHELONG)
                AddOnce(list, id);
            else if (IsItemInVector(list, static_cast<int>(FAN_QUANBUKAO)))
                list.push_back(id);
            else if (RemoveSomePai_CanMakeGroup(tiles, r.vMatched))
                AddOnce(list, id);
        }
    } else {
        for (int id : StandardShapeModels()) {
            // The enumerated models are sets and a pair of allowed kinds, the
            // combination models sets of their combinations and a rest that
            // groups: their counts answer without the trial tree.
            const EModelCount counted = countOf(id);
            if (counted == MODEL_COUNT_COMPLETE) {
                list.push_back(id);
                continue;
            }
            if (counted == MODEL_COUNT_ABSENT || (IsFixedModel(id) && !fixedKindsHeld(id)) || !mayBeComplete(id))
                continue;
            const SModelMatchResult r = match(id);
            if (r.vMatched.size() == 14) {
                list.push_back(id);
                continue;
            }
            if (!present(r))
                continue;
            std::vector<int> alive =
                CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup(tiles, melds, r.vCompleteGroup);
            if (id == FAN_XIAOSIFENGHUI || id == FAN_XIAOSANYUAN) {
                // The model's pair is matched but belongs to none of its sets.
                std::vector<int> pairTiles = r.vMatched;
                for (const std::vector<int>& group : r.vCompleteGroup)
                    RemoveVectorItem(pairTiles, group);
                RemoveVectorItem(alive, pairTiles);
            }
            if (RemoveSomePai_CanMakeGroup(alive, {}))
                AddOnce(list, id);
        }
    }

    // The seven-pairs matchers read counts; for a seat's tiles their
    // completeness is the counts' own.
    const bool counted = byCounts && countable;
    const bool sevenPairs = counted ? SevenPairsComplete(melds, counts) : present(match(FAN_QIDUI));
    if (sevenPairs) {
        AddOnce(list, FAN_QIDUI);
        if (counted ? ChainedPairsComplete(counts) : present(match(FAN_LIANQIDUI)))
            AddOnce(list, FAN_LIANQIDUI);
    }
    SettleSevenPairs(list);

    if (groupable && list.empty())
        list.push_back(FAN_WUFANHU);
    return list;
}

bool CPlayer::CannotBeComplete(const MjGroups& melds, const std::vector<int>& tiles) const
{
    return CannotBeComplete(melds, tiles, CountHand(tiles));
}

bool CPlayer::CannotBeComplete(const MjGroups& melds, const std::vector<int>& tiles, const SCountedHand& hand) const
{
    if (!hand.countable || hand.groupable)
        return false;
    const MjTileCounts& counts = hand.counts;
    if (melds.empty() && CountPairs(counts) >= 7)
        return false;
    const CModelPresence presence(melds, tiles);
    for (int id : SPECIAL_SHAPE_MODELS)
        if (presence.MayBeComplete(id, FixedMatcherOf(id)))
            return false;
    return true;
}

const CMjModelFixed* CPlayer::FixedMatcherOf(int modelId) const
{
    // Honours and knitted is matched by the layouts of its seven-honours form.
    const int fixedId = modelId == FAN_QUANBUKAO ? FAN_QIXINGBUKAO : modelId;
    return fixedId >= 0 && fixedId < FIXED_MODEL_NUM ? m_pMjManager->m_pModelFixed[fixedId] : nullptr;
}

std::vector<int> CPlayer::JudgeZimo()
{
    return JudgeModelComplete(m_vAiTable, m_vHandPai);
}

std::vector<int> CPlayer::JudgeRobHu(int tile)
{
    std::vector<int> tiles;
    tiles.reserve(m_vHandPai.size() + 1);
    tiles = m_vHandPai;
    tiles.push_back(tile);
    return JudgeModelComplete(m_vAiTable, std::move(tiles));
}
