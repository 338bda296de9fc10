// Writes the seed inputs of the persistence fuzzer into a directory: the six
// store files of a store that has seen some play and the saved hand of a
// match in progress, each file one seed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "FileRecord.h"
#include "GameData.h"
#include "MjPai.h"
#include "RoundData.h"

namespace fs = std::filesystem;

namespace {

ROUND_DATA_AFTER_PLAYER0_GET_CONTROL HandInProgress()
{
    // Seat 0 holds 14 tiles, the others 13 with a meld each; the rest is the wall.
    std::vector<int> wall = UnshuffledPaiSet();
    ROUND_DATA_AFTER_PLAYER0_GET_CONTROL round;
    round.nWindRound = 1;
    round.nHandInWind = 3;
    round.nMinPoints = 8;
    round.nMatchScore = 42;
    round.vSeatStatistics = {{1, 0, 1, 1, 0, 42}, {0, 1, 1, 0, 1, -30}, {0, 0, 1, 0, 0, -6}, {0, 0, 1, 0, 0, -6}};
    round.vSeabed.resize(4);
    round.vPlayers.resize(4);
    auto takeFront = [&wall](size_t count) {
        std::vector<int> taken(wall.begin(), wall.begin() + static_cast<std::ptrdiff_t>(count));
        wall.erase(wall.begin(), wall.begin() + static_cast<std::ptrdiff_t>(count));
        return taken;
    };
    for (int seat = 0; seat < 4; ++seat) {
        ROUND_PLAYER_DATA& player = round.vPlayers[seat];
        if (seat > 0) {
            std::vector<int> meld = takeFront(3);
            player.vDeadGroups.push_back({meld[0], seat - 1, true, 0, meld});
        }
        player.vHandPai = takeFront(seat == 0 ? 14 : 10);
        player.nStyle = seat % 2;
        player.nSex = seat / 2;
        round.vSeabed[seat] = takeFront(seat);
    }
    round.vPlayers[2].vFlowerPai = {wall.back()};
    wall.pop_back();
    round.vWall = wall;
    return round;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const fs::path corpus = argv[1];
    const fs::path staging = corpus / "staging";
    fs::create_directories(staging);
    SetWritablePath(staging.string());
    {
        CGameData store;
        store.SetLanguage(2);
        store.SetGameSpeed(90);
        store.SetDiscardSuggestOpen(true);
        store.FinishOnePlay(0, 24, {3, 41, 80, 80});
        store.FinishOnePlay(0, 8, {62});
        store.OneGameFinish_SaveTotalPoints(8, 120);
        store.m_player0Statistics.nWins = 2;
        store.SavePlayer0Statistics();
        store.SavePlayerCoinsNum();
        store.SaveRoundData(HandInProgress());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(staging))
        fs::rename(entry.path(), corpus / ("seed-" + entry.path().filename().string()));
    fs::remove(staging);
    return 0;
}
