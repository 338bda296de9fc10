#include "EnumModel.h"

int STRAIGHT_MODEL[STRAIGHT_MODEL_ITEM_NUM] = {34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
                                               45, 46, 47, 48, 49, 50, 51, 52, 53, 54};
int WU_FAN_MODEL[WUFAN_MODEL_ITEM_NUM] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                          28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                          42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54};

CMjModelEnum::CMjModelEnum(int* items, int count, CMjManager* manager) : m_pMjManager(manager)
{
    m_vItemId.assign(items, items + count);
}
