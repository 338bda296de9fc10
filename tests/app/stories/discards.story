# Discards by touch: a tap on another tile raises it and a second tap
# throws it; later a tile slid upwards out of the row is thrown.
include table_start.story
tap-hand 0
wait-frames 3
expect state player_op
tap-hand 0
wait-state player_outpai 5
wait-state npc_out_mjpai
expect discards 0 1
expect hand-size 13
wait-state player_op
slide-hand 2
wait-state npc_out_mjpai
expect discards 0 2
