/*
 * Answers the host's showLeaderboard call with a temporary panel over the running scene. The
 * handler reads the stored best scores, builds the text in the player's language, and adds a dark
 * panel that fades and removes itself. Only one panel exists per scene, because a new one first
 * removes the old one by its name.
 */
#include "LocalLeaderboard.h"

#include <eng/Action.h>
#include <eng/Engine.h>
#include <eng/Label.h>
#include <eng/Widgets.h>

#include <string>

#include "AdmobHelper.h"
#include "GameData.h"
#include "HostDesktop.h"
#include "UIBase.h"

namespace {
const char* const PANEL_NAME = "leaderboard_scores";
const float SHOW_SECONDS = 4.0f;
const float FADE_SECONDS = 0.4f;
const int PANEL_Z = 1000;  // above every view

// Texts by language: English, traditional, simplified Chinese.
const char* const TITLE_TEXT[LANGUAGE_NUM] = {"Best scores on this computer", "本機最佳成績", "本机最佳成绩"};
const char* const NONE_TEXT[LANGUAGE_NUM] = {"No scores yet", "尚無成績", "尚无成绩"};
struct SBoardRow {
    // A function rather than a string, so the id is fetched each time the text is built.
    const char* (*id)();
    const char* szText[LANGUAGE_NUM];
};
// Rows appear on the panel in this order.
const SBoardRow BOARD_ROWS[] = {
    {[] { return LEADERBOARD_ID_COINS; }, {"Coins", "金幣", "金币"}},
    {[] { return LEADERBOARD_ID_BEST_HAND; }, {"Best hand", "最佳和牌", "最佳和牌"}},
    {[] { return MatchTotalLeaderboardId(0); }, {"Best match, minimum 0", "最佳整場 (起和 0 番)", "最佳整场 (起和 0 番)"}},
    {[] { return MatchTotalLeaderboardId(4); }, {"Best match, minimum 4", "最佳整場 (起和 4 番)", "最佳整场 (起和 4 番)"}},
    {[] { return MatchTotalLeaderboardId(8); }, {"Best match, minimum 8", "最佳整場 (起和 8 番)", "最佳整场 (起和 8 番)"}},
};

// The language must be a valid index below LANGUAGE_NUM, as it selects from the text tables
// unchecked. A board without a stored score gets no line.
std::string ScoresText(const CHostDesktop& host, int language)
{
    // Loaded again for each panel, so scores stored since the last one show up.
    const auto best = host.LoadBestScores();
    std::string text = std::string(TITLE_TEXT[language]) + "\n";
    bool any = false;
    for (const SBoardRow& row : BOARD_ROWS) {
        auto it = best.find(row.id());
        if (it == best.end())
            continue;
        text += std::string("\n") + row.szText[language] + ":  " + std::to_string(it->second);
        any = true;
    }
    if (!any)
        text += std::string("\n") + NONE_TEXT[language];
    return text;
}

void ShowPanel(const CHostDesktop& host)
{
    eng::Engine* engine = eng::Engine::current();
    eng::Scene* scene = engine ? engine->runningScene() : nullptr;
    if (!scene)
        return;
    // Removing the old panel makes a repeated request restart the display time instead of stacking
    // panels.
    if (eng::Node* old = scene->childByName(PANEL_NAME))
        old->removeFromParent();
    const int language = CGameData().GetLanguage();
    const eng::Size screen = engine->visibleSize();
    // Sizes are given for a screen 1536 high; at 768 the scale is 0.5, so the text size is 24 and
    // the margin 20.
    const float scale = screen.height / 1536;

    eng::Ref<eng::Label> label = MakeViewLabel(ScoresText(host, language), language, 48 * scale, eng::Color3(255, 255, 255));
    label->setAlignment(eng::TextAlign::Center);
    const eng::Size text = label->size();
    const float margin = 40 * scale;
    const float w = text.width + 2 * margin, h = text.height + 2 * margin;

    eng::Ref<eng::PolygonNode> panel = eng::PolygonNode::create();
    panel->setName(PANEL_NAME);
    panel->addPolygon({{0, 0}, {w, 0}, {w, h}, {0, h}}, eng::Color4(0, 0, 0, 200));
    panel->setSize(w, h);
    panel->setPosition((screen.width - w) / 2, (screen.height - h) / 2);
    label->setPosition(w / 2, h / 2);
    panel->addChild(label);
    // The panel goes after 4.4 seconds: 4 shown and 0.4 fading. The callback holds a plain
    // pointer, so it adds no reference to the panel that runs it.
    panel->runAction(eng::Sequence::create({eng::Delay::create(SHOW_SECONDS), eng::FadeOut::create(FADE_SECONDS),
                                            eng::Call::create([p = panel.get()] { p->removeFromParent(); })}));
    scene->addChild(panel, PANEL_Z);
}
}

void InstallLocalLeaderboardPanel(CHostDesktop& host)
{
    // The leaderboard id in the arguments is ignored, since the panel lists every board in the
    // table. The handler refers to the host by reference, so the host must outlive it.
    host.Register(HOST_ACTIVITY_CLASS, "showLeaderboard", "(Ljava/lang/String;)V", [&host](const HostArgs&) {
        ShowPanel(host);
        return HostValue();
    });
}
