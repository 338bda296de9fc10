/*
 * Turns the saved hand into a flat stream and back, then judges whether the result can be resumed.
 * The stream carries no field names, so WriteRoundData and ReadRoundData must visit the fields in
 * the same order, and a change to one needs the same change in the other. Reading passes no
 * verdict: a bad count only stops it and leaves a partly filled record, which IsRoundDataPlausible
 * then has to reject before the record is used.
 */
#include "RoundData.h"

#include <map>

#include "FileRecord.h"
#include "MjManager.h"
#include "MjPai.h"

namespace {

void WriteBool(CWriter& writer, bool value)
{
    const unsigned char byte = value ? 1 : 0;
    writer.WriteData(&byte, 1);
}

void WritePaiList(CWriter& writer, const std::vector<int>& pais)
{
    // Nothing is clamped on writing: a list longer than its ROUND_MAX limit goes out whole, and
    // the reader then stops at its count.
    writer.WriteInt(static_cast<int32_t>(pais.size()));
    for (int pai : pais)
        writer.WriteInt(pai);
}

// Reads the stream in file order. Once a count is out of bounds it behaves as
// at the end of the file: nothing more is read, counts are 0, scalars stay.
class CRoundDataReader {
public:
    explicit CRoundDataReader(CReader& reader) : m_reader(reader) {}

    void Int(int32_t* value)
    {
        if (!m_bStopped)
            m_reader.ReadInt(value);
    }

    void Bool(bool* value)
    {
        // The byte starts from the current value, so a stopped reader leaves the flag as it was;
        // any nonzero byte reads as true.
        unsigned char byte = *value ? 1 : 0;
        if (!m_bStopped)
            m_reader.ReadData(&byte, 1);
        *value = byte != 0;
    }

    // After a bad count the place of the following fields is unknown, so the stop is final. A wall
    // count of 145 against the limit of 144 returns 0, and the later discard piles and seats come
    // out as empty lists.
    int Count(int maxCount)
    {
        // Must start at 0: once stopped, Int leaves it untouched, and 0 passes the range check as
        // an empty list.
        int32_t count = 0;
        Int(&count);
        if (count < 0 || count > maxCount) {
            m_bStopped = true;
            return 0;
        }
        return count;
    }

    void PaiList(std::vector<int>* pais, int maxCount)
    {
        const int count = Count(maxCount);
        for (int i = 0; i < count; ++i) {
            int32_t pai = 0;
            Int(&pai);
            pais->push_back(pai);
        }
    }

private:
    CReader& m_reader;
    // Never reset, so one CRoundDataReader has to serve the whole record: the helpers below rely
    // on seeing a stop raised in an earlier field.
    bool m_bStopped = false;
};

void ReadDeadGroup(CRoundDataReader& in, ROUND_DATA_DEADGROUP* group)
{
    in.Int(&group->m_nDropPai);
    in.Int(&group->m_nFromId);
    in.Bool(&group->m_bExposed);
    in.Int(&group->m_nFromPos);
    in.PaiList(&group->m_vPai, ROUND_MAX_DEADGROUP_PAI);
}

void ReadPlayer(CRoundDataReader& in, ROUND_PLAYER_DATA* player)
{
    player->vDeadGroups.resize(in.Count(ROUND_MAX_DEADGROUPS));
    for (ROUND_DATA_DEADGROUP& group : player->vDeadGroups)
        ReadDeadGroup(in, &group);
    in.PaiList(&player->vHandPai, ROUND_MAX_HAND_PAI);
    in.PaiList(&player->vFlowerPai, ROUND_MAX_FLOWER_PAI);
    in.Int(&player->nStyle);
    in.Int(&player->nSex);
}

void ReadStatistics(CRoundDataReader& in, PLAYER_STATISTICS* stats)
{
    // The order of this list is the order on disk and must match the one in WriteRoundData.
    for (int32_t* field : {&stats->nWins, &stats->nLoses, &stats->nWastes, &stats->nSelfDrawn, &stats->nChucks,
                           &stats->nRoundScore})
        in.Int(field);
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }
bool IsFlag(int value) { return value == 0 || value == 1; }

// An empty list passes, as for a seat without flowers.
bool AllOf(const std::vector<int>& pais, bool (*valid)(int))
{
    for (int pai : pais)
        if (!valid(pai))
            return false;
    return true;
}

// Every tile of the record by code: wall, discards, melds, hands, flowers.
std::map<int, int> CountPais(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    std::map<int, int> counts;
    auto add = [&counts](const std::vector<int>& pais) {
        for (int pai : pais)
            ++counts[pai];
    };
    add(data.vWall);
    for (const std::vector<int>& pile : data.vSeabed)
        add(pile);
    for (const ROUND_PLAYER_DATA& player : data.vPlayers) {
        for (const ROUND_DATA_DEADGROUP& group : player.vDeadGroups)
            add(group.m_vPai);
        add(player.vHandPai);
        add(player.vFlowerPai);
    }
    return counts;
}

bool IsDeadGroupPlausible(const ROUND_DATA_DEADGROUP& group)
{
    const int size = static_cast<int>(group.m_vPai.size());
    // Besides real tiles and seats, a drop tile of 0 and a seat or position of -1 are accepted.
    return InRange(size, 3, 4) && AllOf(group.m_vPai, IsPlayPai) &&
           (group.m_nDropPai == 0 || IsPlayPai(group.m_nDropPai)) && InRange(group.m_nFromId, -1, PLAYER_NUM - 1) &&
           InRange(group.m_nFromPos, -1, 2);
}

// A hand in progress saved at seat 0's discard: seat 0 holds 14 tiles and the
// others 13, each meld standing for three of them (a kong's fourth tile is
// the replacement draw).
bool IsSeatInProgressPlausible(const ROUND_PLAYER_DATA& player, int seat)
{
    for (const ROUND_DATA_DEADGROUP& group : player.vDeadGroups)
        if (!IsDeadGroupPlausible(group))
            return false;
    // Seat 0 with two melds, one of them a kong, needs 8 tiles in hand: 8 + 3 * 2 = 14. Another
    // seat with one meld needs 10.
    const size_t held = player.vHandPai.size() + 3 * player.vDeadGroups.size();
    return held == (seat == 0 ? 14u : 13u) && AllOf(player.vHandPai, IsPlayPai) &&
           AllOf(player.vFlowerPai, IsFlowerPai);
}

}  // namespace

void WriteRoundData(CWriter& writer, const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    WriteBool(writer, data.bHandFinished);
    writer.WriteInt(data.nWindRound);
    writer.WriteInt(data.nHandInWind);
    writer.WriteInt(data.nMinPoints);
    writer.WriteInt(data.nMatchScore);

    writer.WriteInt(static_cast<int32_t>(data.vSeatStatistics.size()));
    for (const PLAYER_STATISTICS& stats : data.vSeatStatistics)
        for (int32_t field : {stats.nWins, stats.nLoses, stats.nWastes, stats.nSelfDrawn, stats.nChucks,
                              stats.nRoundScore})
            writer.WriteInt(field);

    WritePaiList(writer, data.vWall);
    writer.WriteInt(static_cast<int32_t>(data.vSeabed.size()));
    for (const std::vector<int>& pile : data.vSeabed)
        WritePaiList(writer, pile);

    writer.WriteInt(static_cast<int32_t>(data.vPlayers.size()));
    for (const ROUND_PLAYER_DATA& player : data.vPlayers) {
        writer.WriteInt(static_cast<int32_t>(player.vDeadGroups.size()));
        for (const ROUND_DATA_DEADGROUP& group : player.vDeadGroups) {
            writer.WriteInt(group.m_nDropPai);
            writer.WriteInt(group.m_nFromId);
            WriteBool(writer, group.m_bExposed);
            writer.WriteInt(group.m_nFromPos);
            WritePaiList(writer, group.m_vPai);
        }
        WritePaiList(writer, player.vHandPai);
        WritePaiList(writer, player.vFlowerPai);
        writer.WriteInt(player.nStyle);
        writer.WriteInt(player.nSex);
    }
}

ROUND_DATA_AFTER_PLAYER0_GET_CONTROL ReadRoundData(CReader& reader)
{
    // Starts from the defaults, so scalars after a stop stay 0 or false.
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data;
    CRoundDataReader in(reader);
    in.Bool(&data.bHandFinished);
    in.Int(&data.nWindRound);
    in.Int(&data.nHandInWind);
    in.Int(&data.nMinPoints);
    in.Int(&data.nMatchScore);

    data.vSeatStatistics.resize(in.Count(ROUND_MAX_SEATS));
    for (PLAYER_STATISTICS& stats : data.vSeatStatistics)
        ReadStatistics(in, &stats);

    in.PaiList(&data.vWall, ROUND_MAX_TILES);
    data.vSeabed.resize(in.Count(ROUND_MAX_SEATS));
    for (std::vector<int>& pile : data.vSeabed)
        in.PaiList(&pile, ROUND_MAX_TILES);

    data.vPlayers.resize(in.Count(ROUND_MAX_SEATS));
    for (ROUND_PLAYER_DATA& player : data.vPlayers)
        ReadPlayer(in, &player);
    return data;
}

bool IsRoundDataPlausible(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    const bool header = InRange(data.nWindRound, 0, 3) && InRange(data.nHandInWind, 0, 3) &&
                        (data.nMinPoints == 0 || data.nMinPoints == 4 || data.nMinPoints == 8);
    // The list sizes are settled first because the seat loop further down indexes vPlayers up to
    // PLAYER_NUM.
    if (!header || data.vSeatStatistics.size() != PLAYER_NUM || data.vSeabed.size() != PLAYER_NUM ||
        data.vPlayers.size() != PLAYER_NUM)
        return false;
    for (const ROUND_PLAYER_DATA& player : data.vPlayers)
        if (!IsFlag(player.nStyle) || !IsFlag(player.nSex))
            return false;

    // A hand in progress holds every tile of the set exactly once; a finished
    // one is never replayed, so only the bounds of the set matter for it.
    const std::map<int, int> counts = CountPais(data);
    int total = 0;
    for (auto [pai, count] : counts) {
        // Validity is tested first, so the copy limit is only looked up for real tile codes.
        if (!IsValidPai(pai) || count > PaiCopiesInSet(pai))
            return false;
        total += count;
    }
    // The flags and tile bounds have been checked for a finished hand too; hand sizes and meld
    // shapes matter only for one in progress.
    if (data.bHandFinished)
        return true;
    // No code exceeds its copies by now, so a full total also proves that none is missing: a gap
    // could only be filled by an excess elsewhere.
    if (total != MJPAI_TOTAL_NUM)
        return false;
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        if (!IsSeatInProgressPlausible(data.vPlayers[seat], seat))
            return false;
    // A flower passes the counts above but not here: it may lie in the wall or among a seat's
    // flowers, not in a discard pile.
    for (const std::vector<int>& pile : data.vSeabed)
        if (!AllOf(pile, IsPlayPai))
            return false;
    return true;
}

bool IsFinishedMatch(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    // Both numbers count from 0, so 3 and 3 mean the last of 4 * 4 = 16 hands. While that hand is
    // still in progress the match is not finished and can be resumed.
    return data.bHandFinished && data.nWindRound == 3 && data.nHandInWind == 3;
}
