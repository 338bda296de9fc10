// Screenshots of the list views at the three screen shapes in the three
// languages, for looking at them: view-screenshots [output directory [name prefix]].
// Each view is shown once at its top and once scrolled to its end.
#include <eng/eng.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AnalysisShots.h"
#include "FileRecord.h"
#include "GameData.h"
#include "HelpView.h"
#include "PaihangView.h"
#include "SettingView.h"

namespace {

struct SScreen {
    int width, height;
};
// The shapes are 4:3, 16:9 and 19.5:9.
const SScreen SCREENS[] = {{2048, 1536}, {1920, 1080}, {2340, 1080}};
// Indexed by the language number, so the order must match it: English, Traditional, Simplified.
const char* const LANGUAGE_TAGS[LANGUAGE_NUM] = {"en", "zh_hant", "zh_hans"};

// Some history so that every row kind has content.
void FillGameData(CGameData& data)
{
    data.m_player0Statistics = PLAYER_STATISTICS{};
    data.m_player0Statistics.nWins = 3;
    data.m_player0Statistics.nLoses = 1;
    data.m_player0Statistics.nWastes = 2;
    data.m_player0Statistics.nSelfDrawn = 2;
    data.m_player0Statistics.nChucks = 1;
    data.m_nOneGameTotalPoints[0] = 120;
    data.m_nOneGameTotalPoints[2] = 64;
    // The remainder spreads the counts from 0 to 6, so fans never completed are shown as well.
    for (int id = 0; id < FAN_COUNTED_NUM; ++id)
        data.m_nFanCompleteTime[id] = id % 7;
    // One small and one large hand; the second has twelve entries, with 57 in it twice.
    data.FinishOnePlay(0, 13, {76, 80});
    data.FinishOnePlay(0, 91, {3, 40, 50, 57, 57, 59, 60, 75, 76, 77, 78, 79});
}

using Opener = std::function<eng::Node*(eng::Scene*, CGameData&, float uiScale, int language)>;

// One picture to take: open builds the view in the given scene and returns it without handing over
// ownership, and prepare then brings it into the wanted state.
struct SShot {
    const char* name;
    Opener open;
    std::function<void(eng::Node*)> prepare;  // e.g. switch a tab; may be empty
};

// Ends the fade-in at once (the frames of a fade are slow to draw and only
// the finished view is looked at).
void FinishFades(eng::Node* node)
{
    // Stopping the actions leaves the opacity where it stood. Called before the first frame, that
    // is 0 for a node about to fade in, so it is set to full; a node with another opacity keeps
    // it.
    node->stopAllActions();
    if (node->opacity() == 0)
        node->setOpacity(255);
    // Goes down the whole tree, since children may have fades of their own.
    for (const eng::Ref<eng::Node>& child : node->children())
        FinishFades(child.get());
}

// Looks at direct children only and passes over hidden tables, so in a view with several the one
// on display is taken. Null means the view has nothing to scroll.
eng::TableView* FirstVisibleTable(eng::Node* root)
{
    for (const eng::Ref<eng::Node>& child : root->children())
        if (auto* table = dynamic_cast<eng::TableView*>(child.get()); table && table->isVisible())
            return table;
    return nullptr;
}

// The settings and help views report to an owner; here they are never closed by a user, so the
// answers can be empty.
class CNoOwner : public SettingViewRemovedDelegate, public HelpViewRemovedDelegate {
public:
    void removeSettingView() override {}
    void rebuildByNewLanguage() override {}
    void removeHelpView() override {}
};
// Global, so it outlives every view that holds a pointer to it.
CNoOwner NO_OWNER;

std::vector<SShot> Shots()
{
    std::vector<SShot> shots;
    // The help is taken both as opened from the menu and as opened over a table. The flag is
    // captured by value because the opener runs long after this loop.
    for (bool fromMenu : {true, false}) {
        shots.push_back({fromMenu ? "help_menu" : "help_table",
                         [fromMenu](eng::Scene* scene, CGameData&, float s, int language) -> eng::Node* {
                             HelpView* view = HelpView::create();
                             view->init(scene, &NO_OWNER, fromMenu, s, language, !fromMenu);
                             return view;
                         },
                         {}});
    }
    shots.push_back({"settings",
                     [](eng::Scene* scene, CGameData& data, float s, int language) -> eng::Node* {
                         // The language goes into the stored settings as well as into init, so
                         // that the chosen entry and the view's texts agree.
                         data.SetLanguage(language);
                         SettingView* view = SettingView::create();
                         view->init(scene, &NO_OWNER, s, language, false, &data);
                         return view;
                     },
                     {}});
    // One opener serves all tabs; the tab itself is chosen afterwards in prepare.
    auto paihang = [](eng::Scene* scene, CGameData& data, float s, int language) -> eng::Node* {
        PaihangView* view = PaihangView::create();
        view->init(scene, {}, &data, s, language);
        return view;
    };
    for (int tab = 0; tab < PAIHANG_TAB_NUM; ++tab) {
        static const char* const names[PAIHANG_TAB_NUM] = {"paihang_winloss", "paihang_topscore", "paihang_fancount"};
        shots.push_back({names[tab], paihang, [tab](eng::Node* node) {
                             auto* view = static_cast<PaihangView*>(node);
                             // The handler tells the tabs apart by the tag of the button it is
                             // given, so a blank button with the right tag selects the tab without
                             // a tap.
                             eng::Ref<eng::Button> b = eng::Button::createBlank(eng::Size(1, 1));
                             b->setTag(tab);
                             view->segmentBtnDownAction(b);
                         }});
    }
    const std::pair<const char*, AnalysisShot> analysis[] = {
        {"analyse", AnalysisShot::Analyse},
        {"visible_tiles", AnalysisShot::VisibleTiles},
        {"situation", AnalysisShot::Situation},
    };
    // C++17 does not let a lambda capture a structured binding directly, hence the copy in which =
    // which. The scene passed to the opener is unused, as the table brings and runs its own.
    for (const auto& [name, which] : analysis)
        shots.push_back({name, [which = which](eng::Scene*, CGameData& data, float, int language) {
                             return OpenAnalysisShot(which, data, language);
                         }, {}});
    return shots;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path out = argc > 1 ? argv[1] : "screenshots";
    // An empty prefix matches every name, so without the second argument all shots are taken.
    const std::string only = argc > 2 ? argv[2] : "";
    std::filesystem::create_directories(out);
    const std::filesystem::path saves = out / "saves";
    std::filesystem::create_directories(saves);
    // Set before any CGameData exists, so that settings are kept below the output directory.
    SetWritablePath(saves.string());
    for (const SScreen& screen : SCREENS) {
        eng::EngineConfig config;
        config.headless = true;
        config.width = screen.width;
        config.height = screen.height;
        // The screen size is fixed when the engine is made, so each shape gets its own, destroyed
        // at the end of the pass.
        eng::Engine engine(config);
        eng::Files::setResourceDir(MJ_RESOURCE_DIR);
        for (const SShot& shot : Shots()) {
            // rfind from position 0 tests for a prefix: "help" selects help_menu and help_table.
            if (std::string(shot.name).rfind(only, 0) != 0)
                continue;
            for (int language = 0; language < LANGUAGE_NUM; ++language) {
                eng::Ref<eng::Scene> scene = eng::Scene::create();
                engine.runScene(scene);
                // Emptied before each shot, so that a language or history saved by the previous
                // one does not leak into this one; data is created after that.
                std::filesystem::remove_all(saves);
                std::filesystem::create_directories(saves);
                CGameData data;
                FillGameData(data);
                // The scale is relative to a height of 1536: a 1080 high screen gives about 0.70.
                eng::Node* view = shot.open(scene, data, screen.height / 1536.0f, language);
                if (shot.prepare)
                    shot.prepare(view);
                // Has to come before the first frame, while the new nodes still have opacity 0.
                FinishFades(view);
                engine.step(1);
                const std::string base = std::string(shot.name) + "_" + LANGUAGE_TAGS[language] + "_" +
                                         std::to_string(screen.width) + "x" + std::to_string(screen.height);
                engine.saveScreenshot((out / (base + ".png")).string());
                eng::TableView* table = FirstVisibleTable(view);
                if (table && std::string(shot.name).rfind("help", 0) == 0) {
                    // The dictionary, page by page.
                    int page = 0;
                    // The first page is in the picture already taken, so this starts one view
                    // height down. Steps of 0.9 let neighbouring pages overlap by a tenth. With a
                    // height of 1000 and a maximum of 2500 the offsets are 1000 and 1900; the end
                    // itself is left to the picture below.
                    for (float offset = table->viewSize().height; offset < table->maxScrollOffset();
                         offset += table->viewSize().height * 0.9f) {
                        table->setScrollOffset(offset);
                        engine.step(1);
                        engine.saveScreenshot((out / (base + "_p" + std::to_string(++page) + ".png")).string());
                    }
                }
                // A table that fits its view has a maximum of 0 and gets no second picture, as it
                // would equal the first.
                if (table && table->maxScrollOffset() > 0) {
                    table->setScrollOffset(table->maxScrollOffset());
                    engine.step(1);
                    engine.saveScreenshot((out / (base + "_end.png")).string());
                }
                std::printf("%s\n", base.c_str());
            }
        }
    }
    return 0;
}
