# The views over the claim panel, and the standings from the settlement.
tap lang_en
tap play
tap points_0
wait-scene table
# The human's heavenly hand is offered as a self-drawn win; the panel holds
# the table, before and after a view over it.
wait cpgh_0
tap menu_switch
tap menu_item_5
wait AnalyseView
wait-frames 40
key back
wait-gone AnalyseView
expect animating no
expect visible cpgh_0
tap menu_switch
# Win; the settlement's statistics button opens the standings, and closing
# them puts the end-of-hand buttons back (with the settlement button).
tap cpgh_0
wait-state hu
tap jiesuan_statistics
wait SituationView
expect absent JiesuanView
wait-frames 40
tap view_return
wait-gone SituationView
wait hand_continue
expect visible hand_second
# The second button reopens the settlement; back from it shows the buttons again.
tap hand_second
wait JiesuanView
tap jiesuan_back
wait hand_continue
