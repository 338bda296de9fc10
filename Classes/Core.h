#pragma once
// Hand models: model items, the model tables, the match-result record and the
// fixed-model matcher.
#include <vector>

class CMjManager;

// The match of one seat's tiles against one hand model.
struct SModelMatchResult {
    int model_id = 0;
    float complete_radio = 0;
    int absent_num = 14;
    float left_radio = 0;
    std::vector<std::vector<int>> vCompleteGroup;
    std::vector<int> vMatched;
    std::vector<int> vAbsent;
    int choice_index = 0;
    std::vector<int> vSpare;
};

// Fixed-model matcher (explicit alternative tile layouts).
class CMjModelFixed {
public:
    CMjModelFixed(int id, CMjManager* manager);
    int m_nId;
    CMjManager* m_pMjManager;
};
