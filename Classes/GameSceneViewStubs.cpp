// INTERIM: the menu bar's views that other units build. Each section goes
// when its real unit lands; the file goes with the last one.
#include "GameScene.h"

// ---- settings and help (GameSceneSettingViews.cpp) ---------------------------
void GameScene::addSettingView() {}
void GameScene::addHelpView() {}
