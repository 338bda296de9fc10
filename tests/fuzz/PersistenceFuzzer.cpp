// Feeds arbitrary bytes to every loader of the persistence layer: the six
// files of the game data store and the saved hand. Each input is written as
// all seven files at once, then a store is built (which loads the six) and the
// saved hand is loaded and checked. Nothing may crash, no list may grow
// beyond what a hand holds and the loaded settings must be usable.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "FileRecord.h"
#include "GameData.h"
#include "RoundData.h"

namespace {

const char* const SAVE_FILES[] = {STANDARD_POINTS_FILE, ONEGAME_TOTALPOINTS_FILE, FAN_COMPLETE_TIME_FILE,
                                  PLAYER0_STATISTICS_FILE, PLAYER_COINS_NUM_FILE, SETTING_FILE, ROUND_DATA_FILE};

std::string g_dir;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "persistence fuzz: %s\n", what);
        std::abort();
    }
}

void WriteAll(const uint8_t* data, size_t size)
{
    for (const char* name : SAVE_FILES) {
        FILE* file = std::fopen((g_dir + name).c_str(), "wb");
        Check(file != nullptr, "cannot write the input file");
        if (size > 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}

void CheckStore(const CGameData& store)
{
    Check(store.GetLanguage() >= 0 && store.GetLanguage() < LANGUAGE_NUM, "language out of range");
    Check(std::isfinite(store.GetSfxVolume()) && store.GetSfxVolume() >= 0.0f && store.GetSfxVolume() <= 1.0f,
          "volume out of range");
    Check(store.GetGameSpeed() >= GAME_SPEED_MIN && store.GetGameSpeed() <= GAME_SPEED_MAX, "speed out of range");
    for (const POINTS_RECORD& record : store.m_pointsList) {
        Check(std::strlen(record.szDate) < sizeof record.szDate, "date without its end");
        for (int id : PointsRecordFanIds(record))
            Check(id >= 0 && id < FAN_ID_NUM, "fan id out of range");
    }
}

void CheckRound(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& round)
{
    Check(round.vSeatStatistics.size() <= ROUND_MAX_SEATS, "too many seat statistics");
    Check(round.vWall.size() <= ROUND_MAX_TILES, "wall too long");
    Check(round.vSeabed.size() <= ROUND_MAX_SEATS, "too many discard piles");
    for (const std::vector<int>& pile : round.vSeabed)
        Check(pile.size() <= ROUND_MAX_TILES, "discard pile too long");
    Check(round.vPlayers.size() <= ROUND_MAX_SEATS, "too many seats");
    for (const ROUND_PLAYER_DATA& player : round.vPlayers) {
        Check(player.vDeadGroups.size() <= ROUND_MAX_DEADGROUPS, "too many melds");
        for (const ROUND_DATA_DEADGROUP& group : player.vDeadGroups)
            Check(group.m_vPai.size() <= ROUND_MAX_DEADGROUP_PAI, "meld too long");
        Check(player.vHandPai.size() <= ROUND_MAX_HAND_PAI, "hand too long");
        Check(player.vFlowerPai.size() <= ROUND_MAX_FLOWER_PAI, "too many flowers");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mj-fuzz-XXXXXX";
    Check(mkdtemp(&pattern[0]) != nullptr, "cannot create the save directory");
    g_dir = pattern + "/";
    SetWritablePath(g_dir);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_dir, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteAll(data, size);
    CGameData store;
    CheckStore(store);
    Check(store.HasRoundData(), "the saved hand vanished");
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL round = store.LoadRoundData();
    CheckRound(round);
    if (IsRoundDataPlausible(round))
        Check(round.vPlayers.size() == 4 && round.vSeabed.size() == 4, "plausible record without four seats");
    return 0;
}
