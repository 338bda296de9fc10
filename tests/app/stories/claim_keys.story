# The claim panel and the chooser by keys: 1 chows, Escape goes back from the
# chooser to the claim panel, 2 takes the second chow. A resize while the
# panel is open builds it anew on the hand's new place.
tap lang_en
tap play
tap points_0
wait-state player_op
key end
key enter
wait cpgh_0
resize 1280 720
wait cpgh_0
expect hand-hits
key 1
wait chisel_2
key escape
wait cpgh_0
expect absent ChiSelectView
key 1
wait chisel_1
key 2
wait-state player_op
expect melds 1
expect hand-size 11
