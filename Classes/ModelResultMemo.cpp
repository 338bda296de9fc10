#include "ModelResultMemo.h"

bool CModelResultMemo::SameInputs(const SModelInputs& inputs) const
{
    return m_bValid && inputs.seat == m_nSeat && inputs.style == m_nStyle && inputs.tree == m_nTree &&
           inputs.left == m_left && *inputs.concealed == m_vConcealed && *inputs.melds == m_vMelds;
}

const SModelMatchResult* CModelResultMemo::Find(const SModelInputs& inputs, int modelId) const
{
    if (modelId < 0 || modelId >= MODEL_ID_LIMIT || !m_known[modelId] || !SameInputs(inputs))
        return nullptr;
    return &m_results[modelId];
}

void CModelResultMemo::Store(const SModelInputs& inputs, int modelId, const SModelMatchResult& result)
{
    if (modelId < 0 || modelId >= MODEL_ID_LIMIT)
        return;
    if (!SameInputs(inputs)) {
        m_known.fill(false);
        m_bValid = true;
        m_nSeat = inputs.seat;
        m_nStyle = inputs.style;
        m_nTree = inputs.tree;
        m_vMelds = *inputs.melds;
        m_vConcealed = *inputs.concealed;
        m_left = inputs.left;
    }
    m_known[modelId] = true;
    m_results[modelId] = result;
}

void CModelResultMemo::Clear()
{
    m_bValid = false;
    m_known.fill(false);
}
