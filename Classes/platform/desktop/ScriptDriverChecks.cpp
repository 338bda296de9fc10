// The script's checks (expect ...) and the checks the driver makes on its
// own after every frame.
#include <filesystem>
#include <vector>

#include "DesktopChecks.h"
#include "FileRecord.h"
#include "GameData.h"
#include "GameScene.h"
#include "SceneQuery.h"
#include "ScriptDriver.h"
#include "TextParse.h"
#include "UIBase.h"
#include "UIMainMenu.h"
#include "WindowState.h"

namespace {
// Seconds a table may stand stopped with no view open over it before the
// driver calls it stuck (the longest engine timer over a table is the
// three-second pause after a hand).
const long STOPPED_TABLE_LIMIT_FRAMES = 600;

// Puts a mismatch into the words a failing step reports: Expected("hand size", "14", "13") gives
// "expected hand size 14, found 13". The text is never empty, so a check can return it directly as
// its failure.
std::string Expected(const std::string& what, const std::string& wanted, const std::string& found)
{
    return "expected " + what + " " + wanted + ", found " + found;
}

// Negative numbers are let through on purpose, since the checks for raised and hovered tiles use
// -1 for none.
bool Number(const std::string& text, long long& out)
{
    return ParseWholeNumber(text, -(1LL << 40), 1LL << 40, out);
}

// A number of the table compared with the script's.
std::string CheckTableCount(GameScene* table, const std::string& what, const std::string& wanted,
                            long long (*count)(const GameScene&))
{
    long long n = 0;
    // The table is tested first, because count dereferences it below. A missing table and an
    // unreadable number share one message.
    if (!table || !Number(wanted, n))
        return "needs a table and a number";
    // count is a plain function pointer, so the lambdas passed in must capture nothing and read
    // what they need from the table they are given.
    const long long found = count(*table);
    return found == n ? std::string() : Expected(what, wanted, std::to_string(found));
}

// The checks compare this word with the script's as text, so a script must write exactly yes or
// no; "true" fails even when the flag is set.
std::string YesNo(bool b)
{
    return b ? "yes" : "no";
}
}

// Finds the row named by the first argument and runs its check on the remaining ones. It makes a
// single attempt and never answers Again, so a script has to wait for the moment it wants before
// it expects anything. A check that holds answers Done, which lets several expect steps in a row
// look at the same frame.
ScriptDriver::EStep ScriptDriver::CmdExpect(const SScriptStep& step)
{
    using Args = std::vector<std::string>;
    // One row for each check. A check is a plain function pointer, so it gets the driver as an
    // argument instead of capturing it. It indexes its arguments without looking at their count,
    // so nArgs must cover the highest index it uses.
    struct SExpectation {
        const char* szName;
        int nArgs;
        const char* szUsage;
        std::string (*check)(ScriptDriver&, const Args&);  // "" when it holds
    };
    // The lambdas stand inside a member function, which is what lets them read private members
    // such as m_mark and m_nHandsOver.
    static const SExpectation EXPECTATIONS[] = {
        {"visible", 1, "expect visible NAME",
         [](ScriptDriver& d, const Args& a) {
             // Being visible is enough here: a button that is shown but takes no taps still
             // passes. The node may be null when the message is made, so NodeReadiness has to
             // accept null.
             eng::Node* node = FindNamedNode(d.m_engine.runningScene(), a[0]);
             return node && node->isVisibleInTree() ? std::string() : "'" + a[0] + "' is " + NodeReadiness(node);
         }},
        {"absent", 1, "expect absent NAME",
         [](ScriptDriver& d, const Args& a) {
             // The exact opposite of visible: a node that exists but is hidden, itself or through
             // a parent, counts as absent.
             eng::Node* node = FindNamedNode(d.m_engine.runningScene(), a[0]);
             return !node || !node->isVisibleInTree() ? std::string() : "'" + a[0] + "' is there";
         }},
        {"enabled", 1, "expect enabled NAME",
         [](ScriptDriver& d, const Args& a) {
             eng::Node* node = FindNamedNode(d.m_engine.runningScene(), a[0]);
             return node && IsNodeReady(*node) ? std::string() : "'" + a[0] + "' is " + NodeReadiness(node);
         }},
        {"disabled", 1, "expect disabled NAME",
         [](ScriptDriver& d, const Args& a) {
             eng::Node* node = FindNamedNode(d.m_engine.runningScene(), a[0]);
             // A missing node fails this check as well as enabled, so a misspelt name cannot pass
             // as a disabled button.
             if (!node)
                 return "'" + a[0] + "' is absent";
             return IsNodeReady(*node) ? "'" + a[0] + "' takes taps" : std::string();
         }},
        {"scene", 1, "expect scene menu|table",
         [](ScriptDriver& d, const Args& a) {
             eng::Scene* scene = d.m_engine.runningScene();
             const std::string found = FindMainMenu(scene) ? "menu" : (FindTable(scene) ? "table" : "another scene");
             return found == a[0] ? std::string() : Expected("scene", a[0], found);
         }},
        {"state", 1, "expect state STATE",
         [](ScriptDriver& d, const Args& a) {
             if (!d.Table())
                 return std::string("there is no table");
             const int state = d.Table()->m_nFrameState;
             // An unknown state name becomes -1 and is compared like any other, so a misspelling
             // is reported as a mismatch and has no message of its own.
             return state == FrameStateByName(a[0]) ? std::string() : Expected("state", a[0], FrameStateName(state));
         }},
        {"file", 1, "expect file NAME (in the data folder)",
         [](ScriptDriver&, const Args& a) {
             // The name is appended to the path as it is, with no separator put between them. A
             // folder of that name also counts as existing.
             return std::filesystem::exists(GetWritablePath() + a[0]) ? std::string() : a[0] + " does not exist";
         }},
        {"no-file", 1, "expect no-file NAME",
         [](ScriptDriver&, const Args& a) {
             return std::filesystem::exists(GetWritablePath() + a[0]) ? a[0] + " exists" : std::string();
         }},
        {"language", 1, "expect language en|zh-hant|zh-hans",
         [](ScriptDriver&, const Args& a) {
             // The language number is the index, so the order here must follow those numbers. If
             // LANGUAGE_NUM grows without a name added here, the new entry is a null pointer.
             static const char* const NAMES[LANGUAGE_NUM] = {"en", "zh-hant", "zh-hans"};
             const int language = CGameData().GetLanguage();
             return a[0] == NAMES[language] ? std::string() : Expected("language", a[0], NAMES[language]);
         }},
        {"min-points", 1, "expect min-points N",
         [](ScriptDriver& d, const Args& a) {
             return CheckTableCount(d.Table(), "minimum", a[0], [](const GameScene& t) -> long long { return t.m_nMinPoints; });
         }},
        {"hand-size", 1, "expect hand-size N",
         [](ScriptDriver& d, const Args& a) {
             return CheckTableCount(d.Table(), "hand size", a[0], [](const GameScene& t) -> long long {
                 // Player 0 is the human, the same seat the hand taps work on.
                 return static_cast<long long>(t.m_pPlayers[0]->m_vHandPai.size());
             });
         }},
        {"melds", 1, "expect melds N",
         [](ScriptDriver& d, const Args& a) {
             return CheckTableCount(d.Table(), "melds", a[0], [](const GameScene& t) -> long long {
                 return static_cast<long long>(t.m_pPlayers[0]->m_vDeadGroup.size());
             });
         }},
        {"discards", 2, "expect discards SEAT N",
         [](ScriptDriver& d, const Args& a) {
             long long seat = 0, n = 0;
             // The seat's range has to be checked before it is used as an index below. In "expect
             // discards 0 1" the seat is 0 and its discard list must hold exactly one tile.
             if (!d.Table() || !Number(a[0], seat) || seat < 0 || seat >= PLAYER_NUM || !Number(a[1], n))
                 return std::string("needs a table, a seat 0..3 and a number");
             const size_t found = d.Table()->m_mjManager.m_vSeabedPai[seat].size();
             return static_cast<long long>(found) == n ? std::string()
                                                       : Expected("discards of seat " + a[0], a[1], std::to_string(found));
         }},
        {"hands-over", 1, "expect hands-over N (at least N hands ended)",
         [](ScriptDriver& d, const Args& a) {
             long long n = 0;
             Number(a[0], n);
             return d.m_nHandsOver >= n ? std::string() : Expected("at least", a[0] + " hands over", std::to_string(d.m_nHandsOver));
         }},
        {"animating", 1, "expect animating yes|no",
         [](ScriptDriver& d, const Args& a) {
             if (!d.Table())
                 return std::string("there is no table");
             // CheckOpenViews reads the same flag: "no" means a table that stands stopped.
             const std::string found = YesNo(d.Table()->isAnimating());
             return found == a[0] ? std::string() : Expected("table animating", a[0], found);
         }},
        {"resume-offered", 1, "expect resume-offered yes|no",
         [](ScriptDriver& d, const Args& a) {
             UIMainMenu* menu = FindMainMenu(d.m_engine.runningScene());
             if (!menu)
                 return std::string("there is no main menu");
             const std::string found = YesNo(menu->IsResumeOffered());
             return found == a[0] ? std::string() : Expected("resume offered", a[0], found);
         }},
        {"unchanged", 0, "expect unchanged (the table as at the last mark)",
         [](ScriptDriver& d, const Args&) {
             GameScene* t = d.Table();
             // A mark's state is -1 until one has been taken.
             if (!t || d.m_mark.nState < 0)
                 return std::string("needs a table and a mark");
             // The frame count makes this strict: a table that advanced by one frame and kept its
             // state has still moved. The wall's size is compared but not printed, so a message
             // with equal states and frames means that the wall changed.
             if (t->m_nFrameState != d.m_mark.nState || t->m_nFrameCount != d.m_mark.nFrameCount ||
                 t->m_mjManager.m_vSupplyPai.size() != d.m_mark.nWall)
                 return "the table moved: state " + std::string(FrameStateName(t->m_nFrameState)) + " frame " +
                        std::to_string(t->m_nFrameCount) + ", marked " + FrameStateName(d.m_mark.nState) + " frame " +
                        std::to_string(d.m_mark.nFrameCount);
             return std::string();
         }},
        {"raised", 1, "expect raised INDEX (-1: none)",
         [](ScriptDriver& d, const Args& a) {
             return CheckTableCount(d.Table(), "raised tile", a[0],
                                    [](const GameScene& t) -> long long { return t.m_nSelectedHandIndex; });
         }},
        {"hovered", 1, "expect hovered INDEX (-1: none)",
         [](ScriptDriver& d, const Args& a) {
             return CheckTableCount(d.Table(), "hovered tile", a[0],
                                    [](const GameScene& t) -> long long { return t.HoveredHandIndex(); });
         }},
        {"hand-hits", 0, "expect hand-hits (a tap at each hand tile's drawn centre hits it)",
         [](ScriptDriver& d, const Args&) { return d.Table() ? CheckHandHits(*d.Table()) : "there is no table"; }},
        {"discards-placed", 0, "expect discards-placed (every discard at its grid place)",
         [](ScriptDriver& d, const Args&) { return d.Table() ? CheckDiscardsPlaced(*d.Table()) : "there is no table"; }},
        {"screen", 1, "expect screen WxH",
         [](ScriptDriver& d, const Args& a) {
             const eng::Size s = d.m_engine.visibleSize();
             // The sizes are cut to whole numbers and compared as text, so the script must write
             // the form "1280x720", with a small x and no spaces.
             const std::string found = std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
             return found == a[0] ? std::string() : Expected("screen", a[0], found);
         }},
        {"fullscreen", 1, "expect fullscreen yes|no",
         [](ScriptDriver& d, const Args& a) {
             const std::string found = YesNo(d.m_engine.isFullscreen());
             return found == a[0] ? std::string() : Expected("full screen", a[0], found);
         }},
        {"window-file", 2, "expect window-file WxH yes|no (the remembered window)",
         [](ScriptDriver&, const Args& a) {
             SWindowState w;
             if (!LoadWindowState(w))
                 return std::string("no remembered window");
             // Builds one text from both values to match the two arguments joined by a space:
             // "expect window-file 1280x720 no" looks for "1280x720 no".
             const std::string found = std::to_string(w.nWidth) + "x" + std::to_string(w.nHeight) + " " + YesNo(w.bFullscreen);
             return found == a[0] + " " + a[1] ? std::string() : Expected("remembered window", a[0] + " " + a[1], found);
         }},
        {"clipboard-hand-line", 0, "expect clipboard-hand-line (the last hand's history line was copied)",
         [](ScriptDriver& d, const Args&) {
             if (!d.Table())
                 return std::string("there is no table");
             const std::string& line = d.Table()->LastHandHistoryLine();
             const std::string copied = d.m_engine.clipboardText();
             // Without this test an empty clipboard would equal the empty line and the check would
             // pass before any hand had ended.
             if (line.empty())
                 return std::string("no hand has ended");
             return copied == line ? std::string() : Expected("clipboard", "'" + line + "'", "'" + copied + "'");
         }},
        {"quit", 0, "expect quit (the application ended)",
         [](ScriptDriver& d, const Args&) {
             return d.m_engine.quitRequested() ? std::string() : std::string("the application goes on");
         }},
    };

    for (const SExpectation& expectation : EXPECTATIONS) {
        if (step.vArgs[0] != expectation.szName)
            continue;
        // Drops the check's own name, so a[0] in a check is the word after it: "expect discards 0
        // 1" hands over {"0", "1"}, which matches that row's count of 2.
        const Args args(step.vArgs.begin() + 1, step.vArgs.end());
        if (static_cast<int>(args.size()) != expectation.nArgs)
            return Fail(std::string("usage: ") + expectation.szUsage);
        const std::string problem = expectation.check(*this, args);
        return problem.empty() ? EStep::Done : Fail(problem);
    }
    return Fail("unknown check '" + step.vArgs[0] + "'");
}

// Returns "" while all is well, else the problem as text. It measures how long a table stands
// stopped through m_nStoppedSince, which lasts from one call to the next.
std::string ScriptDriver::CheckOpenViews()
{
    eng::Scene* scene = m_engine.runningScene();
    const std::vector<std::string> views = OpenViewNames(scene);
    GameScene* table = FindTable(scene);
    if (!views.empty() && !table && !FindMainMenu(scene))
        return "view " + views.front() + " is open with neither a table nor a menu under it";
    if (!table)
        return "";
    // A stopped table waits for a view; with none open it would wait forever.
    bool overlayOpen = false;
    // GameMainUI does not count as a view over the table, so a stopped table with nothing else
    // open is still timed.
    for (const std::string& view : views)
        overlayOpen = overlayOpen || view != "GameMainUI";
    // Either condition clears the start frame, so separate short stops never add up; only one
    // unbroken stop can reach the limit.
    if (table->isAnimating() || overlayOpen) {
        m_nStoppedSince = -1;
        return "";
    }
    // Only the first stopped frame is recorded; later calls leave it alone so that the difference
    // below grows.
    if (m_nStoppedSince < 0)
        m_nStoppedSince = m_nFrame;
    // The limit itself is still allowed: for a table stopped since frame 1000, frame 1600 gives
    // 600 and passes, and frame 1601 is the first to be reported.
    if (m_nFrame - m_nStoppedSince > STOPPED_TABLE_LIMIT_FRAMES)
        return "the table has stood stopped for " + std::to_string(m_nFrame - m_nStoppedSince) +
               " frames with no view open over it";
    return "";
}
