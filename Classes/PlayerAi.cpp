// The seat's AI table: one match result per hand model, built at the deal and
// updated as tiles are drawn, discarded, claimed and exposed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

#include "Core.h"
#include "EnumModel.h"
#include "HandShape.h"
#include "MjAssert.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Player.h"
#include "VectorUtil.h"

namespace {


// The allowed items of every enumerated model, and of each suit's flush
// models, as the enumeration takes them.
const std::vector<int>& EnumRowItems(int row)
{
    // Built once on the first call and never changed, so the returned reference stays good for the
    // whole run. A -1 ends a row early, and the matcher gets just the items before it.
    static const auto rows = [] {
        std::array<std::vector<int>, MODEL_ENUM_TABLE_ROW_NUM> all;
        for (int r = 0; r < MODEL_ENUM_TABLE_ROW_NUM; ++r)
            for (int item : MODEL_ENUM_TABLE[r]) {
                if (item == -1)
                    break;
                all[r].push_back(item);
            }
        return all;
    }();
    return rows[row];
}

const std::vector<int>& FlushItems(int modelId, int suit)
{
    // Any id other than QINGYISE_MODEL_ID reads the second set, so callers must pass one of the
    // two flush ids.
    static const auto rows = [] {
        std::array<std::array<std::vector<int>, 3>, 2> all;
        for (int s = 0; s < 3; ++s) {
            all[0][s].assign(QINGYISE_MODEL_ENUM_TABLE[s].begin(), QINGYISE_MODEL_ENUM_TABLE[s].end());
            all[1][s].assign(HUNYISE_MODEL_ENUM_TABLE[s].begin(), HUNYISE_MODEL_ENUM_TABLE[s].end());
        }
        return all;
    }();
    return rows[modelId == QINGYISE_MODEL_ID ? 0 : 1][suit];
}

// Bit t set for every tile the items of a flush row can match: a suit's
// result holds no other concealed tile. A list of only chows (the all-chows
// form) also takes the pair of any suited pung.
uint64_t ItemTilesOf(const std::vector<int>& items)
{
    uint64_t tiles = 0;
    for (int item : items)
        for (int t : ENUM_MODEL_ITEM_TABLE[item])
            tiles |= uint64_t{1} << t;
    // The form is recognised by its first and last item alone, so the order of items within a row
    // matters. The loop below then adds the first tile of each pung item under code 30, which
    // leaves honours out.
    const bool allChows = !items.empty() && items.front() == FIRST_CHOW_ITEM && items.back() == LAST_CHOW_ITEM;
    if (allChows)
        for (int item = 0; item < FIRST_CHOW_ITEM; ++item)
            if (ENUM_MODEL_ITEM_TABLE[item][0] < 30)
                tiles |= uint64_t{1} << ENUM_MODEL_ITEM_TABLE[item][0];
    return tiles;
}

uint64_t FlushTiles(int modelId, int suit)
{
    // The bit sets are worked out once, because MatchFlushInto asks for all three suits at every
    // bounded match.
    static const auto rows = [] {
        std::array<std::array<uint64_t, 3>, 2> all{};
        for (int s = 0; s < 3; ++s) {
            all[0][s] = ItemTilesOf(FlushItems(QINGYISE_MODEL_ID, s));
            all[1][s] = ItemTilesOf(FlushItems(HUNYISE_MODEL_ID, s));
        }
        return all;
    }();
    return rows[modelId == QINGYISE_MODEL_ID ? 0 : 1][suit];
}

// The most tiles a match over the tile bits can hold: the concealed tiles
// among them and every meld's three.
int MatchedBound(uint64_t tiles, const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed)
{
    // The bound may be too high but must not be too low, or MatchFlushInto would pass over a suit
    // that could win. So every meld counts three, whatever its suit: two melds and seven fitting
    // concealed tiles give 6 + 7 = 13.
    int bound = 3 * static_cast<int>(melds.size());
    for (int t : concealed)
        if (t >= 0 && t < 64 && (tiles >> t & 1))
            ++bound;
    return bound;
}

// Codes 30 to 36 are the seven honours; one missing is enough for false.
bool HoldsAllHonours(const std::vector<int>& tiles)
{
    for (int honour = 30; honour <= 36; ++honour)
        if (!IsItemInVector(tiles, honour))
            return false;
    return true;
}

// A 14-tile match of the shared matcher completes model 6 always, model 5
// with all seven honours.
void CompleteKnittedMatch(int modelId, SModelMatchResult& r)
{
    if ((modelId == 5 || modelId == 6) && r.vMatched.size() == 14 && (modelId == 6 || HoldsAllHonours(r.vMatched))) {
        r.complete_radio = 1.0f;
        r.vAbsent.clear();
    }
}

// Models 5 and 6 share one fixed matcher and differ only in when a 14-tile
// match is complete: 6 always, 5 with all seven honours. So either follows
// from the other's result for the same inputs, except 5 from a 14-tile
// match of 6 without all honours (6 has cleared the absent tiles 5 keeps).
// out may be written over when the answer is false.
bool KnittedFromTwin(const CModelResultMemo& memo, int modelId, SModelMatchResult& out)
{
    // FindInto fills out with the twin's result, and the next test then reads it there. On a
    // refusal the caller has to match model 5 afresh and write over what was left in out.
    if ((modelId != 5 && modelId != 6) || !memo.FindInto(modelId == 5 ? 6 : 5, out))
        return false;
    if (modelId == 5 && out.vMatched.size() == 14 && !HoldsAllHonours(out.vMatched))
        return false;
    // Going from 5 to 6, a 14-tile match without all honours becomes complete at this point. The
    // id is set afterwards, as the remembered result still carries the twin's.
    CompleteKnittedMatch(modelId, out);
    out.model_id = modelId;
    return true;
}

// The 34 kinds in the order the seven-pairs planner looks at them.
const std::vector<int>& PairKinds() { return AllPlayPaiKinds(); }

// Entries of the candidate list dropped for too few matched tiles; -1 ends
// a model without a limit.
int CandidateFilterLimit(int modelId, int style)
{
    // The limit itself is still too few, since IsAiCandidate asks for more than it: model 37 needs
    // ten matched tiles, or nine for a seat of style 1.
    switch (modelId) {
    case 37: return style == 1 ? 8 : 9;
    case 15: return 5;
    case 38: return 13;
    case 40: return 12;
    case 2: return 9;
    case 5:
    case 6: return style == 1 ? 9 : 10;
    case 51: return 9;
    default: return -1;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers
// ---------------------------------------------------------------------------

std::vector<std::vector<int>> CPlayer::GetAiMelds() const
{
    std::vector<std::vector<int>> melds;
    GetAiMeldsInto(melds);
    return melds;
}

// Resizing and assigning reuse the room of the inner vectors between table updates. A chow is
// passed on in its stored order, with the claimed tile at its source seat's index, so it may not
// be ascending.
void CPlayer::GetAiMeldsInto(std::vector<std::vector<int>>& melds) const
{
    melds.resize(m_vDeadGroup.size());
    for (size_t i = 0; i < m_vDeadGroup.size(); ++i) {
        const std::vector<int>& tiles = m_vDeadGroup[i].m_vPai;
        melds[i].assign(tiles.begin(), tiles.begin() + std::min<size_t>(3, tiles.size()));
    }
}

bool CPlayer::AiTableOrderBefore(const SModelMatchResult& a, const SModelMatchResult& b) const
{
    // Each seat sorts by its own style, so a table sorted for one seat need not be in order for
    // another.
    return m_nStyle == 1 ? SModelMatchResult_Sort_byMatched(a, b) : SModelMatchResult_Sort_byMatchedAndTotal(a, b);
}

namespace {
// Sets the size of the stack arrays below; longer lists take the std::stable_sort branch in the
// callers.
const size_t MAX_SORTED_BY_INDEX = 64;  // above every table

// A stable insertion sort of n places by before(i, j) on the places (a table
// is mostly in order already); true when some place moved.
template <typename Before>
bool InsertionOrder(int n, std::array<int, MAX_SORTED_BY_INDEX>& order, Before before)
{
    bool moved = false;
    // Afterwards order[k] names the old place of the entry that belongs at k. With 5, 9 and 7
    // matched tiles and more going first, place 1 passes 0, then place 2 passes 0 but not 1,
    // giving 1, 2, 0. Equal entries never pass each other, because before is strict.
    for (int i = 0; i < n; ++i) {
        int j = i;
        for (; j > 0 && before(i, order[j - 1]); --j)
            order[j] = order[j - 1];
        order[j] = i;
        // If no entry moved, the order is the identity and callers can skip the rearranging.
        moved = moved || j != i;
    }
    return moved;
}

// The seat's ordering as two numbers per entry: its matched tiles (style 1)
// or their share of the model's tiles, then left_radio. Compared as
// AiTableOrderBefore compares them; false for a model without a tile total,
// which that ordering treats apart.
struct SOrderKey {
    float matched;
    float left;
    bool Before(const SOrderKey& b) const { return matched != b.matched ? matched > b.matched : left > b.left; }
};

bool OrderKeyOf(const SModelMatchResult& r, int style, SOrderKey& key)
{
    const float matched = static_cast<float>(r.vMatched.size());
    if (style == 1) {
        key = {matched, r.left_radio};
        return true;
    }
    const int id = r.model_id;
    if (id < 0 || id >= MODEL_TILE_TOTAL_NUM || MODEL_TILE_TOTAL[id] == 0)
        return false;
    // Under this ordering a short model can lead with fewer tiles: 6 matched out of a total of 9
    // is 0.67 and goes before 9 out of 14, which is 0.64.
    key = {matched / static_cast<float>(MODEL_TILE_TOTAL[id]), r.left_radio};
    return true;
}

// The places of n entries sorted by the seat's ordering, stable; true when
// some place moved.
template <typename EntryAt, typename Before>
bool OrderPlaces(int n, int style, EntryAt entryAt, Before before, std::array<int, MAX_SORTED_BY_INDEX>& order)
{
    std::array<SOrderKey, MAX_SORTED_BY_INDEX> keys;
    // A single entry without a key switches the whole sort to the full comparison. Using keys for
    // some pairs and the comparison for others could rank entries inconsistently.
    bool keyed = true;
    for (int i = 0; i < n && keyed; ++i)
        keyed = OrderKeyOf(entryAt(i), style, keys[i]);
    if (keyed)
        return InsertionOrder(n, order, [&](int i, int j) { return keys[i].Before(keys[j]); });
    return InsertionOrder(n, order, [&](int i, int j) { return before(entryAt(i), entryAt(j)); });
}
}  // namespace

void CPlayer::SortAiTable(std::vector<SModelMatchResult>& table) const
{
    const auto before = [this](const SModelMatchResult& a, const SModelMatchResult& b) {
        return AiTableOrderBefore(a, b);
    };
    if (table.size() > MAX_SORTED_BY_INDEX) {
        std::stable_sort(table.begin(), table.end(), before);
        return;
    }
    // The places sorted, then the entries moved along the permutation's cycles.
    std::array<int, MAX_SORTED_BY_INDEX> order;
    const int n = static_cast<int>(table.size());
    if (!OrderPlaces(n, m_nStyle, [&](int i) -> const SModelMatchResult& { return table[i]; }, before, order))
        return;
    std::array<bool, MAX_SORTED_BY_INDEX> placed{};
    for (int start = 0; start < n; ++start) {
        // Places already filled by an earlier cycle, and entries already at home, need no move.
        if (placed[start] || order[start] == start)
            continue;
        SModelMatchResult held = std::move(table[start]);
        int k = start;
        // Follows one cycle with a single entry held aside. For order 2, 0, 1 the first entry is
        // held, place 0 takes entry 2, place 2 takes entry 1, and place 1 gets the held one.
        // Moving instead of copying hands over the entries' vectors without allocating.
        for (; order[k] != start; k = order[k]) {
            table[k] = std::move(table[order[k]]);
            placed[k] = true;
        }
        table[k] = std::move(held);
        placed[k] = true;
    }
}

std::vector<int> CPlayer::GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::vector<int> alive,
                                                                      std::vector<std::vector<int>> fixedGroups,
                                                                      std::vector<std::vector<int>> completeGroups) const
{
    return CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup(std::move(alive), std::move(fixedGroups),
                                                                     std::move(completeGroups));
}

// ---------------------------------------------------------------------------
// Dispatcher
// ---------------------------------------------------------------------------

SModelMatchResult CPlayer::GetSomeModelMatchResult(CMjModelEnum*& enumerator,
                                                   const std::vector<std::vector<int>>& melds,
                                                   const std::vector<int>& concealed, int modelId,
                                                   std::vector<int> choices)
{
    SModelMatchResult r;
    // The memo is looked up by model id alone for the inputs in use, so a match narrowed by
    // choices must bypass it; otherwise it would be confused with the unrestricted result.
    if (!choices.empty() || !enumerator) {
        const CMjModelEnum::CUnseenSnapshot unseen(enumerator, m_nId);
        const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, enumerator);
        r = ComputeModelMatchResult(enumerator, melds, concealed, modelId, choices);
    } else {
        MatchModelInto(enumerator, melds, concealed, modelId, r);
    }
    return r;
}

void CPlayer::MatchModelInto(CMjModelEnum*& enumerator, const std::vector<std::vector<int>>& melds,
                             const std::vector<int>& concealed, int modelId, SModelMatchResult& out)
{
    // Both snapshots are named objects, so they stay open until the function returns and cover the
    // reading of the inputs as well as the match.
    const CMjModelEnum::CUnseenSnapshot unseen(enumerator, m_nId);
    const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, enumerator);
    // Without an enumerator there is no memo to use. The fixed and seven-pairs models can still be
    // matched this way, while the combination, enumerated and flush branches call through the
    // enumerator and need one.
    if (!enumerator) {
        out = ComputeModelMatchResult(enumerator, melds, concealed, modelId, {});
        return;
    }
    SModelInputs inputs;
    UseMatchInputs(enumerator, melds, concealed, inputs);
    MatchUsedInputsInto(enumerator, inputs, modelId, out);
}

void CPlayer::UseMatchInputs(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                             const std::vector<int>& concealed, SModelInputs& inputs) const
{
    inputs.seat = m_nId;
    inputs.style = m_nStyle;
    // Rebuild the tree before calling this, as FillAllModelMatchResult does, so that the
    // generation noted here belongs to the tree that is matched.
    inputs.tree = enumerator->TreeGeneration();
    // Pointers are kept, not copies: both vectors must outlive inputs and stay unchanged until the
    // last match made with them. The unseen counts below are read into inputs itself.
    inputs.melds = &melds;
    inputs.concealed = &concealed;
    enumerator->UnseenCounts(m_nId, inputs.left);
    enumerator->m_resultMemo.Use(inputs);
}

void CPlayer::MatchUsedInputsInto(CMjModelEnum* enumerator, const SModelInputs& inputs, int modelId,
                                  SModelMatchResult& out)
{
    // Three sources are tried, cheapest first: the remembered result, the twin's result for models
    // 5 and 6, then a real match. The last two are stored under the model's own id, so the next
    // request with the same inputs ends at the first test.
    CModelResultMemo& memo = enumerator->m_resultMemo;
    if (memo.FindInto(modelId, out))
        return;
    if (!KnittedFromTwin(memo, modelId, out))
        MatchWithUnseenInto(enumerator, *inputs.melds, *inputs.concealed, modelId, {}, &inputs.left, out);
    memo.Store(modelId, out);
}

// Looks up and stores nothing in the memo itself; repeated calls do the match again.
SModelMatchResult CPlayer::ComputeModelMatchResult(CMjModelEnum* enumerator,
                                                   const std::vector<std::vector<int>>& melds,
                                                   const std::vector<int>& concealed, int modelId,
                                                   const std::vector<int>& choices)
{
    SModelMatchResult r;
    ComputeModelMatchResultInto(enumerator, melds, concealed, modelId, choices, r);
    return r;
}

void CPlayer::ComputeModelMatchResultInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                                          const std::vector<int>& concealed, int modelId,
                                          const std::vector<int>& choices, SModelMatchResult& r)
{
    // Only the fixed matcher reads the unseen counts.
    std::array<int, 40> unseen;
    const bool readsUnseen = enumerator && IsFixedModel(modelId);
    if (readsUnseen)
        enumerator->UnseenCounts(m_nId, unseen);
    // A null pointer tells the matcher that no counts were read; MatchUsedInputsInto passes the
    // counts it already has instead.
    MatchWithUnseenInto(enumerator, melds, concealed, modelId, choices, readsUnseen ? &unseen : nullptr, r);
}

void CPlayer::MatchWithUnseenInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                                  const std::vector<int>& concealed, int modelId, const std::vector<int>& choices,
                                  const std::array<int, 40>* unseen, SModelMatchResult& r)
{
    if (IsFixedModel(modelId)) {
        // Honours and knitted is matched by the layouts of its seven-honours form.
        const CMjModelFixed* fixed = m_pMjManager->m_pModelFixed[modelId == 6 ? 5 : modelId];
        fixed->CombMjPaiInto(m_nId, melds, concealed, choices, unseen, r);
        CompleteKnittedMatch(modelId, r);
    } else if (IsCombinationModel(modelId)) {
        const int t = modelId - COMB_MODEL_FIRST_ID;
        const int* table = MODEL_TABLE_TABLE[t];
        const int length = MODEL_TABLE_GROUP_NUM[t];
        // A choice outside the table leaves nothing to match.
        const int onlyChoice = choices.empty() ? -1 : choices.front();
        if (choices.empty() || (onlyChoice >= 0 && onlyChoice < MODEL_TABLE_COMB_NUM[t]))
            enumerator->CombFixedMjPaiInto(m_nId, table, MODEL_TABLE_COMB_NUM[t], length, onlyChoice, melds,
                                           concealed, m_pJudgeEnum, r);
        else
            ClearMatchResult(r);
    } else if (IsEnumeratedModel(modelId)) {
        enumerator->CombEnumMjPaiInto(m_nId, EnumRowItems(modelId - ENUM_MODEL_FIRST_ID), melds, concealed, r);
    } else if (modelId == QINGYISE_MODEL_ID || modelId == HUNYISE_MODEL_ID) {
        MatchFlushInto(enumerator, melds, concealed, modelId, r);
    } else if (modelId == SEVEN_PAIR_MODEL_ID) {
        CalSevenPairInto(melds, concealed, r);
    } else if (modelId == SEQUENCE_SEVEN_PAIR_MODEL_ID) {
        CalSequenceSevenPairInto(melds, concealed, r);
    } else {
        ClearMatchResult(r);
    }
    // The id is set last and for a cleared result too. A human's table keeps empty entries, and
    // later updates find out from this id which model to match again.
    r.model_id = modelId;
}

void CPlayer::MatchFlushInto(CMjModelEnum* enumerator, const std::vector<std::vector<int>>& melds,
                             const std::vector<int>& concealed, int modelId, SModelMatchResult& r)
{
    // The results trade places, keeping their vectors' room.
    ClearMatchResult(r);
    // The scratch result is a member shared by all flush matches of the seat, so r must never
    // refer to it.
    SModelMatchResult& rs = m_flushScratch;
    if (!m_bBoundFlushSuits) {
        for (int s = 0; s < 3; ++s) {
            enumerator->CombEnumMjPaiInto(m_nId, FlushItems(modelId, s), melds, concealed, rs);
            rs.model_id = modelId;
            // An equal later suit does not replace an earlier one, because the ordering is strict.
            // A suit that matches nothing leaves the cleared r in place.
            if (AiTableOrderBefore(rs, r))
                std::swap(r, rs);
        }
        return;
    }
    // The ordering puts fewer matched tiles after more for one model, so a
    // suit bound below the best's count cannot win. The suits go most tiles
    // first so that the best comes early; of equal results the lower suit
    // wins, as in the plain walk.
    std::array<int, 3> bound;
    for (int s = 0; s < 3; ++s)
        bound[s] = MatchedBound(FlushTiles(modelId, s), melds, concealed);
    std::array<int, 3> order = {0, 1, 2};
    // Sorts the three suits by bound, the lower suit first on equal bounds: bounds 5, 9, 9 give
    // the order 1, 2, 0.
    for (int i = 1; i < 3; ++i)
        for (int j = i; j > 0 && bound[order[j]] > bound[order[j - 1]]; --j)
            std::swap(order[j], order[j - 1]);
    int bestSuit = -1;
    for (int s : order) {
        // A suit whose bound equals the best count is still matched, since left_radio can decide
        // between equal counts. With nine tiles matched so far, a bound of 8 is skipped and a
        // bound of 9 is not.
        if (bound[s] < static_cast<int>(r.vMatched.size()))
            continue;
        enumerator->CombEnumMjPaiInto(m_nId, FlushItems(modelId, s), melds, concealed, rs);
        rs.model_id = modelId;
        // Suits are not visited in number order, so a tie needs its own rule: if suit 1 leads and
        // suit 0 later turns out equal, suit 0 takes over. The test on bestSuit keeps an empty
        // match from replacing the cleared start.
        const bool wins =
            AiTableOrderBefore(rs, r) || (bestSuit >= 0 && s < bestSuit && !AiTableOrderBefore(r, rs));
        if (wins) {
            std::swap(r, rs);
            bestSuit = s;
        }
    }
}

// ---------------------------------------------------------------------------
// Seven pairs
// ---------------------------------------------------------------------------

SModelMatchResult CPlayer::CalSevenPairByLists(const std::vector<std::vector<int>>& melds,
                                               const std::vector<int>& concealed)
{
    SModelMatchResult result;
    if (!melds.empty())
        return result;

    std::vector<int> leftovers = concealed;
    std::sort(leftovers.begin(), leftovers.end());
    int pairs = 0;
    // The cursor stays put after a pair is removed, so four of a kind count as two pairs and three
    // of a kind as one pair and a leftover.
    for (size_t cursor = 0; cursor + 1 < leftovers.size();) {
        if (leftovers[cursor] == leftovers[cursor + 1]) {
            result.vMatched.push_back(leftovers[cursor]);
            result.vMatched.push_back(leftovers[cursor + 1]);
            ++pairs;
            leftovers.erase(leftovers.begin() + cursor, leftovers.begin() + cursor + 2);
        } else {
            ++cursor;
        }
    }
    // The ratio depends on the pairs really held, before any planned ones are added; the minimum
    // keeps the index within the eight steps from 0 to 7.
    result.complete_radio = SEVEN_PAIR_RADIO[std::min(pairs, 7)];

    MjTileCounts left;
    m_pJudgeEnum->UnseenCounts(m_nId, left);
    // A failed plan has already written into result, so a fresh one is returned instead.
    if (!PlanMissingPairs(pairs, leftovers.data(), static_cast<int>(leftovers.size()), left, result))
        return SModelMatchResult();
    return result;
}

bool CPlayer::PlanMissingPairs(int pairs, int* leftovers, int leftoverNum, const MjTileCounts& left,
                               SModelMatchResult& result) const
{
    // Copies promised to one pair are subtracted before the next is chosen, so no unseen tile is
    // planned twice.
    MjTileCounts planned{};
    int leftSum = 0;
    // A code outside the counts (a flower among the tiles) has no copy to come.
    auto freeOf = [&](int t) { return t >= 0 && t < static_cast<int>(left.size()) ? left[t] - planned[t] : 0; };
    // Pair up single tiles whose partner can still come.
    while (pairs < 7) {
        // Picks the leftover with the most unseen partners. Starting from zero rules out tiles
        // with none, and on equal terms the earliest, which is the lowest tile, wins.
        int best = -1;
        int bestFree = 0;
        for (int i = 0; i < leftoverNum; ++i) {
            const int free = freeOf(leftovers[i]);
            if (free > bestFree) {
                best = i;
                bestFree = free;
            }
        }
        if (best < 0)
            break;
        const int tile = leftovers[best];
        // The held tile counts as matched and its partner as absent, so each such pair adds one
        // tile to each list.
        result.vMatched.push_back(tile);
        result.vAbsent.push_back(tile);
        leftSum += bestFree;
        ++planned[tile];
        ++pairs;
        // Closes the gap in the caller's own array, which is therefore used up by the planning.
        // The order is kept, so ties go on favouring the lowest tile.
        std::copy(leftovers + best + 1, leftovers + leftoverNum, leftovers + best);
        --leftoverNum;
    }
    // Whole pairs still unseen, the kind with most free copies first.
    while (pairs < 7) {
        int best = 0;
        // Starting from one demands at least two free copies, as both tiles of the pair have yet
        // to come.
        int bestFree = 1;
        for (int tile : PairKinds()) {
            const int free = freeOf(tile);
            if (free > bestFree) {
                best = tile;
                bestFree = free;
            }
        }
        // No kind has code 0, so it can stand for nothing found. The hand then cannot reach seven
        // pairs, and the caller must drop the partly filled result.
        if (best == 0)
            return false;
        result.vAbsent.push_back(best);
        result.vAbsent.push_back(best);
        leftSum += bestFree;
        planned[best] += 2;
        ++pairs;
    }
    result.absent_num = static_cast<int>(result.vAbsent.size());
    // One missing partner with three unseen copies gives 3 / 4 = 0.75. A whole missing pair adds
    // its free copies once but two absent tiles, so four unseen copies give 4 / 8 = 0.5. With
    // nothing absent the ratio is 1, which also avoids a division by zero.
    result.left_radio = result.vAbsent.empty()
                            ? 1.0f
                            : static_cast<float>(leftSum) / static_cast<float>(4 * result.vAbsent.size());
    return true;
}

SModelMatchResult CPlayer::CalSequenceSevenPairByLists(const std::vector<std::vector<int>>& melds,
                                                       const std::vector<int>& concealed)
{
    if (!melds.empty())
        return SModelMatchResult();

    std::vector<int> sorted = concealed;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> suitTiles[3];
    for (int tile : sorted)
        if (IsSuitPai(tile))
            suitTiles[PaiSuit(tile)].push_back(tile);

    std::vector<SModelMatchResult> candidates;
    for (const auto& run : SEQUENCE_SEVEN_PAIR_TABLE) {
        std::vector<int> want;
        for (int tile : run) {
            want.push_back(tile);
            want.push_back(tile);
        }
        std::vector<int> absent = want;
        // Only tiles of the run's own suit can fill it. Holding 1, 1 and 2 for the run 1 to 7
        // leaves one 2 and the pairs of 3 to 7 absent, eleven tiles.
        RemoveVectorItem(absent, suitTiles[PaiSuit(run[0])]);

        std::map<int, int> absentCount;
        for (int tile : absent)
            ++absentCount[tile];
        bool possible = true;
        int leftSum = 0;
        // Every kind needs enough unseen copies for all it lacks; a single kind that falls short
        // rules out the whole run.
        for (const auto& kind : absentCount) {
            const int left = m_pJudgeEnum->UnseenOf(m_nId, kind.first);
            possible = possible && left >= kind.second;
            leftSum += left;
        }
        if (!possible)
            continue;

        SModelMatchResult candidate;
        candidate.model_id = SEQUENCE_SEVEN_PAIR_MODEL_ID;
        candidate.vMatched = want;
        RemoveVectorItem(candidate.vMatched, absent);
        candidate.vAbsent = absent;
        // Seven less the kinds still lacking a tile is the number of pairs already held.
        candidate.complete_radio = SEQUENCE_SEVEN_PAIR_RADIO[7 - static_cast<int>(absentCount.size())];
        candidate.absent_num = static_cast<int>(absent.size());
        candidate.left_radio =
            absent.empty() ? 1.0f : static_cast<float>(leftSum) / static_cast<float>(4 * absent.size());
        candidates.push_back(std::move(candidate));
    }
    if (candidates.empty())
        return SModelMatchResult();
    // The sort is stable, so among equal runs the first in the table is returned.
    SortAiTable(candidates);
    return candidates.front();
}

// The two seven-pairs models from tile counts: the same steps as the list
// forms above, which stay the reference.

SModelMatchResult CPlayer::CalSevenPair(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed)
{
    SModelMatchResult result;
    CalSevenPairInto(melds, concealed, result);
    return result;
}

SModelMatchResult CPlayer::CalSequenceSevenPair(const std::vector<std::vector<int>>& melds,
                                                const std::vector<int>& concealed)
{
    SModelMatchResult result;
    CalSequenceSevenPairInto(melds, concealed, result);
    return result;
}

void CPlayer::CalSevenPairInto(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                               SModelMatchResult& result)
{
    // Both forms give the default result for any meld.
    ClearMatchResult(result);
    if (!melds.empty())
        return;
    MjTileCounts counts;
    // Counting fails for tiles that the counts cannot hold; the list form then answers for the
    // whole hand.
    if (!CountHandTiles(concealed, {}, counts)) {
        result = CalSevenPairByLists(melds, concealed);
        return;
    }

    // Pairs in ascending order; a kind with an odd count leaves one tile over.
    int pairs = 0;
    int leftovers[MJPAI_KIND_NUM];
    int leftoverNum = 0;
    // The ascending walk leaves the leftovers sorted without a sort, as PlanMissingPairs expects
    // for its ties. A kind gives at most one leftover, so one slot per kind is enough.
    for (int tile : AllPlayPaiKinds()) {
        for (int k = 0; k < counts[tile] / 2; ++k) {
            result.vMatched.push_back(tile);
            result.vMatched.push_back(tile);
            ++pairs;
        }
        if (counts[tile] % 2)
            leftovers[leftoverNum++] = tile;
    }
    result.complete_radio = SEVEN_PAIR_RADIO[std::min(pairs, 7)];

    MjTileCounts left;
    m_pJudgeEnum->UnseenCounts(m_nId, left);
    if (!PlanMissingPairs(pairs, leftovers, leftoverNum, left, result))
        ClearMatchResult(result);
}

void CPlayer::CalSequenceSevenPairInto(const std::vector<std::vector<int>>& melds,
                                       const std::vector<int>& concealed, SModelMatchResult& result)
{
    ClearMatchResult(result);
    if (!melds.empty())
        return;
    MjTileCounts counts;
    if (!CountHandTiles(concealed, {}, counts)) {
        result = CalSequenceSevenPairByLists(melds, concealed);
        return;
    }

    // Each run's matched and absent copies of its tiles, both at most two;
    // the seat's ordering keeps the first run of most matched tiles, then
    // of the highest ratio of unseen absent tiles.
    MjTileCounts unseen;
    m_pJudgeEnum->UnseenCounts(m_nId, unseen);
    int best = -1;
    int bestMatched = -1;
    float bestRadio = 0;
    for (int r = 0; r < SEQUENCE_SEVEN_PAIR_RUN_NUM; ++r) {
        int matched = 0;
        int absent = 0;
        int leftSum = 0;
        bool possible = true;
        for (int tile : SEQUENCE_SEVEN_PAIR_TABLE[r]) {
            // A third or fourth copy is no use to a run of pairs, so at most two count.
            const int have = std::min(2, counts[tile]);
            matched += have;
            if (have < 2) {
                const int left = unseen[tile];
                possible = possible && left >= 2 - have;
                leftSum += left;
                absent += 2 - have;
            }
        }
        if (!possible)
            continue;
        const float radio = absent == 0 ? 1.0f : static_cast<float>(leftSum) / static_cast<float>(4 * absent);
        // This repeats the seat's ordering without building results: all runs belong to one model,
        // so both styles come down to the matched count and then the ratio. The strict comparisons
        // keep the earlier run on equal terms.
        if (best < 0 || matched > bestMatched || (matched == bestMatched && radio > bestRadio)) {
            best = r;
            bestMatched = matched;
            bestRadio = radio;
        }
    }
    // When no run can be completed any more, the result stays cleared.
    if (best < 0)
        return;

    result.model_id = SEQUENCE_SEVEN_PAIR_MODEL_ID;
    int absentKinds = 0;
    // The tile lists are built for the winning run alone, which spares the vector work for the
    // rest.
    for (int tile : SEQUENCE_SEVEN_PAIR_TABLE[best]) {
        const int have = std::min(2, counts[tile]);
        result.vMatched.insert(result.vMatched.end(), have, tile);
        result.vAbsent.insert(result.vAbsent.end(), 2 - have, tile);
        absentKinds += have < 2 ? 1 : 0;
    }
    result.complete_radio = SEQUENCE_SEVEN_PAIR_RADIO[7 - absentKinds];
    result.absent_num = static_cast<int>(result.vAbsent.size());
    result.left_radio = bestRadio;
}

// ---------------------------------------------------------------------------
// Building and updating the table
// ---------------------------------------------------------------------------

std::vector<SModelMatchResult> CPlayer::GetAllModelMatchResult(const std::vector<std::vector<int>>& melds,
                                                               const std::vector<int>& concealed)
{
    std::vector<SModelMatchResult> table;
    FillAllModelMatchResult(melds, concealed, table);
    return table;
}

void CPlayer::FillAllModelMatchResult(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                                      std::vector<SModelMatchResult>& table)
{
    const CMjModelEnum::CUnseenSnapshot unseen(m_pHandEnum, m_nId);
    const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, m_pHandEnum);
    // The tree is rebuilt before the inputs are read, because they record its generation.
    RefreshHandPaiEnum();
    SModelInputs inputs;
    UseMatchInputs(m_pHandEnum, melds, concealed, inputs);
    table.reserve(MODEL_NUM);
    size_t kept = 0;
    auto add = [&](int id) {
        // Each model is matched straight into the next slot. If a computer seat gets an empty
        // match, kept does not advance and the next model writes over the same slot; a seat of
        // type 0 keeps every model, matched or not.
        if (kept == table.size())
            table.emplace_back();
        SModelMatchResult& entry = table[kept];
        MatchUsedInputsInto(m_pHandEnum, inputs, id, entry);
        if (!entry.vMatched.empty() || m_nType == 0)
            ++kept;
    };
    for (int id = 0; id <= SEVEN_PAIR_MODEL_ID; ++id)
        add(id);
    add(QINGYISE_MODEL_ID);
    add(HUNYISE_MODEL_ID);
    // Cuts off the last unused slot and any entries remaining from an earlier, longer table.
    table.resize(kept);
}

void CPlayer::InitAiTable()
{
    GetAiMeldsInto(m_vTableMelds);
    FillAllModelMatchResult(m_vTableMelds, m_vHandPai, m_vAiTable);
}

// Must follow a change of m_vHandPai before the hand is matched again, or the enumerator would
// answer for the old tiles. Draws other than flowers, discards and melds each call it right after
// changing the hand.
void CPlayer::RefreshHandPaiEnum()
{
    // The tree is of the concealed tiles alone: the enumerator reads no melds.
    m_pHandEnum->GetAllEnumNode(m_nId, {}, m_vHandPai);
}

// Brings the promising entries up to date after a draw or a meld. Entries below their limit keep
// their earlier match, and none is removed, not even one whose new match is empty.
void CPlayer::RefreshAiTable_WhenHandInOrDeadGroup()
{
    const CMjModelEnum::CUnseenSnapshot unseen(m_pHandEnum, m_nId);
    const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, m_pHandEnum);
    SortAiTable(m_vAiTable);
    // The entries adjustAITable_ForNpcDropOrCpg keeps as candidates are
    // matched again, each on its own: the list's order does not matter here,
    // and the table is not copied to find them.
    GetAiMeldsInto(m_vTableMelds);
    SModelInputs inputs;
    UseMatchInputs(m_pHandEnum, m_vTableMelds, m_vHandPai, inputs);
    // The filter looks at the old match of an entry, before it is written over. The new results
    // can leave the table out of order, which OrderAiCandidates allows for by sorting its own
    // list.
    for (SModelMatchResult& entry : m_vAiTable)
        if (IsAiCandidate(entry))
            MatchUsedInputsInto(m_pHandEnum, inputs, entry.model_id, entry);
}

namespace {
// The notified tiles as bits by code; codes beyond the bits are listed apart
// (none in play), so that an entry is looked over once for all of them.
struct SNotifiedTiles {
    static const int BITS = 64;
    uint64_t bits = 0;
    const std::vector<int>* all;
    bool others = false;
    // Keeps a pointer to the caller's vector, which must live as long as this object; a list
    // written in the call itself does, as it lasts until the call returns.
    explicit SNotifiedTiles(const std::vector<int>& tiles) : all(&tiles)
    {
        for (int tile : tiles) {
            if (tile >= 0 && tile < BITS)
                bits |= uint64_t{1} << tile;
            else
                others = true;
        }
    }
    bool AnyIn(const std::vector<int>& v) const
    {
        for (int x : v)
            if (static_cast<unsigned>(x) < static_cast<unsigned>(BITS) ? (bits >> x & 1) : others && IsItemInVector(*all, x))
                return true;
        return false;
    }
};
}  // namespace

void CPlayer::ChangeAiTable_NotMineTileExposed_or_HandinOneTile(const std::vector<int>& tiles)
{
    const CMjModelEnum::CUnseenSnapshot unseen(m_pHandEnum, m_nId);
    const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, m_pHandEnum);
    GetAiMeldsInto(m_vTableMelds);
    SModelInputs inputs;
    UseMatchInputs(m_pHandEnum, m_vTableMelds, m_vHandPai, inputs);
    const SNotifiedTiles notified(tiles);
    for (size_t i = 0; i < m_vAiTable.size();) {
        SModelMatchResult& entry = m_vAiTable[i];
        // Other models change only where a notified tile is one they still lack. Seven pairs are
        // matched every time, since their missing pairs are planned over the unseen counts of all
        // kinds.
        if (!notified.AnyIn(entry.vAbsent) && !IsSevenPairsModel(entry.model_id)) {
            ++i;
            continue;
        }
        MatchUsedInputsInto(m_pHandEnum, inputs, entry.model_id, entry);
        // After erasing, i already points at the next entry and must not advance. A seat of type 0
        // keeps the empty entry.
        if (entry.vMatched.empty() && m_nType != 0) {
            m_vAiTable.erase(m_vAiTable.begin() + i);
            continue;
        }
        ++i;
    }
}

void CPlayer::ChangeAiTable_MineTileExposed_or_NotExposedButFixed(const std::vector<int>& tiles)
{
    const CMjModelEnum::CUnseenSnapshot unseen(m_pHandEnum, m_nId);
    const CMjModelEnum::CUnseenSnapshot unseenOfJudge(m_pJudgeEnum, m_nId, m_pHandEnum);
    GetAiMeldsInto(m_vTableMelds);
    SModelInputs inputs;
    UseMatchInputs(m_pHandEnum, m_vTableMelds, m_vHandPai, inputs);
    const SNotifiedTiles notified(tiles);
    for (size_t i = 0; i < m_vAiTable.size();) {
        SModelMatchResult& entry = m_vAiTable[i];
        // Tiles leaving the hand affect a model that had matched them or held them as spare, so
        // absent tiles are not looked at here.
        if (!notified.AnyIn(entry.vMatched) && !notified.AnyIn(entry.vSpare) && !IsSevenPairsModel(entry.model_id)) {
            ++i;
            continue;
        }
        // An empty match leaves the human's entry as it was.
        SModelMatchResult& r = m_matchScratch;
        MatchUsedInputsInto(m_pHandEnum, inputs, entry.model_id, r);
        if (!r.vMatched.empty()) {
            // Swapping leaves the old entry's vectors in the scratch result, where the next match
            // reuses their room.
            std::swap(entry, r);
        } else if (m_nType != 0) {
            m_vAiTable.erase(m_vAiTable.begin() + i);
            continue;
        }
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Candidate list
// ---------------------------------------------------------------------------

bool CPlayer::IsAiCandidate(const SModelMatchResult& entry) const
{
    // Models without a limit are candidates with any count, even an empty match.
    const int limit = CandidateFilterLimit(entry.model_id, m_nStyle);
    return limit < 0 || static_cast<int>(entry.vMatched.size()) > limit;
}

std::vector<SModelMatchResult> CPlayer::adjustAITable_ForNpcDropOrCpg(const std::vector<SModelMatchResult>& aiTable)
{
    // Only the candidates are copied: most entries of a table are not.
    std::vector<const SModelMatchResult*> order;
    // The ordering works on pointers, so aiTable must not change until the copies below are made.
    OrderAiCandidates(aiTable, order);
    std::vector<SModelMatchResult> table;
    table.reserve(order.size());
    for (const SModelMatchResult* r : order)
        table.push_back(*r);
    return table;
}

// The returned pointer leads into aiTable itself and holds only until that table is changed or
// sorted. The member list is reused by each call, so its contents do not survive the next one.
const SModelMatchResult* CPlayer::LeadingAiCandidate(const std::vector<SModelMatchResult>& aiTable)
{
    OrderAiCandidates(aiTable, m_vCandidateOrder);
    return m_vCandidateOrder.empty() ? nullptr : m_vCandidateOrder.front();
}

void CPlayer::OrderAiCandidates(const std::vector<SModelMatchResult>& aiTable,
                                std::vector<const SModelMatchResult*>& order) const
{
    order.clear();
    for (const SModelMatchResult& r : aiTable)
        if (IsAiCandidate(r))
            order.push_back(&r);
    const auto before = [this](const SModelMatchResult* a, const SModelMatchResult* b) {
        return AiTableOrderBefore(*a, *b);
    };
    if (order.size() > MAX_SORTED_BY_INDEX) {
        std::stable_sort(order.begin(), order.end(), before);
    } else {
        std::array<int, MAX_SORTED_BY_INDEX> places;
        const int n = static_cast<int>(order.size());
        const auto entryAt = [&](int i) -> const SModelMatchResult& { return *order[i]; };
        const auto entryBefore = [this](const SModelMatchResult& a, const SModelMatchResult& b) {
            return AiTableOrderBefore(a, b);
        };
        // Pointers are cheap to copy, so they are gathered through a second array instead of moved
        // along cycles. The second array is needed because writing into order directly would
        // overwrite pointers still to be read.
        if (OrderPlaces(n, m_nStyle, entryAt, entryBefore, places)) {
            std::array<const SModelMatchResult*, MAX_SORTED_BY_INDEX> sorted;
            for (int k = 0; k < n; ++k)
                sorted[k] = order[places[k]];
            std::copy(sorted.begin(), sorted.begin() + n, order.begin());
        }
    }

    if (order.size() > 1) {
        // A row names a leading model and, after it, the models preferred to it. The earliest
        // column found in second or third place wins, and models further back are not considered.
        for (const auto& row : MODEL_PROMOTION_TABLE) {
            if (order.front()->model_id != row[0])
                continue;
            for (int col = 1; col < MODEL_PROMOTION_COLUMN_NUM; ++col) {
                const int preferred = row[col];
                // A 0 marks an empty cell, so model 0 can never be promoted.
                if (preferred == 0)
                    continue;
                size_t from = 0;
                if (order[1]->model_id == preferred)
                    from = 1;
                else if (order.size() > 2 && order[2]->model_id == preferred)
                    from = 2;
                if (from == 0)
                    continue;
                // Moves the preferred entry to the front and shifts the others back by one: A, B,
                // C with from 2 becomes C, A, B.
                std::rotate(order.begin(), order.begin() + from, order.begin() + from + 1);
                // Ends this row only. Later rows are compared with the new front, so a promoted
                // entry can itself be overtaken through a row further down, which makes the order
                // of the rows matter.
                break;
            }
        }
    }
}
