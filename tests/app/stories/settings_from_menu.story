# The settings from the main menu: every control is used, the menu does not
# react meanwhile, and the language chosen rebuilds the menu when the view
# closes. Slider positions are those of a 1024x768 screen.
tap lang_en
wait play
tap menu_settings
wait SettingView
expect disabled play
# Volume from 0.6 down to a quarter, then the pace to the far right (fastest).
wait-frames 40
drag 874 170 769 170 10
drag 948 267 1010 267 10
tap setting_suggest
tap setting_suggest
tap setting_suggest
# Arabic numerals, then back to Chinese ones.
tap setting_numerals_0
tap setting_numerals_1
tap setting_numerals_0
tap setting_lang_2
expect language zh-hans
# In Chinese the numerals row is gone.
expect absent setting_numerals_0
tap setting_lang_1
expect language zh-hant
tap view_return
wait-gone SettingView
wait play
expect enabled play
expect language zh-hant
wait-frames 40
shot settings_menu_rebuilt
# Again, closed by the back key: the view goes, the game stays.
tap menu_settings
wait SettingView
wait-frames 40
key back
wait-gone SettingView
expect scene menu
expect enabled menu_settings
