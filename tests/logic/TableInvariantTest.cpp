// A scripted hand through every kind of event, checking after each step that
// the 144 tiles are each in exactly one place and that every seat's count of
// unseen copies matches what that seat has actually seen.
#include "TableFixture.h"

namespace {
int CountIn(const std::vector<int>& v, int pai)
{
    return static_cast<int>(std::count(v.begin(), v.end(), pai));
}

void ExpectEveryTileOnce(MjTable& t, const char* step)
{
    std::map<int, int> where;
    auto add = [&](const std::vector<int>& v) {
        for (int pai : v)
            ++where[pai];
    };
    add(t.manager.m_vSupplyPai);
    for (int s = 0; s < PLAYER_NUM; ++s) {
        CPlayer& p = t.seat(s);
        for (int pai : p.m_vHandPai)
            if (!IsFlowerPai(pai))  // a flower in hand is also listed among the set-aside flowers
                ++where[pai];
        add(p.m_vFlowerPai);
        for (const CMjDeadGroup& g : p.m_vDeadGroup)
            add(g.m_vPai);
        add(t.manager.m_vSeabedPai[s]);
    }
    if (t.manager.m_dropMjPai)
        ++where[t.manager.m_dropMjPai];
    if (t.manager.m_nZimoGangMingPai)
        ++where[t.manager.m_nZimoGangMingPai];
    int total = 0;
    for (auto [pai, n] : where) {
        EXPECT_EQ(n, PaiCopiesInSet(pai)) << step << ": tile " << pai;
        total += n;
    }
    EXPECT_EQ(total, MJPAI_TOTAL_NUM) << step;
}

// Copies of the tile seat s has not seen: not in its hand or own melds, not in
// any discard area or exposed meld, not its own discard on offer.
int ExpectedUnseen(MjTable& t, int s, int pai)
{
    int seen = CountIn(t.seat(s).m_vHandPai, pai);
    for (int i = 0; i < PLAYER_NUM; ++i) {
        seen += CountIn(t.manager.m_vSeabedPai[i], pai);
        for (const CMjDeadGroup& g : t.seat(i).m_vDeadGroup)
            if (g.m_bExposed || i == s)
                seen += CountIn(g.m_vPai, pai);
    }
    if (t.manager.m_dropMjPai == pai && t.manager.m_nDropPlayer == s)
        ++seen;
    return MJPAI_COPY_NUM - seen;
}

void ExpectCountsMatchSight(MjTable& t, const char* step)
{
    for (int s = 0; s < PLAYER_NUM; ++s)
        for (int pai : AllPlayPaiKinds())
            EXPECT_EQ(t.NotExposed(s, pai), ExpectedUnseen(t, s, pai)) << step << ": seat " << s << " tile " << pai;
}

void Check(MjTable& t, const char* step)
{
    ExpectEveryTileOnce(t, step);
    ExpectCountsMatchSight(t, step);
}
}

using TableInvariant = TableFixture;

TEST_F(TableInvariant, ScriptedHandKeepsEveryTileAndCount)
{
    using V = std::vector<int>;
    DealTiles(0, {1, 2, 3, 5, 5, 9, 9, 9, 9, 21, 22, 30, 41, 34});  // dealer, with a flower
    DealTiles(1, {3, 4, 11, 12, 13, 25, 25, 26, 27, 31, 32, 17, 18});
    DealTiles(2, {14, 14, 15, 16, 23, 24, 28, 29, 33, 35, 36, 7, 8});
    DealTiles(3, {6, 19, 19, 19, 1, 22, 26, 30, 30, 31, 32, 21, 2});
    Check(*this, "deal");

    // The dealer's flower is replaced from the back of the wall.
    while (seat(0).HasFlowerPai()) {
        seat(0).OutFlowerPai();
        PutBack(35);
        seat(0).DealMjPai(manager.GetOnePaiReverse());
    }
    seat(0).SortHandPai();
    Check(*this, "flower replacement");

    // A concealed kong of 9 and its replacement draw.
    seat(0).DeadOneGroup({9, 9, 9, 9}, nullptr);
    PutBack(6);
    seat(0).HandInOneMjPai(manager.GetOnePaiReverse(), true);
    Check(*this, "concealed kong");

    seat(0).HandOutOneMjPai(30);
    Check(*this, "discard on offer");
    manager.DropPaiJoinSeabed();
    Check(*this, "discard unclaimed");

    Draw(1, 27);
    DiscardUnclaimed(1, 31);
    Draw(2, 27);
    DiscardUnclaimed(2, 33);
    Check(*this, "two more turns");

    // Seat 3 discards a 5 and seat 0 pungs it.
    Draw(3, 5);
    seat(3).HandOutOneMjPai(5);
    int five = 5;
    ASSERT_TRUE(seat(0).PlayerCanQiangPengGangChi(false));
    seat(0).DeadOneGroup({5, 5, 5}, &five);
    Check(*this, "pung");

    // Seat 0 discards 2 and its next seat chows it onto 3-4.
    seat(0).HandOutOneMjPai(2);
    int two = 2;
    ASSERT_FALSE(seat(1).PlayerCanQiangPengGangChi(true));
    ASSERT_TRUE(seat(1).PlayerCanChi());
    seat(1).DeadOneGroup({2, 3, 4}, &two);
    EXPECT_EQ(seat(1).m_vDeadGroup.at(0).m_vPai, (V{2, 3, 4}));
    Check(*this, "chow");

    // Seat 1 pungs seat 2's 25, later draws the fourth 25 and adds it; the
    // replacement is a flower, replaced in turn.
    DiscardUnclaimed(1, 17);
    Draw(2, 25);
    seat(2).HandOutOneMjPai(25);
    int twentyFive = 25;
    seat(1).DeadOneGroup({25, 25, 25}, &twentyFive);
    EXPECT_EQ(seat(1).m_vDeadGroup.at(1).m_nFromPos, 2);
    DiscardUnclaimed(1, 18);
    Draw(2, 29);
    DiscardUnclaimed(2, 29);
    Draw(3, 11);
    DiscardUnclaimed(3, 11);
    Draw(0, 36);
    DiscardUnclaimed(0, 36);
    Draw(1, 25);
    ASSERT_TRUE(seat(1).PlayerCanZimoGang());
    seat(1).DeadOneGroup({25, 25, 25, 25}, nullptr);
    Check(*this, "added kong");
    PutBack(42);
    seat(1).HandInOneMjPai(manager.GetOnePaiReverse(), true);
    ASSERT_TRUE(seat(1).HasFlowerPai());
    seat(1).OutFlowerPai();
    PutBack(16);
    seat(1).DealMjPai(manager.GetOnePaiReverse());
    Check(*this, "replacement flower");

    for (int s = 0; s < PLAYER_NUM; ++s) {
        size_t concealed = 0;
        for (int pai : seat(s).m_vHandPai)
            concealed += !IsFlowerPai(pai);
        size_t expected = 13 - 3 * seat(s).m_vDeadGroup.size();
        EXPECT_TRUE(concealed == expected || concealed == expected + 1) << "seat " << s << " holds " << concealed;
    }
}
