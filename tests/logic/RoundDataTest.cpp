/*
 * Checks how a hand of mahjong is saved to disk, loaded back and judged fit to resume. The fixture
 * points a CGameData store at a temporary directory, so a test can save through the store and read
 * the raw bytes, or plant bytes and load them. ByteStream builds those bytes without using the
 * store's own writer, which keeps the expected layout independent of it. Loading tolerates short
 * files and absurd counts by returning a partly filled record; IsRoundDataPlausible then decides
 * whether the record is usable. The plausibility tests damage one valid in-progress record in
 * memory and never touch the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "FileRecord.h"
#include "GameData.h"
#include "TempSaveDir.h"
#include "MjPai.h"
#include "RoundData.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;
using RoundData = ROUND_DATA_AFTER_PLAYER0_GET_CONTROL;

// The expected file written field by field: little-endian ints, single bytes.
class ByteStream {
public:
    // Appends to this stream and returns it, so calls chain in file order. The shift works on the
    // unsigned value, which gives negative numbers their two's complement bytes: -5 becomes FB FF
    // FF FF.
    ByteStream& Int(int32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    ByteStream& Ints(std::initializer_list<int32_t> values)
    {
        for (int32_t v : values)
            Int(v);
        return *this;
    }
    ByteStream& Byte(unsigned char b)
    {
        m_bytes.push_back(b);
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// A hand in progress at seat 0's discard, holding the whole set once: seat 0
// an exposed pung and 11 tiles, seat 1 a concealed kong and 10, seat 2 a chow,
// two flowers and 10, seat 3 13 tiles; a few discards; the rest is the wall.
RoundData MakeInProgressRecord()
{
    std::vector<int> pool = UnshuffledPaiSet();
    // Moves the named tiles out of the pool, one copy per entry, so {36, 36, 36} uses up three
    // separate copies. No tile can then turn up a second time elsewhere in the record.
    auto take = [&pool](std::initializer_list<int> pais) {
        std::vector<int> taken;
        for (int pai : pais) {
            auto it = std::find(pool.begin(), pool.end(), pai);
            EXPECT_NE(it, pool.end()) << pai;
            pool.erase(it);
            taken.push_back(pai);
        }
        return taken;
    };
    auto takeFront = [&pool](int count) {
        std::vector<int> taken(pool.begin(), pool.begin() + count);
        pool.erase(pool.begin(), pool.begin() + count);
        return taken;
    };

    RoundData data;
    data.nWindRound = 2;
    data.nHandInWind = 1;
    data.nMinPoints = 8;
    data.nMatchScore = -24;
    data.vSeatStatistics = {{1, 2, 0, 1, 1, 16}, {0, 2, 0, 0, 0, -40}, {1, 2, 0, 0, 1, 24}, {1, 2, 0, 0, 0, -24}};
    data.vPlayers.resize(PLAYER_NUM);
    // The values are the claimed tile, the source seat, the exposed flag, the source direction and
    // the tiles of the meld. Named tiles have to leave the pool before takeFront fills the hands,
    // which could otherwise use them up.
    data.vPlayers[0].vDeadGroups = {{36, 3, true, 0, take({36, 36, 36})}};
    data.vPlayers[1].vDeadGroups = {{0, 1, false, -1, take({35, 35, 35, 35})}};
    data.vPlayers[2].vDeadGroups = {{23, 1, true, 0, take({23, 22, 24})}};
    data.vPlayers[2].vFlowerPai = take({41, 45});
    data.vSeabed = {take({9, 19}), take({29}), take({31, 32}), {}};
    // A meld stands for three hand tiles, even a kong of four, and flowers do not count. Seat 0
    // has drawn, so it holds 14 - 3 = 11; seats 1 and 2 hold 13 - 3 = 10; seat 3 has no meld and
    // holds 13.
    const int handSizes[PLAYER_NUM] = {11, 10, 10, 13};
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        data.vPlayers[seat].vHandPai = takeFront(handSizes[seat]);
        data.vPlayers[seat].nStyle = seat % 2;
        data.vPlayers[seat].nSex = seat == 2 ? 1 : 0;
    }
    // Whatever was not dealt, melded or discarded becomes the wall, so the record accounts for the
    // whole set. A hand in progress with even one tile missing is implausible.
    data.vWall = pool;
    return data;
}

class RoundDataTest : public ::testing::Test {
protected:
    Bytes ReadSaved() const { return m_save.Read("round_data.save"); }
    void WriteSaved(const Bytes& bytes) const { m_save.Write("round_data.save", bytes); }

    TempSaveDir m_save{"rounddata"};  // set before the store below loads
    fs::path m_dir = m_save.path();
    CGameData m_data;
};

}  // namespace

TEST_F(RoundDataTest, EmptyRecordIs37Bytes)
{
    m_data.SaveRoundData(RoundData());
    EXPECT_EQ(ReadSaved(), ByteStream().Int(1).Byte(0).Ints({0, 0, 0, 0, 0, 0, 0, 0}).bytes());
    // 4 bytes of format value, 1 byte for the finished flag, then eight ints: four scalar fields
    // and the counts of statistics, wall, discard piles and seats. That is 4 + 1 + 8 * 4 = 37.
    EXPECT_EQ(ReadSaved().size(), 37u);
}

TEST_F(RoundDataTest, FieldsFollowEachOtherWithoutPadding)
{
    // Neighbouring fields mostly get different values, so that two written in the wrong order show
    // up in the comparison.
    RoundData data;
    data.bHandFinished = true;
    data.nWindRound = 1;
    data.nHandInWind = 2;
    data.nMinPoints = 8;
    data.nMatchScore = -5;
    data.vSeatStatistics = {{1, 2, 3, 4, 5, 6}};
    data.vWall = {7, 41};
    // An empty pile still writes its own count. The two piles become 2, 0, 1, 9: two piles, none
    // in the first, one tile in the second, tile 9.
    data.vSeabed = {{}, {9}};
    ROUND_PLAYER_DATA player;
    player.vDeadGroups = {{3, 2, true, 1, {3, 3, 3}}};
    player.vHandPai = {4};
    player.vFlowerPai = {42};
    player.nStyle = 1;
    player.nSex = 0;
    data.vPlayers = {player};
    m_data.SaveRoundData(data);

    const Bytes expected = ByteStream()
                               .Int(1)                          // format value
                               .Byte(1)                         // hand finished
                               .Ints({1, 2, 8, -5})             // wind round, hand, minimum, match score
                               .Ints({1, 1, 2, 3, 4, 5, 6})     // one seat's statistics
                               .Ints({2, 7, 41})                // wall
                               .Ints({2, 0, 1, 9})              // two discard piles
                               .Ints({1, 1, 3, 2}).Byte(1).Ints({1, 3, 3, 3, 3})  // one seat, one meld
                               .Ints({1, 4, 1, 42, 1, 0})       // hand, flowers, style, voice
                               .bytes();
    EXPECT_EQ(ReadSaved(), expected);
    // One seat and two piles could not be resumed, yet they load unchanged: loading does not
    // demand a full table, which is left to the plausibility check.
    EXPECT_EQ(m_data.LoadRoundData(), data);
}

TEST_F(RoundDataTest, SavedHandLoadsEqual)
{
    const RoundData data = MakeInProgressRecord();
    // Guards the fixture: the comparison below should cover both a full hand and an empty list,
    // since an empty list is stored as a bare count.
    ASSERT_EQ(data.vPlayers[3].vHandPai.size(), 13u);
    ASSERT_TRUE(data.vPlayers[0].vFlowerPai.empty());
    m_data.SaveRoundData(data);
    EXPECT_TRUE(m_data.HasRoundData());
    EXPECT_EQ(m_data.LoadRoundData(), data);
    EXPECT_EQ(CGameData().LoadRoundData(), data) << "another instance sees the same file";
}

TEST_F(RoundDataTest, NoFileGivesAFreshRecord)
{
    EXPECT_FALSE(m_data.HasRoundData());
    // Loading reports no error for a missing file. The result equals a default record, so only
    // HasRoundData tells a missing file from a saved empty record.
    EXPECT_EQ(m_data.LoadRoundData(), RoundData());
    EXPECT_FALSE(m_data.HasPlausibleRoundData());
    m_data.DeleteRoundData();  // nothing to delete
}

TEST_F(RoundDataTest, DeleteRemovesTheSavedHand)
{
    m_data.SaveRoundData(MakeInProgressRecord());
    ASSERT_TRUE(m_data.HasRoundData());
    m_data.DeleteRoundData();
    EXPECT_FALSE(m_data.HasRoundData());
    EXPECT_FALSE(fs::exists(m_dir / "round_data.save"));
}

TEST_F(RoundDataTest, FileCutAfterTheWallCountGivesZerosAndNothingMore)
{
    // The values after the flag are the four scalars, a statistics count of 0 and a wall count of
    // 80, with no tiles behind it.
    WriteSaved(ByteStream().Int(1).Byte(0).Ints({3, 2, 4, 17}).Ints({0}).Int(80).bytes());
    const RoundData data = m_data.LoadRoundData();
    EXPECT_FALSE(data.bHandFinished);
    EXPECT_EQ(data.nWindRound, 3);
    EXPECT_EQ(data.nHandInWind, 2);
    EXPECT_EQ(data.nMinPoints, 4);
    EXPECT_EQ(data.nMatchScore, 17);
    // The wall takes its announced size before its tiles are read, so 80 missing tiles stay 0.
    // Code 0 is no tile, which is how the plausibility check can catch such a cut.
    EXPECT_EQ(data.vWall, std::vector<int>(80, 0));
    EXPECT_TRUE(data.vSeabed.empty());
    EXPECT_TRUE(data.vPlayers.empty());
}

TEST_F(RoundDataTest, FileCutInsideASeatKeepsItsFreshElements)
{
    // Four seats announced, the first seat's meld count and a meld cut after its source seat.
    WriteSaved(ByteStream().Int(1).Byte(0).Ints({0, 0, 0, 0, 0, 0, 0, 4, 1, 5, 2}).bytes());
    const RoundData data = m_data.LoadRoundData();
    ASSERT_EQ(data.vPlayers.size(), 4u);
    ASSERT_EQ(data.vPlayers[0].vDeadGroups.size(), 1u);
    EXPECT_EQ(data.vPlayers[0].vDeadGroups[0].m_nDropPai, 5);
    EXPECT_EQ(data.vPlayers[0].vDeadGroups[0].m_nFromId, 2);
    EXPECT_FALSE(data.vPlayers[0].vDeadGroups[0].m_bExposed);
    EXPECT_TRUE(data.vPlayers[0].vDeadGroups[0].m_vPai.empty());
    // These seats exist because the count was read, but none of their data was, so they must equal
    // default ones.
    for (int seat = 1; seat < 4; ++seat)
        EXPECT_EQ(data.vPlayers[seat], ROUND_PLAYER_DATA()) << seat;
}

TEST_F(RoundDataTest, EveryCutOfASavedHandIsEitherCompleteOrImplausible)
{
    const RoundData data = MakeInProgressRecord();
    m_data.SaveRoundData(data);
    const Bytes full = ReadSaved();
    // The last 15 bytes are the zero high bytes of the last hand tile, then the
    // flower count, style and voice of seat 3: losing them can leave a
    // plausible record with zero flags. Every earlier cut loses tiles.
    for (size_t length = 0; length + 16 <= full.size(); ++length) {
        // The longest cut drops 16 bytes, which takes the low byte of the last hand tile as well
        // and turns that tile into code 0. The loop condition adds 16 to the length because
        // subtracting from an unsigned size could wrap round.
        WriteSaved(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        const RoundData cut = m_data.LoadRoundData();
        EXPECT_FALSE(IsRoundDataPlausible(cut)) << "cut at " << length << " of " << full.size();
    }
}

TEST_F(RoundDataTest, CountsBeyondAHandEndTheReadAsAtTheEnd)
{
    struct Case {
        const char* what;
        Bytes file;
        // Sizes expected after loading. A list with a bad count stays empty instead of being
        // clamped, and the lists after it stay empty too.
        size_t statistics, wall, seabed, players;
    };
    const ByteStream header = ByteStream().Int(1).Byte(0).Ints({0, 0, 0, 0});
    auto with = [&header](std::initializer_list<int32_t> values) {
        // Works on a copy, because Ints appends in place and the cases would otherwise pile up in
        // one shared header.
        ByteStream s = header;
        s.Ints(values);
        return s.bytes();
    };
    // Plausible-looking values follow the bad count to expose a reader that carries on. In the
    // first row the 1 after the count of 5 would be taken as a wall count, giving a wall of one
    // tile instead of none.
    const Case cases[] = {
        {"statistics count 5", with({5, 1, 1, 1, 1, 1, 1}), 0, 0, 0, 0},
        {"negative statistics count", with({-1, 3, 11}), 0, 0, 0, 0},
        {"wall count of two billion", with({0, 2000000000, 11, 11}), 0, 0, 0, 0},
        {"wall count 145", with({0, 145, 11}), 0, 0, 0, 0},
        {"five discard piles", with({0, 1, 11, 5, 0, 0, 0, 0, 0}), 0, 1, 0, 0},
        {"pile of 145", with({0, 0, 2, 1, 5, 145, 11}), 0, 0, 2, 0},
        {"a thousand seats", with({0, 0, 0, 1000}), 0, 0, 0, 0},
        {"five melds", with({0, 0, 0, 2, 5, 1, 1}), 0, 0, 0, 2},
        {"hand of 15", with({0, 0, 0, 1, 0, 15, 11}), 0, 0, 0, 1},
        {"nine flowers", with({0, 0, 0, 1, 0, 0, 9, 41}), 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        WriteSaved(c.file);
        const RoundData data = m_data.LoadRoundData();
        EXPECT_EQ(data.vSeatStatistics.size(), c.statistics) << c.what;
        EXPECT_EQ(data.vWall.size(), c.wall) << c.what;
        EXPECT_EQ(data.vSeabed.size(), c.seabed) << c.what;
        EXPECT_EQ(data.vPlayers.size(), c.players) << c.what;
        // Only the "pile of 145" row yields piles: the first holds tile 5, and the second stays
        // empty because its count is refused.
        for (const std::vector<int>& pile : data.vSeabed)
            EXPECT_TRUE(pile.empty() || pile == std::vector<int>{5}) << c.what;
        for (const ROUND_PLAYER_DATA& player : data.vPlayers)
            EXPECT_EQ(player, ROUND_PLAYER_DATA()) << c.what << ": nothing is read after the bad count";
        EXPECT_FALSE(IsRoundDataPlausible(data)) << c.what;
    }
}

TEST(RoundDataPlausibility, ACompleteHandInProgressIsPlausible)
{
    // The baseline for the damage table below: since the undamaged record passes, a rejection
    // there comes from the damage.
    EXPECT_TRUE(IsRoundDataPlausible(MakeInProgressRecord()));
}

TEST(RoundDataPlausibility, DamagedRecordsAreRejected)
{
    struct Case {
        const char* what;
        std::function<void(RoundData&)> damage;
        bool plausibleWhenFinished;  // the same damage in a record saved after the hand
    };
    // Rows ending in false break rules that hold at any time: list sizes, value ranges, tile codes
    // and the number of copies. Rows ending in true break rules that apply only during play: the
    // full tile count, hand sizes, flowers in hands and the form and source of melds.
    const Case cases[] = {
        {"three seats", [](RoundData& d) { d.vPlayers.pop_back(); }, false},
        {"five seats", [](RoundData& d) { d.vPlayers.push_back({}); }, false},
        {"three discard piles", [](RoundData& d) { d.vSeabed.pop_back(); }, false},
        {"three seat statistics", [](RoundData& d) { d.vSeatStatistics.pop_back(); }, false},
        {"wind round 4", [](RoundData& d) { d.nWindRound = 4; }, false},
        {"hand -1", [](RoundData& d) { d.nHandInWind = -1; }, false},
        {"minimum 5", [](RoundData& d) { d.nMinPoints = 5; }, false},
        {"voice 2", [](RoundData& d) { d.vPlayers[1].nSex = 2; }, false},
        {"style -1", [](RoundData& d) { d.vPlayers[3].nStyle = -1; }, false},
        {"tile code 0 in a hand", [](RoundData& d) { d.vPlayers[3].vHandPai[0] = 0; }, false},
        {"tile code 10 on the wall", [](RoundData& d) { d.vWall[0] = 10; }, false},
        {"tile code 49 among the flowers", [](RoundData& d) { d.vPlayers[2].vFlowerPai[0] = 49; }, false},
        {"a fifth copy", [](RoundData& d) { d.vWall[0] = 36; }, false},
        {"a flower twice", [](RoundData& d) { d.vPlayers[2].vFlowerPai[1] = 41; }, false},
        {"a tile missing", [](RoundData& d) { d.vWall.pop_back(); }, true},
        {"seat 0 without its drawn tile",
         [](RoundData& d) { d.vWall.push_back(d.vPlayers[0].vHandPai.back()), d.vPlayers[0].vHandPai.pop_back(); },
         true},
        {"seat 2 with a tile too many",
         [](RoundData& d) { d.vPlayers[2].vHandPai.push_back(d.vWall.back()), d.vWall.pop_back(); }, true},
        {"a flower in a hand",
         [](RoundData& d) { std::swap(d.vPlayers[3].vHandPai[0], d.vPlayers[2].vFlowerPai[0]); }, true},
        {"a meld of two tiles",
         [](RoundData& d) {
             // The meld's tile goes to the wall and a wall tile goes to the hand, so the total
             // stays the same and seat 0 still has 14 tiles, now 12 + 2 instead of 11 + 3.
             d.vWall.push_back(d.vPlayers[0].vDeadGroups[0].m_vPai.back());
             d.vPlayers[0].vDeadGroups[0].m_vPai.pop_back();
             d.vPlayers[0].vHandPai.push_back(d.vWall.front());
             d.vWall.erase(d.vWall.begin());
         },
         true},
        {"a meld from seat 4", [](RoundData& d) { d.vPlayers[0].vDeadGroups[0].m_nFromId = 4; }, true},
        {"a meld from direction 3", [](RoundData& d) { d.vPlayers[2].vDeadGroups[0].m_nFromPos = 3; }, true},
    };
    for (const Case& c : cases) {
        // Built afresh for each row, so damage from one row does not carry over into the next.
        RoundData data = MakeInProgressRecord();
        c.damage(data);
        EXPECT_FALSE(IsRoundDataPlausible(data)) << c.what;
        // Only the flag changes between the two checks, so a different answer comes from the
        // looser rules for a finished hand.
        data.bHandFinished = true;
        EXPECT_EQ(IsRoundDataPlausible(data), c.plausibleWhenFinished) << c.what << ", hand finished";
    }
}

TEST_F(RoundDataTest, OnlyAPlausibleSavedHandCanBeResumed)
{
    m_data.SaveRoundData(MakeInProgressRecord());
    EXPECT_TRUE(m_data.HasPlausibleRoundData());
    // Replaces the good record. The file still exists, so HasRoundData stays true and the content
    // alone makes the record unfit to resume.
    m_data.SaveRoundData(RoundData());
    EXPECT_TRUE(m_data.HasRoundData());
    EXPECT_FALSE(m_data.HasPlausibleRoundData()) << "an empty record would resume with empty hands";
}
