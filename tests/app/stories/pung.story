# The raised white dragon goes with one tap; seat 1 throws the North and the
# claim panel offers the pung, which the human takes.
include table_start.story
tap-hand raised
wait-state npc_out_mjpai
expect discards 0 1
tap cpgh_0
wait-gone CpghPanelView
wait-state player_op
expect melds 1
expect hand-size 11
