/*
 * Keeps the game's lasting records as memory blocks that are loaded and saved whole through
 * CReader and CWriter, each file being a format integer and then the raw bytes. Construction sets
 * defaults, loads the files over them and then finishes a hand whose save was cut short. A changed
 * setting goes to disk straight away. A finished hand is first entered in memory and then given to
 * SaveFinishedHand, which puts the hand and the records into round_data.save in one replacement
 * before it rewrites the records' own files. LastingBlocks is the shared list that both the
 * writing and the recovery follow.
 */
#include "GameData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "FileRecord.h"
#include "HandHistory.h"

// The blocks are written as memory images; their layout is the file format.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save files are little-endian memory images");

const char STANDARD_POINTS_FILE[] = "standard_points.save";
const char ONEGAME_TOTALPOINTS_FILE[] = "onegame_totalpoints.save";
const char FAN_COMPLETE_TIME_FILE[] = "fan_complete_time.save";
const char PLAYER0_STATISTICS_FILE[] = "player0_statistics.save";
const char PLAYER_COINS_NUM_FILE[] = "player_coins_num.save";
const char SETTING_FILE[] = "setting.save";
const char ROUND_DATA_FILE[] = "round_data.save";
const char LOCAL_LEADERBOARD_FILE[] = "leaderboards.save";

namespace {

const int32_t SAVE_FORMAT_VALUE = 1;  // written first in every file, ignored on reading
const int32_t DEFAULT_COINS[PLAYER_NUM] = {8888, 999999, 999999, 999999};
const int DEFAULT_LANGUAGE = 0;
const float DEFAULT_SFX_VOLUME = 0.6f;
const int DEFAULT_GAME_SPEED = 40;
const int SETTING_BLOCK_SIZE = 16;
// Brackets the lasting records that follow a finished hand in
// "round_data.save"; older files end after the hand and have none.
const int32_t LASTING_RECORDS_MARKER = 0x444C5453;  // "STLD"

// Every file the store writes, whose "<name>.tmp" a killed write may leave.
const char* const SAVE_FILES[] = {STANDARD_POINTS_FILE,   ONEGAME_TOTALPOINTS_FILE, FAN_COMPLETE_TIME_FILE,
                                  PLAYER0_STATISTICS_FILE, PLAYER_COINS_NUM_FILE,    SETTING_FILE,
                                  ROUND_DATA_FILE,         LOCAL_LEADERBOARD_FILE,   HAND_HISTORY_FILE};

// Format value, then the block. A short file fills only the bytes it holds.
bool LoadBlock(const char* fileName, void* block, size_t size)
{
    // The caller must fill the block with defaults first: a missing file leaves it untouched, and
    // a short one leaves its tail. The return value tells only whether the file opened, not
    // whether it was complete.
    CReader reader;
    if (!reader.Open(fileName))
        return false;
    int32_t format = 0;
    reader.ReadInt(&format);
    reader.ReadData(block, size);
    reader.Close();
    return true;
}

void SaveBlock(const char* fileName, const void* block, size_t size)
{
    CWriter writer;
    // A failure is not returned to the caller; it shows in FailedWriteCount, and the old file
    // stays.
    if (!writer.Open(fileName))
        return;
    writer.WriteInt(SAVE_FORMAT_VALUE);
    writer.WriteData(block, static_cast<int64_t>(size));
    writer.Close();
}

// memcpy, because an offset inside a byte block need not be aligned for an int32_t.
void PutInt32(unsigned char* out, int32_t value) { std::memcpy(out, &value, 4); }
int32_t GetInt32(const unsigned char* in)
{
    int32_t value;
    std::memcpy(&value, in, 4);
    return value;
}

// The settings block: bytes 0-3 language, 4-7 volume, 8-11 speed, 12 Arabic
// numerals, 13 sound, 14 discard suggestion, 15 padding (0).
void PackSettingBlock(const CGameData& data, unsigned char block[SETTING_BLOCK_SIZE])
{
    // Clears the padding byte as well, so that equal settings give equal files.
    std::memset(block, 0, SETTING_BLOCK_SIZE);
    PutInt32(block, data.m_nLanguage);
    std::memcpy(block + 4, &data.m_fSfxVolume, 4);
    PutInt32(block + 8, data.m_nGameSpeed);
    block[12] = data.m_bEnglishCharacterArabic ? 1 : 0;
    block[13] = data.m_bSoundOn ? 1 : 0;
    block[14] = data.m_bDiscardSuggestOpen ? 1 : 0;
}

std::string LocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[POINTS_RECORD_DATE_LEN];
    // Numbers are not padded: 5 March 2024 at 09:07 becomes "2024-3-5  9:7".
    std::snprintf(text, sizeof text, "%d-%d-%d  %d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return text;
}

POINTS_RECORD MakePointsRecord(int fanPoints, const std::vector<int>& fanIds)
{
    POINTS_RECORD record;
    // The record goes to disk as a memory image, so the bytes after the date text and the unused
    // fan slots must not hold leftovers.
    std::memset(&record, 0, sizeof record);
    record.nPoints = fanPoints;
    // One slot is held back for the closing -1. Three ids fill slots 0 to 2 and put -1 in slot 3;
    // 50 ids are cut to 39, with -1 in slot 39.
    const size_t stored = std::min(fanIds.size(), static_cast<size_t>(POINTS_RECORD_FAN_NUM - 1));
    for (size_t i = 0; i < stored; ++i)
        record.sFanIds[i] = static_cast<int16_t>(fanIds[i]);
    record.sFanIds[stored] = -1;
    std::snprintf(record.szDate, sizeof record.szDate, "%s", LocalTimeText().c_str());
    return record;
}

}  // namespace

std::vector<int> PointsRecordFanIds(const POINTS_RECORD& record)
{
    std::vector<int> ids;
    // A zeroed record has fan id 0 in its slots, which is a valid id, so the points are what tells
    // an empty record apart.
    if (record.nPoints == 0)
        return ids;  // an empty record
    for (int16_t id : record.sFanIds) {
        if (id < 0 || id >= FAN_ID_NUM)
            break;
        ids.push_back(id);
    }
    return ids;
}

// Each block gets its default before its load, since a load replaces only the bytes its file
// holds. CompletePendingHand must come last: the records it finds in the saved hand are newer than
// those in the separate files, and an earlier call would have them overwritten by the loads.
CGameData::CGameData()
{
    RemoveStaleTempFiles();
    std::memset(m_pointsList, 0, sizeof m_pointsList);
    LoadStanderdModePointsList();
    std::memset(m_nOneGameTotalPoints, 0, sizeof m_nOneGameTotalPoints);
    LoadOneGameTotalPoints();
    std::memset(m_nFanCompleteTime, 0, sizeof m_nFanCompleteTime);
    LoadFanCompleteTime();
    m_player0Statistics = PLAYER_STATISTICS();
    LoadPlayer0Statistics();
    std::copy(std::begin(DEFAULT_COINS), std::end(DEFAULT_COINS), m_nPlayerCoinsNum);
    LoadPlayerCoinsNum();
    SetDefaultSetting();
    LoadGameSetting();
    CompletePendingHand();
}

bool CGameData::LoadStanderdModePointsList()
{
    const bool opened = LoadBlock(STANDARD_POINTS_FILE, m_pointsList, sizeof m_pointsList);
    // Run even when the file did not open; the zeroed list is unchanged by it.
    FixLoadedPointsList();
    return opened;
}

// A damaged date must still end inside its field when a view shows it.
void CGameData::FixLoadedPointsList()
{
    for (POINTS_RECORD& record : m_pointsList)
        record.szDate[POINTS_RECORD_DATE_LEN - 1] = '\0';
}

bool CGameData::LoadOneGameTotalPoints()
{
    return LoadBlock(ONEGAME_TOTALPOINTS_FILE, m_nOneGameTotalPoints, sizeof m_nOneGameTotalPoints);
}

bool CGameData::LoadFanCompleteTime()
{
    return LoadBlock(FAN_COMPLETE_TIME_FILE, m_nFanCompleteTime, sizeof m_nFanCompleteTime);
}

bool CGameData::LoadPlayer0Statistics()
{
    return LoadBlock(PLAYER0_STATISTICS_FILE, &m_player0Statistics, sizeof m_player0Statistics);
}

bool CGameData::LoadPlayerCoinsNum()
{
    return LoadBlock(PLAYER_COINS_NUM_FILE, m_nPlayerCoinsNum, sizeof m_nPlayerCoinsNum);
}

bool CGameData::LoadGameSetting()
{
    unsigned char block[SETTING_BLOCK_SIZE];
    // Packs the current settings as defaults, so that a file ending after 8 bytes changes language
    // and volume and keeps the speed and the switches.
    PackSettingBlock(*this, block);
    if (!LoadBlock(SETTING_FILE, block, sizeof block))
        return false;
    m_nLanguage = GetInt32(block);
    std::memcpy(&m_fSfxVolume, block + 4, 4);
    m_nGameSpeed = GetInt32(block + 8);
    // Compared with 0 because a damaged byte such as 7 copied straight into a bool would be
    // undefined behaviour.
    m_bEnglishCharacterArabic = block[12] != 0;
    m_bSoundOn = block[13] != 0;
    m_bDiscardSuggestOpen = block[14] != 0;
    FixLoadedSetting();
    return true;
}

void CGameData::SaveStanderdModePointsList() { SaveBlock(STANDARD_POINTS_FILE, m_pointsList, sizeof m_pointsList); }

void CGameData::SaveOneGameTotalPoints()
{
    SaveBlock(ONEGAME_TOTALPOINTS_FILE, m_nOneGameTotalPoints, sizeof m_nOneGameTotalPoints);
}

void CGameData::SaveFanCompleteTime()
{
    SaveBlock(FAN_COMPLETE_TIME_FILE, m_nFanCompleteTime, sizeof m_nFanCompleteTime);
}

void CGameData::SavePlayer0Statistics()
{
    SaveBlock(PLAYER0_STATISTICS_FILE, &m_player0Statistics, sizeof m_player0Statistics);
}

void CGameData::SavePlayerCoinsNum() { SaveBlock(PLAYER_COINS_NUM_FILE, m_nPlayerCoinsNum, sizeof m_nPlayerCoinsNum); }

void CGameData::SaveGameSetting()
{
    unsigned char block[SETTING_BLOCK_SIZE];
    PackSettingBlock(*this, block);
    SaveBlock(SETTING_FILE, block, sizeof block);
}

void CGameData::SetDefaultSetting()
{
    m_nLanguage = DEFAULT_LANGUAGE;
    m_fSfxVolume = DEFAULT_SFX_VOLUME;
    m_nGameSpeed = DEFAULT_GAME_SPEED;
    m_bEnglishCharacterArabic = false;
    m_bSoundOn = true;
    m_bDiscardSuggestOpen = false;
}

// A damaged settings file must not hand the views a language they cannot
// index, a volume the mixer cannot use or a pace that stalls the table.
void CGameData::FixLoadedSetting()
{
    if (m_nLanguage < 0 || m_nLanguage >= LANGUAGE_NUM)
        m_nLanguage = DEFAULT_LANGUAGE;
    // clamp would let a NaN through, as its comparisons are all false, hence the test before it.
    // An infinite volume also becomes the default 0.6, while 1.7 becomes 1.0.
    m_fSfxVolume = std::isfinite(m_fSfxVolume) ? std::clamp(m_fSfxVolume, 0.0f, 1.0f) : DEFAULT_SFX_VOLUME;
    m_nGameSpeed = std::clamp<int32_t>(m_nGameSpeed, GAME_SPEED_MIN, GAME_SPEED_MAX);
}

// Like the other setters, this rewrites the whole settings file with the values this instance
// holds, not just the one that changed.
void CGameData::SetLanguage(int language)
{
    m_nLanguage = language;
    SaveGameSetting();
}

void CGameData::SetSfxVolume(float volume)
{
    m_fSfxVolume = volume;
    SaveGameSetting();
}

void CGameData::SetGameSpeed(int speed)
{
    m_nGameSpeed = speed;
    SaveGameSetting();
}

void CGameData::SetEnglishCharacterArabic(bool on)
{
    m_bEnglishCharacterArabic = on;
    SaveGameSetting();
}

void CGameData::SetSoundOn(bool on)
{
    m_bSoundOn = on;
    SaveGameSetting();
}

void CGameData::SetDiscardSuggestOpen(bool on)
{
    m_bDiscardSuggestOpen = on;
    SaveGameSetting();
}

void CGameData::FinishOnePlay(int /*handScore*/, int fanPoints, const std::vector<int>& fanIds)
{
    // The list and the fan counts go to two separate files here, one after the other.
    // SaveFinishedHand is the path that saves them as one step.
    EnterWin(fanPoints, fanIds);
    SaveStanderdModePointsList();
    SaveFanCompleteTime();
}

void CGameData::EnterWin(int fanPoints, const std::vector<int>& fanIds)
{
    POINTS_RECORD* const end = m_pointsList + POINTS_LIST_NUM;
    // The list is kept in falling order of points, and the strict comparison puts a tie behind the
    // older hands: 20 entered into 30, 20, 20, 10 takes the place of the 10. Empty records have 0
    // points, so a win with points lands before them, and a win of 0 finds no slot in a list
    // without negative entries.
    POINTS_RECORD* const slot =
        std::find_if(m_pointsList, end, [fanPoints](const POINTS_RECORD& r) { return r.nPoints < fanPoints; });
    if (slot != end) {
        // Moves the later records down by one, working from the back because the ranges overlap;
        // the last record drops out.
        std::copy_backward(slot, end - 1, end);
        *slot = MakePointsRecord(fanPoints, fanIds);
    }
    // Fans are counted even when the hand did not make the list, and an id that appears twice
    // counts twice.
    for (int id : fanIds)
        if (id >= 0 && id < FAN_COUNTED_NUM)
            ++m_nFanCompleteTime[id];
}

bool CGameData::OneGameFinish_SaveTotalPoints(int minPoints, int total)
{
    if (!EnterMatchTotal(minPoints, total))
        return false;
    SaveOneGameTotalPoints();
    return true;
}

bool CGameData::EnterMatchTotal(int minPoints, int total)
{
    // Slot 1 holds the best for a minimum of 4 and slot 2 for 8; every other minimum shares slot
    // 0.
    const int index = minPoints == 4 ? 1 : (minPoints == 8 ? 2 : 0);
    // Equalling the best is no change. Over the 0 that a missing file leaves, a total must be
    // positive to be stored.
    if (m_nOneGameTotalPoints[index] >= total)
        return false;
    m_nOneGameTotalPoints[index] = total;
    return true;
}

// The order and sizes of this list are the layout of the records inside round_data.save.
// WriteRoundFile and CompletePendingHand both walk it, so a change here makes a pending file
// written earlier read wrongly. The pointers lead into this object and are valid only while it
// lives.
std::vector<CGameData::SLastingBlock> CGameData::LastingBlocks()
{
    return {
        {PLAYER0_STATISTICS_FILE, &m_player0Statistics, sizeof m_player0Statistics},
        {PLAYER_COINS_NUM_FILE, m_nPlayerCoinsNum, sizeof m_nPlayerCoinsNum},
        {FAN_COMPLETE_TIME_FILE, m_nFanCompleteTime, sizeof m_nFanCompleteTime},
        {ONEGAME_TOTALPOINTS_FILE, m_nOneGameTotalPoints, sizeof m_nOneGameTotalPoints},
        {STANDARD_POINTS_FILE, m_pointsList, sizeof m_pointsList},
    };
}

// Enter the win and the match total in memory before calling this, as the blocks are copied as
// they stand. The data must have bHandFinished set, or CompletePendingHand will ignore the records
// written with it.
bool CGameData::SaveFinishedHand(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    // Without this step on disk the hand is not counted at all: the records
    // stay as they were, and the next finished hand's records include it.
    if (!WriteRoundFile(data, true))
        return false;
    CompleteFinishedHand(data);
    return true;
}

// Writing absolute values, not increments, makes this safe to repeat.
void CGameData::CompleteFinishedHand(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data)
{
    // The records' own files come before the round file, because until they are written the copy
    // in round_data.save is what recovery needs.
    for (const SLastingBlock& lasting : LastingBlocks())
        SaveBlock(lasting.fileName, lasting.block, lasting.size);
    if (IsFinishedMatch(data))
        DeleteRoundData();
    else
        WriteRoundFile(data, false);
}

void CGameData::CompletePendingHand()
{
    // Recovers in two stages: everything is read and checked first, and memory changes only after
    // both markers have matched. The early returns leave the loaded records and the files as they
    // are; the reader's destructor closes the file.
    CReader reader;
    if (!reader.Open(ROUND_DATA_FILE))
        return;
    int32_t format = 0;
    reader.ReadInt(&format);
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data = ReadRoundData(reader);
    // Stays 0 when the file ends after the hand, so a file without records stops at the check
    // below.
    int32_t marker = 0;
    reader.ReadInt(&marker);
    if (marker != LASTING_RECORDS_MARKER || !data.bHandFinished)
        return;
    // Read into copies: the records count only when the closing marker is there.
    std::vector<SLastingBlock> blocks = LastingBlocks();
    std::vector<std::vector<unsigned char>> read;
    for (const SLastingBlock& lasting : blocks) {
        read.emplace_back(lasting.size);
        reader.ReadData(read.back().data(), lasting.size);
    }
    // The reset matters: at the end of the file ReadInt leaves the old value, and the opening
    // marker would then pass for the closing one.
    marker = 0;
    reader.ReadInt(&marker);
    // Closed here because CompleteFinishedHand replaces or deletes this same file.
    reader.Close();
    if (marker != LASTING_RECORDS_MARKER)
        return;
    for (size_t i = 0; i < blocks.size(); ++i)
        std::memcpy(blocks[i].block, read[i].data(), blocks[i].size);
    // The list now holds bytes straight from the file again, so the dates need their end mark
    // anew.
    FixLoadedPointsList();
    CompleteFinishedHand(data);
}

void CGameData::RemoveStaleTempFiles()
{
    // Most of these names are normally absent, and the failed remove is ignored. A file added to
    // the store must be added to SAVE_FILES too, or its leftovers stay.
    for (const char* name : SAVE_FILES)
        std::remove((GetWritablePath() + TempFileName(name)).c_str());
}

void CGameData::SaveRoundData(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data) { WriteRoundFile(data, false); }

bool CGameData::WriteRoundFile(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data, bool withLastingRecords)
{
    CWriter writer;
    if (!writer.Open(ROUND_DATA_FILE))
        return false;
    writer.WriteInt(SAVE_FORMAT_VALUE);
    WriteRoundData(writer, data);
    // The tail is marker, records, marker. The second marker shows that the records before it are
    // complete.
    if (withLastingRecords) {
        writer.WriteInt(LASTING_RECORDS_MARKER);
        for (const SLastingBlock& lasting : LastingBlocks())
            writer.WriteData(lasting.block, static_cast<int64_t>(lasting.size));
        writer.WriteInt(LASTING_RECORDS_MARKER);
    }
    // The writes above report nothing, so the result of Close is what tells whether the file was
    // replaced.
    return writer.Close();
}

ROUND_DATA_AFTER_PLAYER0_GET_CONTROL CGameData::LoadRoundData()
{
    CReader reader;
    if (!reader.Open(ROUND_DATA_FILE))
        return ROUND_DATA_AFTER_PLAYER0_GET_CONTROL();
    // Read just to move past it to the hand; any lasting records after the hand are left unread.
    int32_t format = 0;
    reader.ReadInt(&format);
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data = ReadRoundData(reader);
    reader.Close();
    return data;
}

bool CGameData::HasRoundData()
{
    CReader reader;
    // Tells only that the file opens, not that its contents can be resumed; HasPlausibleRoundData
    // checks those.
    const bool opened = reader.Open(ROUND_DATA_FILE);
    reader.Close();
    return opened;
}

// A missing file loads as an empty record, which is not plausible.
bool CGameData::HasPlausibleRoundData() { return IsRoundDataPlausible(LoadRoundData()); }

void CGameData::DeleteRoundData() { DeleteFile(ROUND_DATA_FILE); }
