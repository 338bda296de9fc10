# The help and the statistics from the main menu, each closed by its return
# button and by the back key; the menu waits meanwhile.
tap lang_en
wait play
tap menu_help
wait HelpView
expect disabled play
wait-frames 40
# Scroll down the dictionary a few pages.
drag 512 700 512 130 20
drag 512 700 512 130 20
drag 512 700 512 130 20
drag 512 700 512 130 20
tap view_return
wait-gone HelpView
expect enabled menu_help
tap menu_help
wait HelpView
wait-frames 40
key back
wait-gone HelpView
expect scene menu
# The statistics: every tab.
tap statistics
wait PaihangView
expect disabled play
tap paihang_tab_1
tap paihang_tab_2
drag 512 700 512 130 20
tap paihang_tab_0
tap view_return
wait-gone PaihangView
tap statistics
wait PaihangView
wait-frames 40
key back
wait-gone PaihangView
expect scene menu
expect enabled play
