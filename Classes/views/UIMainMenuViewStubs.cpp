// The views the main menu opens that are not built yet: settings, help and
// statistics. Their buttons do nothing until the views replace this unit.
#include "UIMainMenu.h"

void UIMainMenu::addSettingView() {}

void UIMainMenu::removeSettingView() {}

void UIMainMenu::addHelpView() {}

void UIMainMenu::removeHelpView() {}

void UIMainMenu::addPaihangView() {}

void UIMainMenu::removePaihangView() {}
