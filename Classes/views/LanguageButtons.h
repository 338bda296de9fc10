#pragma once
// Buttons drawn from a picture per language, and the ones the menu bar and
// the settlement share (the way on after a hand, the match statistics).
#include <eng/Widgets.h>

#include "UIBase.h"

struct SLanguageButton {
    const char* up[LANGUAGE_NUM];    // normal, by language
    const char* down[LANGUAGE_NUM];  // pressed
};

extern const SLanguageButton NEXT_HAND_BUTTON;
extern const SLanguageButton NEW_MATCH_BUTTON;  // after the 16th hand
extern const SLanguageButton STATISTICS_BUTTON;

eng::Ref<eng::Button> MakeLanguageButton(const SLanguageButton& images, int language, float scale);
