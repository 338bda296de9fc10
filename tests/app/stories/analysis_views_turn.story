# The three analysis views from the menu bar at the human's turn, closed by
# the return button and by the back key: the table stands still while one
# is open and goes on from where it stood after it.
tap lang_en
tap play
tap points_0
wait-scene table
wait-state player_op
tap menu_switch
# Hand analysis, closed by its return button.
tap menu_item_5
wait AnalyseView
expect animating no
wait-frames 40
tap view_return
wait-gone AnalyseView
expect animating yes
# Visible tiles, closed by the back key.
tap menu_item_4
wait VisibleTileView
expect animating no
wait-frames 40
key back
wait-gone VisibleTileView
expect animating yes
# Standings, by both ways: no end-of-hand buttons come back.
tap menu_item_3
wait SituationView
wait-frames 40
tap view_return
wait-gone SituationView
tap menu_item_3
wait SituationView
wait-frames 40
key backspace
wait-gone SituationView
expect absent hand_continue
expect animating yes
expect state player_op
# The back key over the table still asks whether to quit.
key back
wait quit_cancel
tap quit_cancel
wait-gone InquiryPannelView
expect animating yes
