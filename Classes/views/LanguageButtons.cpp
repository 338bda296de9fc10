/*
 * Holds the picture names of shared buttons and builds a scaled button from such a set, choosing
 * both pictures by language number.
 */
#include "LanguageButtons.h"

const SLanguageButton NEXT_HAND_BUTTON = {{"new_game_up_0.png", "new_game_up_1.png", "new_game_up_2.png"},
                                          {"new_game_down_0.png", "new_game_down_1.png", "new_game_down_2.png"}};
// Languages 1 and 2 share their pictures here.
const SLanguageButton NEW_MATCH_BUTTON = {{"new_round_up_0.png", "new_round_up_1.png", "new_round_up_1.png"},
                                          {"new_round_down_0.png", "new_round_down_1.png", "new_round_down_1.png"}};
const SLanguageButton STATISTICS_BUTTON = {
    {"round_statics_up_0.png", "round_statics_up_1.png", "round_statics_up_2.png"},
    {"round_statics_down_0.png", "round_statics_down_1.png", "round_statics_down_2.png"}};

// The language indexes the arrays unchecked, so it must be from 0 to LANGUAGE_NUM - 1.
eng::Ref<eng::Button> MakeLanguageButton(const SLanguageButton& images, int language, float scale)
{
    eng::Ref<eng::Button> button = eng::Button::create(images.up[language], images.down[language]);
    button->setScale(scale);
    return button;
}
