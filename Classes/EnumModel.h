#pragma once
// Hand enumeration: takes concealed tiles apart into sets and fragments.
#include <vector>

class CMjManager;

const int STRAIGHT_MODEL_ITEM_NUM = 21;
const int WUFAN_MODEL_ITEM_NUM = 55;
extern int STRAIGHT_MODEL[STRAIGHT_MODEL_ITEM_NUM];
extern int WU_FAN_MODEL[WUFAN_MODEL_ITEM_NUM];

class CMjModelEnum {
public:
    CMjModelEnum(int* items, int count, CMjManager* manager);
    CMjManager* m_pMjManager;
    std::vector<int> m_vItemId;
};
