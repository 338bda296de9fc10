/*
 * Lists the tile kinds in play, built once on the first call, and expands them into the full
 * ordered set, with one of each flower at the end.
 */
#include "MjPai.h"

const std::vector<int>& AllPlayPaiKinds()
{
    static const std::vector<int> kinds = [] {
        std::vector<int> v;
        for (int pai = 1; pai <= 36; ++pai)
            if (IsPlayPai(pai))
                v.push_back(pai);
        return v;
    }();
    return kinds;
}

std::vector<int> UnshuffledPaiSet()
{
    std::vector<int> set;
    set.reserve(MJPAI_TOTAL_NUM);
    for (int pai : AllPlayPaiKinds())
        set.insert(set.end(), MJPAI_COPY_NUM, pai);
    for (int i = 0; i < HUA_NUM; ++i)
        set.push_back(HUA_1 + i);
    return set;
}
