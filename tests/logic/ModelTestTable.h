#pragma once
// A table for the hand-model tests: a manager with its models and unseen
// counts set by hand (every kind starts with `left` unseen copies for every
// seat), and seat objects whose tiles the tests place directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EnumModel.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Player.h"

struct ModelTestTable {
    explicit ModelTestTable(int left = 3)
    {
        manager.BuildModels();
        for (int seat = 0; seat < PLAYER_NUM; ++seat)
            for (int kind : AllPlayPaiKinds())
                manager.m_mapNotExposed[seat][kind] = left;
    }
    void SetLeft(int tile, int left, int seat = 0) { manager.m_mapNotExposed[seat][tile] = left; }

    // A seat holding `hand`, with its hand tree built.
    std::unique_ptr<CPlayer> Seat(const std::vector<int>& hand, int type = 1, int style = 1, int id = 0)
    {
        auto seat = std::make_unique<CPlayer>(id, &manager);
        seat->m_nType = type;
        seat->m_nStyle = style;
        seat->m_vHandPai = hand;
        seat->RefreshHandPaiEnum();
        return seat;
    }

    CMjManager manager;
};

inline SModelMatchResult ResultWith(int modelId, int matched, float leftRadio = 0.5f)
{
    SModelMatchResult r;
    r.model_id = modelId;
    r.vMatched.assign(matched, 1);
    r.left_radio = leftRadio;
    return r;
}

// Every field of two match results equal.
inline void ExpectSameResult(const SModelMatchResult& a, const SModelMatchResult& b, const std::string& where)
{
    EXPECT_EQ(a.model_id, b.model_id) << where;
    EXPECT_EQ(a.complete_radio, b.complete_radio) << where;
    EXPECT_EQ(a.absent_num, b.absent_num) << where;
    EXPECT_EQ(a.left_radio, b.left_radio) << where;
    EXPECT_EQ(a.vCompleteGroup, b.vCompleteGroup) << where;
    EXPECT_EQ(a.vMatched, b.vMatched) << where;
    EXPECT_EQ(a.vAbsent, b.vAbsent) << where;
    EXPECT_EQ(a.choice_index, b.choice_index) << where;
    EXPECT_EQ(a.vSpare, b.vSpare) << where;
}
