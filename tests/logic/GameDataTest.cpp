/*
 * Tests CGameData, which holds settings, statistics, coins, fan counts and best hands in memory
 * and keeps each group in its own save file. Constructing a store loads whatever files exist, so
 * most tests change one store or write raw bytes, then construct another and compare. Files start
 * with a four-byte format value followed by the raw block, and short or damaged ones must still
 * give usable values. The last tests cover a finished hand, whose saved file briefly carries the
 * other records too, so that a later store can complete an interrupted save.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <unistd.h>
#include <vector>

#include "FileRecord.h"
#include "GameData.h"
#include "TempSaveDir.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Builds file contents independently of the host's byte order. The cast to unsigned makes the
// shift well defined for negative values: -42 is 0xFFFFFFD6 and gives D6 FF FF FF.
Bytes LittleEndian(std::initializer_list<int32_t> values)
{
    Bytes bytes;
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i)));
    return bytes;
}

// The first argument is a copy, so the caller's vector stays unchanged.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A fresh save directory per test, never a home directory.
class GameDataTest : public ::testing::Test {
protected:
    Bytes ReadBytes(const std::string& name) const { return m_save.Read(name); }
    void WriteBytes(const std::string& name, const Bytes& bytes) const { m_save.Write(name, bytes); }

    // Declared before m_dir, which is initialised from it.
    TempSaveDir m_save{"gamedata"};
    fs::path m_dir = m_save.path();
};

// Copies the raw slots, including the -1 that ends the list and whatever follows it.
// PointsRecordFanIds stops at the end of the list instead.
std::vector<int> StoredFanIds(const POINTS_RECORD& record)
{
    return std::vector<int>(record.sFanIds, record.sFanIds + POINTS_RECORD_FAN_NUM);
}

}  // namespace

TEST_F(GameDataTest, FreshStoreHasTheDefaults)
{
    CGameData data;
    EXPECT_EQ(data.GetLanguage(), 0);
    EXPECT_FLOAT_EQ(data.GetSfxVolume(), 0.6f);
    EXPECT_EQ(data.GetGameSpeed(), 40);
    EXPECT_FALSE(data.GetEnglishCharacterArabic());
    EXPECT_TRUE(data.GetSoundOn());
    EXPECT_FALSE(data.GetDiscardSuggestOpen());
    EXPECT_EQ(data.GetPlayer0CoinsNum(), 8888);
    EXPECT_EQ(std::vector<int>(data.m_nPlayerCoinsNum, data.m_nPlayerCoinsNum + 4),
              (std::vector<int>{8888, 999999, 999999, 999999}));
    EXPECT_EQ(data.m_player0Statistics, PLAYER_STATISTICS());
    for (const POINTS_RECORD& record : data.m_pointsList)
        ASSERT_EQ(record.nPoints, 0);
    // Loading reports false when the file does not exist; the defaults checked above stay in
    // place.
    EXPECT_FALSE(data.LoadGameSetting());
    EXPECT_FALSE(data.HasRoundData());
    EXPECT_TRUE(fs::is_empty(m_dir)) << "loading writes nothing";
}

TEST_F(GameDataTest, SettingFileOfAFreshStoreIsExact)
{
    CGameData data;
    data.SaveGameSetting();
    // As an IEEE 754 single, 0.6f is 0x3F19999A, stored lowest byte first. The block is 4 + 4 + 4
    // + 3 + 1 = 16 bytes, and the padding byte must be zero for the file to be reproducible.
    const Bytes expected = {0x01, 0, 0, 0,         // format value
                            0, 0, 0, 0,            // language
                            0x9A, 0x99, 0x19, 0x3F,  // 0.6f
                            40, 0, 0, 0,           // game speed
                            0, 1, 0,               // Arabic numerals, sound, suggestion
                            0};                    // padding
    EXPECT_EQ(ReadBytes("setting.save"), expected);
}

TEST_F(GameDataTest, EveryFileIsTheFormatValueThenItsBlock)
{
    struct Case {
        const char* file;
        std::function<void(CGameData&)> save;
        size_t size;
    };
    // The sizes follow from the layouts. A points record takes 4 bytes of points, 64 of date and
    // 40 fan ids of 2 bytes, 148 in all, and 288 records make 42624. The fan counts are 80
    // integers of 4 bytes, hence 320. A changed struct breaks these numbers and with them the
    // reading of existing files.
    const Case cases[] = {
        {"standard_points.save", [](CGameData& d) { d.SaveStanderdModePointsList(); }, 4 + 42624},
        {"onegame_totalpoints.save", [](CGameData& d) { d.SaveOneGameTotalPoints(); }, 4 + 12},
        {"fan_complete_time.save", [](CGameData& d) { d.SaveFanCompleteTime(); }, 4 + 320},
        {"player0_statistics.save", [](CGameData& d) { d.SavePlayer0Statistics(); }, 4 + 24},
        {"player_coins_num.save", [](CGameData& d) { d.SavePlayerCoinsNum(); }, 4 + 16},
        {"setting.save", [](CGameData& d) { d.SaveGameSetting(); }, 4 + 16},
    };
    CGameData data;
    for (const Case& c : cases) {
        c.save(data);
        const Bytes bytes = ReadBytes(c.file);
        ASSERT_EQ(bytes.size(), c.size) << c.file;
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), LittleEndian({1})) << c.file;
    }
    EXPECT_EQ(ReadBytes("player_coins_num.save"), LittleEndian({1, 8888, 999999, 999999, 999999}));
}

TEST_F(GameDataTest, SettersPersistAtOnce)
{
    {
        CGameData data;
        data.SetLanguage(2);
        data.SetSfxVolume(0.25f);
        data.SetGameSpeed(120);
        data.SetEnglishCharacterArabic(true);
        data.SetSoundOn(false);
        data.SetDiscardSuggestOpen(true);
    }
    // The first store is gone and nobody called SaveGameSetting, so these values can only come
    // from what the setters wrote.
    CGameData data;
    EXPECT_EQ(data.GetLanguage(), 2);
    EXPECT_FLOAT_EQ(data.GetSfxVolume(), 0.25f);
    EXPECT_EQ(data.GetGameSpeed(), 120);
    EXPECT_TRUE(data.GetEnglishCharacterArabic());
    EXPECT_FALSE(data.GetSoundOn());
    EXPECT_TRUE(data.GetDiscardSuggestOpen());
    // 0x3E800000 is the bit pattern of 0.25f. The last four bytes are the three switches and the
    // padding.
    EXPECT_EQ(ReadBytes("setting.save"),
              Concat(LittleEndian({1, 2, 0x3E800000, 120}), Bytes{1, 0, 1, 0}));
}

TEST_F(GameDataTest, ShortFilesKeepTheDefaultsForWhatTheyLack)
{
    // A settings file of 12 bytes after the format value: the switches stay.
    WriteBytes("setting.save", Concat(LittleEndian({77, 1}), Concat(Bytes{0x00, 0x00, 0x80, 0x3E}, LittleEndian({90}))));
    // The coins of seat 0 only, and half of seat 1's.
    WriteBytes("player_coins_num.save", Concat(LittleEndian({1, 1234}), Bytes{0x01, 0x00}));
    // The format value alone.
    WriteBytes("player0_statistics.save", LittleEndian({1}));
    // An empty file exists but lacks even the format value. It still counts as loaded below, while
    // the missing fan file does not.
    WriteBytes("onegame_totalpoints.save", {});

    CGameData data;
    // The format value 77 in this file is accepted like any other, so the language is the 1 after
    // it.
    EXPECT_EQ(data.GetLanguage(), 1);
    EXPECT_FLOAT_EQ(data.GetSfxVolume(), 0.25f);
    EXPECT_EQ(data.GetGameSpeed(), 90);
    EXPECT_FALSE(data.GetEnglishCharacterArabic());
    EXPECT_TRUE(data.GetSoundOn());
    EXPECT_FALSE(data.GetDiscardSuggestOpen());
    // Seat 1 had only its two low bytes in the file. The default 999999 is 0x000F423F, so its
    // upper half stays and the result is 0x000F0001, or 983041.
    EXPECT_EQ(std::vector<int>(data.m_nPlayerCoinsNum, data.m_nPlayerCoinsNum + 4),
              (std::vector<int>{1234, (999999 & ~0xFFFF) | 0x0001, 999999, 999999}));
    EXPECT_EQ(data.m_player0Statistics, PLAYER_STATISTICS());
    EXPECT_TRUE(data.LoadPlayer0Statistics());
    EXPECT_TRUE(data.LoadOneGameTotalPoints());
    EXPECT_FALSE(data.LoadFanCompleteTime());
}

TEST_F(GameDataTest, LongerFilesAndAnyFormatValueAreAccepted)
{
    // The first number is the format value, the next six fill the statistics, and the two 99s lie
    // beyond the block and are ignored.
    WriteBytes("player0_statistics.save", LittleEndian({-42, 1, 2, 3, 4, 5, 0, 99, 99}));
    CGameData data;
    const PLAYER_STATISTICS expected{1, 2, 3, 4, 5, 0};
    EXPECT_EQ(data.m_player0Statistics, expected);
}

TEST_F(GameDataTest, DamagedSettingsAreBroughtIntoRange)
{
    struct Case {
        int32_t language;
        float volume;
        int32_t speed;
        unsigned char flag;
        int32_t expectedLanguage;
        float expectedVolume;
        int32_t expectedSpeed;
    };
    // A language outside 0 to 2 falls back to 0. A finite volume is clamped to 0 to 1, but NaN and
    // infinity give the default 0.6. Speed is clamped to 20 to 150, so 151 becomes 150 and -7
    // becomes 20.
    const Case cases[] = {
        {3, 1.5f, 0, 2, 0, 1.0f, 20},
        {-1, -0.5f, 151, 255, 0, 0.0f, 150},
        {2, std::numeric_limits<float>::quiet_NaN(), 40, 1, 2, 0.6f, 40},
        {1, std::numeric_limits<float>::infinity(), -7, 1, 1, 0.6f, 20},
    };
    for (const Case& c : cases) {
        Bytes volume(4);
        // Copies the bit pattern, so that NaN and infinity reach the file unchanged.
        std::memcpy(volume.data(), &c.volume, 4);
        WriteBytes("setting.save", Concat(Concat(LittleEndian({1, c.language}), volume),
                                          Concat(LittleEndian({c.speed}), Bytes{c.flag, c.flag, c.flag, 0})));
        CGameData data;
        EXPECT_EQ(data.GetLanguage(), c.expectedLanguage) << c.language;
        EXPECT_FLOAT_EQ(data.GetSfxVolume(), c.expectedVolume) << c.volume;
        EXPECT_EQ(data.GetGameSpeed(), c.expectedSpeed) << c.speed;
        // Flag bytes such as 2 and 255 are not valid contents for a bool, so the loader has to
        // turn a nonzero byte into a plain true.
        EXPECT_TRUE(data.GetEnglishCharacterArabic());
        EXPECT_TRUE(data.GetSoundOn());
        EXPECT_TRUE(data.GetDiscardSuggestOpen());
    }
}

TEST_F(GameDataTest, WinsAreKeptInDescendingOrderWithNewerTiesLast)
{
    CGameData data;
    data.FinishOnePlay(0, 10, {1});
    data.FinishOnePlay(0, 30, {2});
    data.FinishOnePlay(0, 10, {3});
    data.FinishOnePlay(0, 20, {4});
    data.FinishOnePlay(0, 0, {5});   // never entered: empty records hold 0
    data.FinishOnePlay(0, -3, {6});
    // The first fan id identifies each win. The two wins of 10 keep their order of entry, 1 before
    // 3, and the fifth slot is still an empty record.
    const int expectedPoints[] = {30, 20, 10, 10, 0};
    const int expectedFirstFan[] = {2, 4, 1, 3, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(data.m_pointsList[i].nPoints, expectedPoints[i]) << i;
        EXPECT_EQ(data.m_pointsList[i].sFanIds[0], expectedFirstFan[i]) << i;
    }
    EXPECT_EQ(data.m_nFanCompleteTime[5], 1) << "the fans of a hand not entered are still counted";

    CGameData reloaded;
    // Compares the whole list, including unused slots and the bytes after each date, so the file
    // must return it byte for byte.
    EXPECT_EQ(std::memcmp(reloaded.m_pointsList, data.m_pointsList, sizeof data.m_pointsList), 0);
    EXPECT_EQ(std::vector<int>(reloaded.m_nFanCompleteTime, reloaded.m_nFanCompleteTime + FAN_COUNTED_NUM),
              std::vector<int>(data.m_nFanCompleteTime, data.m_nFanCompleteTime + FAN_COUNTED_NUM));
}

TEST_F(GameDataTest, AFullListKeepsTheOlderOfEqualWins)
{
    CGameData data;
    // Win k carries the fans k / 80 and k % 80, which tell the wins apart.
    for (int k = 0; k < POINTS_LIST_NUM + 1; ++k)
        data.FinishOnePlay(0, 10, {k / 80, k % 80});
    for (int k = 0; k < POINTS_LIST_NUM; ++k) {
        ASSERT_EQ(data.m_pointsList[k].nPoints, 10) << k;
        ASSERT_EQ(PointsRecordFanIds(data.m_pointsList[k]), (std::vector<int>{k / 80, k % 80})) << k;
    }
    // Win 288 was not entered, but its fans 3 and 48 were counted: fan 48 as
    // k % 80 of k = 48, 128, 208, 288; fan 3 as k / 80 of k = 240..288 and as
    // k % 80 of k = 3, 83, 163, 243.
    EXPECT_EQ(data.m_nFanCompleteTime[48], 4);
    EXPECT_EQ(data.m_nFanCompleteTime[3], 49 + 4);
    const int higher = 11;
    data.FinishOnePlay(0, higher, {7});
    EXPECT_EQ(data.m_pointsList[0].nPoints, higher);
    // The win of 11 pushes the others down by one. Win 287 drops out and win 286 becomes the last:
    // 286 = 3 * 80 + 46.
    EXPECT_EQ(PointsRecordFanIds(data.m_pointsList[POINTS_LIST_NUM - 1]), (std::vector<int>{3, 46}))
        << "the last record falls off";
}

TEST_F(GameDataTest, AWinStoresAtMost39FanIdsThenMinusOneAndTheDate)
{
    std::vector<int> fans;
    // More ids than the 40 slots can hold. The last slot is reserved for the -1, so ids 0 to 38
    // are kept.
    for (int i = 0; i < 45; ++i)
        fans.push_back(i);
    CGameData data;
    data.FinishOnePlay(123, 64, fans);
    const POINTS_RECORD& record = data.m_pointsList[0];
    std::vector<int> expected(fans.begin(), fans.begin() + 39);
    expected.push_back(-1);
    EXPECT_EQ(StoredFanIds(record), expected);
    // "year-month-day  hour:minute" without zero padding: printing the parsed
    // numbers again gives the same text.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // A space in the scan pattern matches any run of blanks, so this alone would accept a single
    // space. Printing the numbers again checks the exact two.
    ASSERT_EQ(std::sscanf(record.szDate, "%d-%d-%d %d:%d", &year, &month, &day, &hour, &minute), 5) << record.szDate;
    char reprinted[64];
    std::snprintf(reprinted, sizeof reprinted, "%d-%d-%d  %d:%d", year, month, day, hour, minute);
    EXPECT_STREQ(record.szDate, reprinted);
    // Catches a year left as an offset from 1900 or cut to two digits.
    EXPECT_GE(year, 2024);
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59) << record.szDate;

    data.FinishOnePlay(0, 8, {60, 61});
    // The win of 8 ranks below the 64 and lands in slot 1. The 0 after the -1 shows that unused
    // slots are zeroed.
    EXPECT_EQ(std::vector<int>(data.m_pointsList[1].sFanIds, data.m_pointsList[1].sFanIds + 4),
              (std::vector<int>{60, 61, -1, 0}));
}

TEST_F(GameDataTest, OnlyFans0To79AreCounted)
{
    CGameData data;
    // Only 79 once and 0 twice are counted, which makes the total of 3. The ids 80, 81, -1 and 200
    // lie outside the array and must not write past its ends.
    data.FinishOnePlay(0, 12, {80, 80, 80, 79, 0, 0, 81, -1, 200});
    EXPECT_EQ(data.m_nFanCompleteTime[79], 1);
    EXPECT_EQ(data.m_nFanCompleteTime[0], 2);
    int total = 0;
    for (int count : data.m_nFanCompleteTime)
        total += count;
    EXPECT_EQ(total, 3);
    EXPECT_EQ(ReadBytes("fan_complete_time.save").size(), 4u + 320u);
}

TEST_F(GameDataTest, BestMatchTotalPerMinimum)
{
    struct Step {
        int minPoints;
        int total;
        bool stored;
        // Holds all three totals, so a value written to the wrong slot shows up too.
        std::vector<int> after;
    };
    // The steps build on each other, so their order matters. Minimum 0 uses slot 0, 4 uses slot 1
    // and 8 uses slot 2. A total is stored only if it beats the present one, so the second 60 and
    // a total of 0 are refused.
    const Step steps[] = {
        {4, 60, true, {0, 60, 0}},  {4, 50, false, {0, 60, 0}}, {4, 60, false, {0, 60, 0}},
        {8, 50, true, {0, 60, 50}}, {0, 0, false, {0, 60, 50}}, {0, -5, false, {0, 60, 50}},
        {3, 9, true, {9, 60, 50}},  // any other minimum counts as 0
    };
    CGameData data;
    for (const Step& s : steps) {
        EXPECT_EQ(data.OneGameFinish_SaveTotalPoints(s.minPoints, s.total), s.stored) << s.minPoints << " " << s.total;
        EXPECT_EQ(std::vector<int>(data.m_nOneGameTotalPoints, data.m_nOneGameTotalPoints + 3), s.after);
    }
    CGameData reloaded;
    EXPECT_EQ(std::vector<int>(reloaded.m_nOneGameTotalPoints, reloaded.m_nOneGameTotalPoints + 3),
              (std::vector<int>{9, 60, 50}));
}

TEST_F(GameDataTest, StatisticsAndCoinsChangedDirectlyAreSaved)
{
    {
        CGameData data;
        data.m_player0Statistics.nWins = 3;
        data.m_player0Statistics.nChucks = 2;
        data.SavePlayer0Statistics();
        // These fields are public and changing them writes nothing; the Save calls do that.
        data.m_nPlayerCoinsNum[0] -= 100;
        data.m_nPlayerCoinsNum[3] += 100;
        data.SavePlayerCoinsNum();
    }
    // Pins the field order as well: nWins is the first of the six integers and nChucks the fifth.
    EXPECT_EQ(ReadBytes("player0_statistics.save"), LittleEndian({1, 3, 0, 0, 0, 2, 0}));
    CGameData data;
    EXPECT_EQ(data.GetPlayer0CoinsNum(), 8788);
    // 999999 + 100 shows that the starting amount is not an upper bound.
    EXPECT_EQ(data.m_nPlayerCoinsNum[3], 1000099);
}

TEST_F(GameDataTest, DamagedPointsListStaysSafeToShow)
{
    // Dates without their NUL and fan ids that name no fan.
    Bytes file = LittleEndian({1, 20});
    // Fills the 64-byte date completely, leaving no room for a terminator. Loading has to set the
    // last byte to NUL, hence the length of 63 below.
    file.insert(file.end(), 64, 'x');
    for (int16_t id : {5, 81, 6})
        file.insert(file.end(), {static_cast<unsigned char>(id), 0});
    // Constructed before the file is written, so that the explicit load below is the one being
    // tested.
    CGameData data;
    WriteBytes("standard_points.save", file);
    ASSERT_TRUE(data.LoadStanderdModePointsList());
    EXPECT_EQ(data.m_pointsList[0].nPoints, 20);
    EXPECT_EQ(std::strlen(data.m_pointsList[0].szDate), 63u);
    // Reading stops at the invalid 81, so the valid 6 behind it is not listed.
    EXPECT_EQ(PointsRecordFanIds(data.m_pointsList[0]), (std::vector<int>{5}));
    // The file ends inside the first record, so the remaining records stay empty.
    EXPECT_EQ(data.m_pointsList[1].nPoints, 0);
    EXPECT_TRUE(PointsRecordFanIds(data.m_pointsList[1]).empty()) << "an empty record has no fans";
}

namespace {
// A finished hand, as the table saves it (the plausibility of its tiles does
// not matter to the store).
ROUND_DATA_AFTER_PLAYER0_GET_CONTROL FinishedHand(int windRound, int handInWind)
{
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data;
    data.bHandFinished = true;
    data.nWindRound = windRound;
    data.nHandInWind = handInWind;
    data.nMatchScore = 34;
    data.vSeatStatistics.assign(4, PLAYER_STATISTICS());
    // One win in the hand's own statistics. These are separate from the store's statistics, which
    // change only through CountAWin or loaded records.
    data.vSeatStatistics[0].nWins = 1;
    return data;
}

// The store's state of a won hand: statistics, coins, a best hand.
void CountAWin(CGameData& data)
{
    // The statistics and coins are changed in memory only; SaveFinishedHand is what has to bring
    // them to disk.
    ++data.m_player0Statistics.nWins;
    data.m_nPlayerCoinsNum[0] += 34;
    data.m_nPlayerCoinsNum[2] -= 18;
    data.EnterWin(10, {38, 80});
}
}  // namespace

TEST_F(GameDataTest, AFinishedHandIsCountedInEveryFileAndSavedWithoutItsRecords)
{
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL hand = FinishedHand(0, 1);
    {
        CGameData data;
        CountAWin(data);
        // Saves the hand with the records attached, then the separate files, then the hand without
        // them. The order matters: if the process stops in between, the records can still be
        // recovered from the hand's file.
        ASSERT_TRUE(data.SaveFinishedHand(hand));
    }
    CGameData reloaded;
    EXPECT_EQ(reloaded.m_player0Statistics.nWins, 1);
    EXPECT_EQ(reloaded.m_nPlayerCoinsNum[0], 8888 + 34);
    EXPECT_EQ(reloaded.m_nPlayerCoinsNum[2], 999999 - 18);
    EXPECT_EQ(reloaded.m_pointsList[0].nPoints, 10);
    EXPECT_EQ(reloaded.m_nFanCompleteTime[38], 1);
    EXPECT_EQ(reloaded.LoadRoundData(), hand);

    // The saved hand is the plain layout again: saved by SaveRoundData, the
    // same bytes.
    const Bytes finished = ReadBytes("round_data.save");
    // Records left in the file would make it longer than what a plain save produces, so equal
    // bytes prove that they were removed.
    reloaded.SaveRoundData(hand);
    EXPECT_EQ(ReadBytes("round_data.save"), finished);
}

TEST_F(GameDataTest, AfterTheLastHandOfAMatchNoSavedHandIsLeft)
{
    CGameData data;
    data.EnterMatchTotal(4, 70);
    // Wind 3 and hand 3, both counted from 0, end the match, so there is nothing to resume. The
    // hand (0, 1) in the test above does leave a file.
    ASSERT_TRUE(data.SaveFinishedHand(FinishedHand(3, 3)));
    EXPECT_FALSE(data.HasRoundData());
    // A new store reads the total from disk. The minimum of 4 belongs to slot 1.
    EXPECT_EQ(CGameData().m_nOneGameTotalPoints[1], 70);
}

// A kill right after the finished hand was saved with its records: the next
// store finishes the bookkeeping, and once more changes nothing.
TEST_F(GameDataTest, RecordsLeftInTheSavedHandAreWrittenOutOnceByTheNextStore)
{
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL hand = FinishedHand(0, 1);
    // Outlives the store whose memory it is built from, because the restarts below need it after
    // that store is gone.
    Bytes pending;
    {
        CGameData data;
        CountAWin(data);
        ASSERT_TRUE(data.SaveFinishedHand(hand));
        // What the file held between the first save and the others, rebuilt
        // from the counted store: its records written after the hand.
        pending = ReadBytes("round_data.save");
        // Appends an object's bytes as they lie in memory, the same form the separate files use.
        const auto block = [&](const void* p, size_t n) {
            const auto* bytes = static_cast<const unsigned char*>(p);
            pending.insert(pending.end(), bytes, bytes + n);
        };
        // The same marker stands before and after the records. The closing one is written last, so
        // its presence shows that the records are complete.
        const Bytes marker = LittleEndian({0x444C5453});
        pending.insert(pending.end(), marker.begin(), marker.end());
        // The order of these blocks is part of the file layout and has to change together with the
        // store's loader.
        block(&data.m_player0Statistics, sizeof data.m_player0Statistics);
        block(data.m_nPlayerCoinsNum, sizeof data.m_nPlayerCoinsNum);
        block(data.m_nFanCompleteTime, sizeof data.m_nFanCompleteTime);
        block(data.m_nOneGameTotalPoints, sizeof data.m_nOneGameTotalPoints);
        block(data.m_pointsList, sizeof data.m_pointsList);
        pending.insert(pending.end(), marker.begin(), marker.end());
    }
    // The other files as before the hand.
    for (const char* name : {"player0_statistics.save", "player_coins_num.save", "fan_complete_time.save",
                             "standard_points.save", "onegame_totalpoints.save"})
        fs::remove(m_dir / name);

    // Cut short, the records do not count: the closing marker is missing.
    Bytes cut(pending.begin(), pending.end() - 1);
    // Without its last byte the closing marker no longer matches. The separate files are gone, so
    // the store must start from the defaults, with no wins, and must not rewrite the file.
    WriteBytes("round_data.save", cut);
    EXPECT_EQ(CGameData().m_player0Statistics.nWins, 0);
    EXPECT_EQ(ReadBytes("round_data.save"), cut) << "left for the resume to judge";

    WriteBytes("round_data.save", pending);
    // The first store writes the records to their files and strips them from the hand; the second
    // finds ordinary files. Adding the win twice would show as nWins 2 or as a second entry of 10
    // in the points list.
    for (int restart = 0; restart < 2; ++restart) {
        CGameData data;
        EXPECT_EQ(data.m_player0Statistics.nWins, 1) << "restart " << restart;
        EXPECT_EQ(data.m_nPlayerCoinsNum[0], 8888 + 34);
        EXPECT_EQ(data.m_pointsList[0].nPoints, 10);
        EXPECT_EQ(data.m_pointsList[1].nPoints, 0);
        EXPECT_EQ(data.m_nFanCompleteTime[38], 1);
        EXPECT_EQ(data.LoadRoundData(), hand);
    }
    EXPECT_LT(ReadBytes("round_data.save").size(), pending.size()) << "the records were taken out";
}

// A saved hand written before the records rode along (or by an older build)
// loads and resumes as it always did, finished or not.
TEST_F(GameDataTest, OlderSavedHandsAreLeftAlone)
{
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL hand = FinishedHand(1, 2);
    // SaveRoundData attaches no records, so this file has the plain layout without markers.
    CGameData().SaveRoundData(hand);
    const Bytes before = ReadBytes("round_data.save");
    CGameData data;
    EXPECT_EQ(ReadBytes("round_data.save"), before);
    EXPECT_EQ(data.LoadRoundData(), hand);
    // The hand itself is finished and contains one win, but without attached records that win must
    // not be added to the store.
    EXPECT_EQ(data.m_player0Statistics.nWins, 0);
}

TEST_F(GameDataTest, TemporaryFilesOfKilledWritesAreRemovedOnLoading)
{
    // Includes leaderboards.save and hands.log, which the other tests here do not use, so the
    // cleanup covers more than the files read above.
    const char* const saves[] = {"setting.save",          "player0_statistics.save", "player_coins_num.save",
                                 "standard_points.save",  "onegame_totalpoints.save", "fan_complete_time.save",
                                 "round_data.save",       "leaderboards.save",      "hands.log"};
    for (const char* name : saves)
        WriteBytes(std::string(name) + ".tmp", {1, 2, 3});
    // Shares the extension but not a name, so removal has to go by the full file name and not by
    // ".tmp".
    WriteBytes("notes.tmp", {1});
    CGameData data;
    for (const char* name : saves)
        EXPECT_FALSE(fs::exists(m_dir / (std::string(name) + ".tmp"))) << name;
    EXPECT_TRUE(fs::exists(m_dir / "notes.tmp")) << "only the store's own files are touched";
}
