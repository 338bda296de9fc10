/*
 * Turns a text file of wanted tiles into lists and rebuilds a freshly shuffled wall around them.
 * LoadPreparedWall reads each line through ParseTileList and ParseToken, then checks that no tile
 * is asked for more often than the set holds. ApplyPreparedWall leans on that check when it takes
 * the listed tiles out of a copy of the shuffle. It has to run before the deal, and it overwrites
 * the table's wall only after its own checks have passed.
 */
#include "PreparedWall.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "GameScene.h"
#include "HandNotation.h"
#include "MjPai.h"

namespace {
const int DEAL_PASSES_OF_FOUR = 3;
const int DEAL_GROUP = 4;
const int HAND_TILES = 13;

// One token: "123m", "EE", "f3".
bool ParseToken(const std::string& token, std::vector<int>& tiles, std::string& error)
{
    // Flowers are tried first, since 'f' would otherwise go to the letter tiles below: "f3" gives
    // HUA_1 + 2.
    if (token.size() == 2 && token[0] == 'f' && token[1] >= '1' && token[1] <= '8') {
        tiles.push_back(HUA_1 + (token[1] - '1'));
        return true;
    }
    const char suit = token.back();
    // The digits share the suit letter at the end, so "123m" is looked up as 1m, 2m and 3m. Tiles
    // read before a bad one stay in `tiles`.
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
        for (size_t i = 0; i + 1 < token.size(); ++i) {
            const int pai = ParseTileNotation(std::string(1, token[i]) + suit);
            if (!std::isdigit(static_cast<unsigned char>(token[i])) || pai == 0) {
                error = "bad tiles '" + token + "'";
                return false;
            }
            tiles.push_back(pai);
        }
        return true;
    }
    for (char letter : token) {
        const int pai = ParseTileNotation(std::string(1, letter));
        if (pai == 0) {
            error = "bad tiles '" + token + "'";
            return false;
        }
        tiles.push_back(pai);
    }
    return true;
}

// Copies of each tile in the whole set; a list may not take more.
bool CheckCopies(const SPreparedWall& wall, std::string& error)
{
    // Counted over seats, draws and back together, because they all come out of one set.
    std::map<int, int> used;
    auto count = [&](const std::vector<int>& tiles) {
        for (int pai : tiles)
            ++used[pai];
    };
    for (const auto& tiles : wall.vSeatTiles)
        count(tiles);
    count(wall.vDraws);
    count(wall.vBack);
    for (const auto& [pai, n] : used)
        if (n > PaiCopiesInSet(pai)) {
            error = "more than " + std::to_string(PaiCopiesInSet(pai)) + " of " + TileNotation(pai);
            return false;
        }
    return true;
}

// Takes one copy of `pai` out of `pool`.
void TakeFrom(std::vector<int>& pool, int pai)
{
    // `pai` must be in `pool`, as erasing at end() is undefined behaviour. For a wall read from a
    // file, the copy count in LoadPreparedWall is what this rests on.
    pool.erase(std::find(pool.begin(), pool.end(), pai));
}
}

bool ParseTileList(const std::string& text, std::vector<int>& tiles, std::string& error)
{
    std::istringstream words(text);
    std::string token;
    while (words >> token)
        if (!ParseToken(token, tiles, error))
            return false;
    return true;
}

bool LoadPreparedWall(const std::string& path, SPreparedWall& wall, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read it";
        return false;
    }
    // Starts from empty lists, because the parsing below appends.
    wall = SPreparedWall();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        std::string rest;
        std::getline(words, rest);
        std::vector<int>* target = nullptr;
        if (key.size() == 5 && key.rfind("seat", 0) == 0 && key[4] >= '0' && key[4] < '0' + PLAYER_NUM) {
            const int seat = key[4] - '0';
            target = &wall.vSeatTiles[seat];
            // Set even when no tiles follow, so a bare "seat1" is later refused for its count
            // instead of being dealt from the shuffle.
            wall.bSeatGiven[seat] = true;
        } else if (key == "draws") {
            target = &wall.vDraws;
        } else if (key == "back") {
            target = &wall.vBack;
        } else {
            error = path + ":" + std::to_string(number) + ": unknown line '" + key + "' (seat0..seat3, draws, back)";
            return false;
        }
        std::string problem;
        // Appending means that two "draws" lines make one longer list.
        if (!ParseTileList(rest, *target, problem)) {
            error = path + ":" + std::to_string(number) + ": " + problem;
            return false;
        }
    }
    if (!CheckCopies(wall, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ApplyPreparedWall(const SPreparedWall& wall, GameScene& table, std::string& error)
{
    std::vector<int>& supply = table.m_mjManager.m_vSupplyPai;
    // A wall of any other size than the full set has already had tiles taken from it.
    if (supply.size() != UnshuffledPaiSet().size()) {
        error = "the hand is already dealt";
        return false;
    }
    const int dealer = table.m_pDealer ? table.m_pDealer->m_nId : 0;
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        const size_t wanted = HAND_TILES + (seat == dealer ? 1 : 0);
        if (wall.bSeatGiven[seat] && wall.vSeatTiles[seat].size() != wanted) {
            error = "seat" + std::to_string(seat) + " needs " + std::to_string(wanted) + " tiles, not " +
                    std::to_string(wall.vSeatTiles[seat].size());
            return false;
        }
    }

    // What nobody asked for keeps the shuffle's order.
    std::vector<int> rest = supply;
    for (const auto& tiles : wall.vSeatTiles)
        for (int pai : tiles)
            TakeFrom(rest, pai);
    for (int pai : wall.vDraws)
        TakeFrom(rest, pai);
    for (int pai : wall.vBack)
        TakeFrom(rest, pai);
    size_t next = 0;
    std::array<size_t, PLAYER_NUM> dealt{};
    // The next tile for a seat comes from its own list, or else from the unclaimed tiles of the
    // shuffle. `dealt` and `next` keep both places across the rounds.
    auto dealTo = [&](int seat, std::vector<int>& out) {
        if (wall.bSeatGiven[seat])
            out.push_back(wall.vSeatTiles[seat][dealt[seat]++]);
        else
            out.push_back(rest[next++]);
    };

    // The deal as the table makes it: three rounds of four tiles from the
    // dealer on, one more each, then the dealer's fourteenth.
    std::vector<int> front;
    // With dealer 2 the seats take turns as 2, 3, 0, 1. The three passes use 48 tiles, the single
    // round makes it 52 and the dealer's extra tile 53.
    for (int pass = 0; pass < DEAL_PASSES_OF_FOUR; ++pass)
        for (int k = 0; k < PLAYER_NUM; ++k)
            for (int i = 0; i < DEAL_GROUP; ++i)
                dealTo((dealer + k) % PLAYER_NUM, front);
    for (int k = 0; k < PLAYER_NUM; ++k)
        dealTo((dealer + k) % PLAYER_NUM, front);
    dealTo(dealer, front);
    front.insert(front.end(), wall.vDraws.begin(), wall.vDraws.end());

    // The unclaimed tiles the deal did not use. With one listed seat of 13 tiles, `next` is 53 -
    // 13 = 40 here.
    std::vector<int> middle(rest.begin() + static_cast<long>(next), rest.end());
    supply = front;
    supply.insert(supply.end(), middle.begin(), middle.end());
    // The back is drawn from the end: its first tile goes last.
    supply.insert(supply.end(), wall.vBack.rbegin(), wall.vBack.rend());
    return true;
}
