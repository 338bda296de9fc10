// Writes screenshots of typical tables at the three screen shapes into
// $MJ_SCREENSHOT_DIR (the table_screenshots target): a crowded mid-hand
// table, the wind-round splash, the dice, a computer's call, a drawn hand.
#include <cstdlib>

#include "TableFixture.h"

namespace {
std::string ShotPath(const SScreenShape& screen, const std::string& what)
{
    // An unset variable falls back to the current directory, so the English crowded table at 4:3
    // goes to ./table_crowded_en_4x3.png.
    const char* dir = std::getenv("MJ_SCREENSHOT_DIR");
    return std::string(dir ? dir : ".") + "/table_" + what + "_" + screen.name + ".png";
}
}

class TableScreenshots : public DrawnTableTest {
protected:
    void Shot(const SScreenShape& screen, const std::string& what)
    {
        // One frame runs first so that the state just set up is drawn before it is saved. This
        // frame adds to the caller's own step counts.
        engine->step(1);
        EXPECT_TRUE(engine->saveScreenshot(ShotPath(screen, what))) << what;
    }
};

TEST_F(TableScreenshots, WriteAll)
{
    for (const SScreenShape& screen : TABLE_SCREENS) {
        for (int language : {0, 1}) {
            {
                CGameData settings;
                settings.SetLanguage(language);
            }
            const std::string lang = language ? "zh" : "en";
            OpenDrawnTable(screen.width, screen.height);
            ArrangeCrowdedTable();
            Shot(screen, "crowded_" + lang);

            ArrangeTurn(1, true, 10);
            Shot(screen, "midhand_" + lang);

            table->NewGame();
            engine->step(30);
            Shot(screen, "windsplash_" + lang);
            ASSERT_TRUE(StepUntilState(FRAME_DICE));
            // The first dice picture is taken 76 frames after the dice state is reached, the
            // second 41 later, each counting the frame Shot runs itself.
            engine->step(75);
            Shot(screen, "dice_throw_" + lang);
            engine->step(40);
            Shot(screen, "dice_faces_" + lang);

            ArrangeTurn(2, false, 20);
            table->m_pCurOpPlayer = &Seat(1);
            table->m_nNpcCpghOperation = PLAYER_CPGH_OP_PENG;
            // The state is written directly instead of through ChangeFrameState, so the caller and
            // the operation set above stand as they are.
            table->m_nFrameState = FRAME_NPC_CHIPENGGANG;
            table->m_nStateTicks = 1000;
            Shot(screen, "npc_call_" + lang);

            ArrangeTurn(1, false, 20);
            table->m_mjManager.m_vSupplyPai.clear();
            table->ChangeFrameState(FRAME_HUANGPAI);
            engine->step(100);
            Shot(screen, "drawn_hand_" + lang);
            // The scene goes before the pointer is cleared; the next pass opens its own table.
            engine->runScene(nullptr);
            table = nullptr;
        }
    }
}
