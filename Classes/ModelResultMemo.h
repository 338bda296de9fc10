#pragma once
// The whole-model match results of one set of inputs. A seat's refresh after
// a draw and the notification right after it ask for the same models with
// the same inputs; the second asking finds the first answer here.
#include <array>
#include <vector>

#include "Core.h"

// Everything a model's match reads: the seat whose unseen counts are used,
// its style (the flush models pick a suit by it), the enumerator's stored
// tree (by its generation), the melds, the concealed tiles in their order
// and the unseen counts.
struct SModelInputs {
    int seat = -1;
    int style = 0;
    unsigned tree = 0;
    const std::vector<std::vector<int>>* melds = nullptr;
    const std::vector<int>* concealed = nullptr;
    std::array<int, 40> left{};
};

class CModelResultMemo {
public:
    // The remembered result of the model for exactly these inputs; null when
    // there is none.
    const SModelMatchResult* Find(const SModelInputs& inputs, int modelId) const;
    // Remembers a result; results of other inputs are forgotten.
    void Store(const SModelInputs& inputs, int modelId, const SModelMatchResult& result);
    void Clear();

private:
    static const int MODEL_ID_LIMIT = 52;  // ids 0-40, 50 and 51
    bool SameInputs(const SModelInputs& inputs) const;

    bool m_bValid = false;
    int m_nSeat = -1;
    int m_nStyle = 0;
    unsigned m_nTree = 0;
    std::vector<std::vector<int>> m_vMelds;
    std::vector<int> m_vConcealed;
    std::array<int, 40> m_left{};
    std::array<bool, MODEL_ID_LIMIT> m_known{};
    std::array<SModelMatchResult, MODEL_ID_LIMIT> m_results;
};
