#pragma once
// The whole-model match results of one set of inputs. A seat's refresh after
// a draw and the notification right after it ask for the same models with
// the same inputs; the second asking finds the first answer here.
#include <array>
#include <cstdint>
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
    // Makes these the inputs the memo answers for: the results remembered
    // for other inputs are forgotten. A table update uses one set of inputs
    // for all its models and compares them once.
    void Use(const SModelInputs& inputs);
    // The result of the model remembered for the inputs in use, written over
    // out; false, with out untouched, when there is none.
    bool FindInto(int modelId, SModelMatchResult& out) const;
    // Remembers a result for the inputs in use (nothing after Clear).
    void Store(int modelId, const SModelMatchResult& result);
    void Clear();

private:
    static const int MODEL_ID_LIMIT = 52;  // ids 0-40, 50 and 51
    bool SameInputs(const SModelInputs& inputs) const;

    // A result in one tile list (matched, absent, spare, then the complete
    // groups), so that remembering it reuses its room instead of allocating
    // a list per group.
    struct SFlatResult {
        int modelId = 0;
        float completeRadio = 0;
        int absentNum = 0;
        float leftRadio = 0;
        int choiceIndex = 0;
        uint8_t matched = 0, absent = 0, spare = 0;
        std::vector<int> tiles;
        std::vector<uint8_t> groupSizes;
    };

    bool m_bValid = false;
    int m_nSeat = -1;
    int m_nStyle = 0;
    unsigned m_nTree = 0;
    std::vector<std::vector<int>> m_vMelds;
    std::vector<int> m_vConcealed;
    std::array<int, 40> m_left{};
    std::array<bool, MODEL_ID_LIMIT> m_known{};
    std::array<SFlatResult, MODEL_ID_LIMIT> m_results;
};
