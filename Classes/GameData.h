#pragma once
// Everything the game keeps between runs: settings, the best winning hands,
// the best match total per minimum, how often each fan was completed, the
// human's statistics and the seats' coins; and the saved hand. Construction
// loads every file and every change is written at once, so each scene's own
// instance sees the latest data on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "MjManager.h"
#include "RoundData.h"

const int POINTS_LIST_NUM = 288;          // best winning hands kept
const int POINTS_RECORD_FAN_NUM = 40;     // fan-id slots of a record: 39 ids and the -1 after them
const int POINTS_RECORD_DATE_LEN = 64;
const int FAN_COUNTED_NUM = 80;           // fan ids 0..79 are counted; 80 (flowers) is not
const int FAN_ID_NUM = 81;
const int MIN_POINTS_SETTING_NUM = 3;     // minimum points 0, 4, 8
const int GAME_SPEED_MIN = 20;
const int GAME_SPEED_MAX = 150;
const int LANGUAGE_NUM = 3;               // 0 English, 1 traditional Chinese, 2 simplified Chinese

// One best winning hand, a 148-byte block on disk.
struct POINTS_RECORD {
    int32_t nPoints;                          // total fan points; 0 in an empty record
    char szDate[POINTS_RECORD_DATE_LEN];      // "%d-%d-%d  %d:%d", local time of the win
    int16_t sFanIds[POINTS_RECORD_FAN_NUM];   // the fan ids in winning order, then -1
};
static_assert(sizeof(POINTS_RECORD) == 148, "POINTS_RECORD is a 148-byte block on disk");

// The fan ids of a stored hand up to its -1, ending early at any id that is no
// fan, so a damaged file can never make a view index past its tables. None
// for an empty record.
std::vector<int> PointsRecordFanIds(const POINTS_RECORD& record);

class CGameData {
public:
    CGameData();

    bool LoadStanderdModePointsList();
    bool LoadOneGameTotalPoints();
    bool LoadFanCompleteTime();
    bool LoadPlayer0Statistics();
    bool LoadPlayerCoinsNum();
    bool LoadGameSetting();

    void SaveStanderdModePointsList();
    void SaveOneGameTotalPoints();
    void SaveFanCompleteTime();
    void SavePlayer0Statistics();
    void SavePlayerCoinsNum();
    void SaveGameSetting();

    int GetLanguage() const { return m_nLanguage; }
    void SetLanguage(int language);
    float GetSfxVolume() const { return m_fSfxVolume; }
    void SetSfxVolume(float volume);
    int GetGameSpeed() const { return m_nGameSpeed; }
    void SetGameSpeed(int speed);
    bool GetEnglishCharacterArabic() const { return m_bEnglishCharacterArabic; }
    void SetEnglishCharacterArabic(bool on);
    bool GetSoundOn() const { return m_bSoundOn; }
    void SetSoundOn(bool on);
    bool GetDiscardSuggestOpen() const { return m_bDiscardSuggestOpen; }
    void SetDiscardSuggestOpen(bool on);
    int GetPlayer0CoinsNum() const { return m_nPlayerCoinsNum[0]; }

    // A win of the human: enters the hand into the points list (after every
    // record with at least as many points) and counts its fans.
    void FinishOnePlay(int handScore, int fanPoints, const std::vector<int>& fanIds);
    // Stores the match total when it beats the best for this minimum.
    bool OneGameFinish_SaveTotalPoints(int minPoints, int total);
    // The same two changes in memory only, for SaveFinishedHand to save.
    void EnterWin(int fanPoints, const std::vector<int>& fanIds);
    bool EnterMatchTotal(int minPoints, int total);

    // Counts a finished hand on disk in one atomic step: "round_data.save"
    // first gets the finished hand (data, bHandFinished set) together with
    // the lasting records as they now stand in memory; then the records'
    // own files are written, and the saved hand again without them (after
    // the last hand of a match it is deleted). A kill anywhere leaves either
    // the hand uncounted with the hand in progress still saved, or the
    // records in the saved hand, which the next construction writes out.
    // Returns false when the first step failed: then nothing was counted.
    bool SaveFinishedHand(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);

    void SaveRoundData(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL LoadRoundData();
    bool HasRoundData();
    // A saved hand that the table can resume from (IsRoundDataPlausible); the
    // main menu offers the resume only then.
    bool HasPlausibleRoundData();
    void DeleteRoundData();

    // The blocks below are the file contents, in this order.
    POINTS_RECORD m_pointsList[POINTS_LIST_NUM];
    int32_t m_nOneGameTotalPoints[MIN_POINTS_SETTING_NUM];
    int32_t m_nFanCompleteTime[FAN_COUNTED_NUM];
    PLAYER_STATISTICS m_player0Statistics;
    int32_t m_nPlayerCoinsNum[PLAYER_NUM];

    // The settings block, 16 bytes on disk with a padding byte of 0.
    int32_t m_nLanguage;
    float m_fSfxVolume;
    int32_t m_nGameSpeed;
    bool m_bEnglishCharacterArabic;
    bool m_bSoundOn;
    bool m_bDiscardSuggestOpen;

private:
    void SetDefaultSetting();
    void FixLoadedSetting();
    void FixLoadedPointsList();
    // The lasting records a finished hand changes: file and memory block.
    struct SLastingBlock {
        const char* fileName;
        void* block;
        size_t size;
    };
    std::vector<SLastingBlock> LastingBlocks();
    bool WriteRoundFile(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data, bool withLastingRecords);
    // Writes the lasting records and the saved hand without them.
    void CompleteFinishedHand(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& data);
    // At construction: finishes what a kill left of SaveFinishedHand, and
    // removes the temporary files of writes that a kill cut short.
    void CompletePendingHand();
    void RemoveStaleTempFiles();
};

// Save file names.
extern const char STANDARD_POINTS_FILE[];
extern const char ONEGAME_TOTALPOINTS_FILE[];
extern const char FAN_COMPLETE_TIME_FILE[];
extern const char PLAYER0_STATISTICS_FILE[];
extern const char PLAYER_COINS_NUM_FILE[];
extern const char SETTING_FILE[];
extern const char ROUND_DATA_FILE[];
// The desktop host's local leaderboards, one line "<leaderboard id> <best
// score>" each.
extern const char LOCAL_LEADERBOARD_FILE[];
