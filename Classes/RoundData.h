#pragma once
// The saved hand: what the table keeps of a match in progress so that it can
// be resumed, and its byte layout in "round_data.save".
#include <cstdint>
#include <vector>

class CWriter;
class CReader;

// One seat's counters, 24 bytes on disk: the human's lasting statistics in the
// game data store and each seat's statistics of the current match.
struct PLAYER_STATISTICS {
    int32_t nWins = 0;
    int32_t nLoses = 0;
    int32_t nWastes = 0;      // drawn hands
    int32_t nSelfDrawn = 0;
    int32_t nChucks = 0;      // discarded the winning tile
    int32_t nRoundScore = 0;  // sum of the hand scores of the match; only in the per-seat match records
    bool operator==(const PLAYER_STATISTICS& o) const
    {
        return nWins == o.nWins && nLoses == o.nLoses && nWastes == o.nWastes && nSelfDrawn == o.nSelfDrawn &&
               nChucks == o.nChucks && nRoundScore == o.nRoundScore;
    }
};
static_assert(sizeof(PLAYER_STATISTICS) == 24, "PLAYER_STATISTICS is a 24-byte block on disk");

// A meld as saved: the fields of CMjDeadGroup, in its order.
struct ROUND_DATA_DEADGROUP {
    int32_t m_nDropPai = 0;
    int32_t m_nFromId = 0;
    bool m_bExposed = false;
    int32_t m_nFromPos = 0;
    std::vector<int> m_vPai;
    bool operator==(const ROUND_DATA_DEADGROUP& o) const
    {
        return m_nDropPai == o.m_nDropPai && m_nFromId == o.m_nFromId && m_bExposed == o.m_bExposed &&
               m_nFromPos == o.m_nFromPos && m_vPai == o.m_vPai;
    }
};

struct ROUND_PLAYER_DATA {
    std::vector<ROUND_DATA_DEADGROUP> vDeadGroups;
    std::vector<int> vHandPai;
    std::vector<int> vFlowerPai;
    int32_t nStyle = 0;  // play-style flag of a computer seat, 0 or 1
    int32_t nSex = 0;    // voice, 0 or 1
    bool operator==(const ROUND_PLAYER_DATA& o) const
    {
        return vDeadGroups == o.vDeadGroups && vHandPai == o.vHandPai && vFlowerPai == o.vFlowerPai &&
               nStyle == o.nStyle && nSex == o.nSex;
    }
};

struct ROUND_DATA_AFTER_PLAYER0_GET_CONTROL {
    bool bHandFinished = false;  // true: saved after a hand ended, resume starts the next one
    int32_t nWindRound = 0;
    int32_t nHandInWind = 0;
    int32_t nMinPoints = 0;
    int32_t nMatchScore = 0;
    std::vector<PLAYER_STATISTICS> vSeatStatistics;
    std::vector<int> vWall;                 // front: ordinary draws; back: replacement draws
    std::vector<std::vector<int>> vSeabed;  // discard piles in seat order
    std::vector<ROUND_PLAYER_DATA> vPlayers;
    bool operator==(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& o) const
    {
        return bHandFinished == o.bHandFinished && nWindRound == o.nWindRound && nHandInWind == o.nHandInWind &&
               nMinPoints == o.nMinPoints && nMatchScore == o.nMatchScore && vSeatStatistics == o.vSeatStatistics &&
               vWall == o.vWall && vSeabed == o.vSeabed && vPlayers == o.vPlayers;
    }
};

// The most a list read from "round_data.save" may hold. A count beyond it ends
// the read as if the file ended there: the file carries no check of its own,
// and a corrupt count must never size a list.
const int ROUND_MAX_SEATS = 4;        // seat statistics, discard piles, seats
const int ROUND_MAX_TILES = 144;      // the wall, one discard pile
const int ROUND_MAX_DEADGROUPS = 4;   // melds of one seat
const int ROUND_MAX_DEADGROUP_PAI = 4;
const int ROUND_MAX_HAND_PAI = 14;
const int ROUND_MAX_FLOWER_PAI = 8;

// The stream after the format value: fields without padding, bools as one byte.
void WriteRoundData(CWriter& writer, const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);
// Reads into a fresh record. A truncated file keeps what was read; counts read
// past the end are 0 and lists whose count was read get fresh or zero elements.
ROUND_DATA_AFTER_PLAYER0_GET_CONTROL ReadRoundData(CReader& reader);

// Whether the table can resume from a record: four seats, four discard piles,
// four seat statistics, wind round and hand 0..3, minimum 0, 4 or 8, flags 0/1,
// every tile code valid and no tile more often than the set holds. A hand in
// progress must moreover hold the whole set exactly once, with seat 0 at its
// discard (14 tiles counting a meld as three) and the others at 13, melds of
// three or four tiles, and flowers only among the flowers. An implausible
// record is treated like no saved hand.
bool IsRoundDataPlausible(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);

// Saved after the last hand of its match: nothing is left to resume.
bool IsFinishedMatch(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);
