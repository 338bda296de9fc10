#pragma once
// A drawn table at a chosen screen size with the generated resources, and
// the table states the tests and screenshots look at: a hand of a given
// number of tiles and melds at the human's turn, and a crowded mid-hand
// table (four melds per seat with kongs, a waiting tile, many discards).
#include <eng/Files.h>

#include <ostream>
#include <vector>

#include "GameTableFixture.h"
#include "TableArrangement.h"

struct SScreenShape {
    const char* name;
    int width, height;
};
inline void PrintTo(const SScreenShape& shape, std::ostream* out)
{
    *out << shape.name;
}
// 4:3, 16:9 and a phone's 19.5:9.
const SScreenShape TABLE_SCREENS[] = {{"4x3", 2048, 1536}, {"16x9", 1920, 1080}, {"19_5x9", 2340, 1080}};

class DrawnTableTest : public GameTableTest {
protected:
    // A table of this size, resources from the generated folder, whose human
    // seat answers nothing.
    void OpenDrawnTable(int width, int height)
    {
        UseScreen(width, height);
        eng::Files::setResourceDir(MJ_RESOURCE_DIR);
        OpenTable();
        human->hold = true;
        // The arranged tables below are not reachable by play; their tile
        // counts are not the test's subject.
        table->SetStateChangeObserver(nullptr);
    }

    int TakeFromWall(int pai)
    {
        EXPECT_TRUE(table_arrangement::TakeFromWall(*table, pai)) << "tile " << pai << " is used up";
        return pai;
    }
    void ArrangeTurn(int meldCount, bool waiting, int discards = 0)
    {
        EXPECT_TRUE(table_arrangement::ArrangeTurn(*table, meldCount, waiting, discards));
    }
    void ArrangeCrowdedTable(int discards = 18)
    {
        EXPECT_TRUE(table_arrangement::ArrangeCrowdedTable(*table, discards));
    }

    eng::Vec2 CenterOf(const eng::Rect& topLeftRect) const
    {
        return {topLeftRect.x + topLeftRect.width / 2, topLeftRect.y - topLeftRect.height / 2};
    }
};
