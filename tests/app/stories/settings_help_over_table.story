# The settings and the help from the menu bar over the table: the table
# stands still while one is open and goes on from where it stood; a language
# changed over the table asks for a restart and keeps the table as it is.
tap lang_en
tap play
tap points_0
wait-scene table
wait-state player_op
tap menu_switch
tap menu_item_1
wait SettingView
expect animating no
wait-frames 60
expect state player_op
tap setting_suggest
tap setting_lang_2
tap view_return
wait-gone SettingView
wait msg_box
expect animating yes
expect language zh-hans
tap msg_box
wait-gone msg_box
# The settings again, closed by the back key: no message this time.
tap menu_item_1
wait SettingView
wait-frames 40
key back
wait-gone SettingView
expect absent msg_box
expect animating yes
# The help, scrolled and closed both ways.
tap menu_item_2
wait HelpView
wait-frames 40
drag 512 700 512 130 20
drag 512 700 512 130 20
expect state player_op
tap view_return
wait-gone HelpView
expect animating yes
tap menu_item_2
wait HelpView
wait-frames 40
key back
wait-gone HelpView
expect animating yes
