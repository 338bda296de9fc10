/*
 * Keeps one flattened match result per model id, all belonging to a single set of inputs. Use must
 * come first: it compares the inputs with the stored copies and, on a difference, drops every
 * result. Store then packs a result's lists end to end into one tile array, and FindInto cuts them
 * apart again by the stored sizes. Both do nothing until Use has made the memo valid.
 */
#include "ModelResultMemo.h"

#include <algorithm>

bool CModelResultMemo::SameInputs(const SModelInputs& inputs) const
{
    // The lists are compared by content, after the cheap scalar tests; concealed tiles in another
    // order count as different inputs.
    return m_bValid && inputs.seat == m_nSeat && inputs.style == m_nStyle && inputs.tree == m_nTree &&
           inputs.left == m_left && *inputs.concealed == m_vConcealed && *inputs.melds == m_vMelds;
}

void CModelResultMemo::Use(const SModelInputs& inputs)
{
    if (SameInputs(inputs))
        return;
    // Only the flags are reset; the flat results keep their vectors, whose capacity later Stores
    // reuse.
    m_known.fill(false);
    m_bValid = true;
    m_nSeat = inputs.seat;
    m_nStyle = inputs.style;
    m_nTree = inputs.tree;
    // Copied, since the inputs only point at the caller's lists, which may change before the next
    // comparison.
    m_vMelds = *inputs.melds;
    m_vConcealed = *inputs.concealed;
    m_left = inputs.left;
}

bool CModelResultMemo::FindInto(int modelId, SModelMatchResult& out) const
{
    if (!m_bValid || modelId < 0 || modelId >= MODEL_ID_LIMIT || !m_known[modelId])
        return false;
    const SFlatResult& flat = m_results[modelId];
    out.model_id = flat.modelId;
    out.complete_radio = flat.completeRadio;
    out.absent_num = flat.absentNum;
    out.left_radio = flat.leftRadio;
    out.choice_index = flat.choiceIndex;
    // The order must mirror Store: with 9 matched, 5 absent and 0 spare tiles, the absent ones
    // start at offset 9 and the groups at 14.
    const int* at = flat.tiles.data();
    out.vMatched.assign(at, at + flat.matched);
    at += flat.matched;
    out.vAbsent.assign(at, at + flat.absent);
    at += flat.absent;
    out.vSpare.assign(at, at + flat.spare);
    at += flat.spare;
    out.vCompleteGroup.resize(flat.groupSizes.size());
    for (size_t g = 0; g < flat.groupSizes.size(); ++g) {
        out.vCompleteGroup[g].assign(at, at + flat.groupSizes[g]);
        at += flat.groupSizes[g];
    }
    return true;
}

void CModelResultMemo::Store(int modelId, const SModelMatchResult& result)
{
    if (!m_bValid || modelId < 0 || modelId >= MODEL_ID_LIMIT)
        return;
    // Lists longer than a flat size can tell are not remembered.
    m_known[modelId] = false;
    const size_t longest = std::max({result.vMatched.size(), result.vAbsent.size(), result.vSpare.size(),
                                     result.vCompleteGroup.size()});
    // A size of 256 would wrap to 0 in uint8_t. The flag is already down, so an older result is
    // not returned instead.
    if (longest > UINT8_MAX)
        return;
    for (const std::vector<int>& group : result.vCompleteGroup)
        if (group.size() > UINT8_MAX)
            return;
    SFlatResult& flat = m_results[modelId];
    flat.modelId = result.model_id;
    flat.completeRadio = result.complete_radio;
    flat.absentNum = result.absent_num;
    flat.leftRadio = result.left_radio;
    flat.choiceIndex = result.choice_index;
    flat.matched = static_cast<uint8_t>(result.vMatched.size());
    flat.absent = static_cast<uint8_t>(result.vAbsent.size());
    flat.spare = static_cast<uint8_t>(result.vSpare.size());
    size_t total = result.vMatched.size() + result.vAbsent.size() + result.vSpare.size();
    flat.groupSizes.resize(result.vCompleteGroup.size());
    for (size_t g = 0; g < result.vCompleteGroup.size(); ++g) {
        flat.groupSizes[g] = static_cast<uint8_t>(result.vCompleteGroup[g].size());
        total += result.vCompleteGroup[g].size();
    }
    flat.tiles.resize(total);
    // Taken after the resize, which may move the storage.
    int* at = flat.tiles.data();
    at = std::copy(result.vMatched.begin(), result.vMatched.end(), at);
    at = std::copy(result.vAbsent.begin(), result.vAbsent.end(), at);
    at = std::copy(result.vSpare.begin(), result.vSpare.end(), at);
    for (const std::vector<int>& group : result.vCompleteGroup)
        at = std::copy(group.begin(), group.end(), at);
    m_known[modelId] = true;
}

void CModelResultMemo::Clear()
{
    m_bValid = false;
    m_known.fill(false);
}
