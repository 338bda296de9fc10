# Minimising stops the frame loop; restoring goes on from the same frame.
include table_start.story
tap-hand raised
wait-state npc_out_mjpai
wait-frames 5
mark
minimise
wait-frames 120
expect unchanged
restore
wait-frames 30
wait-state player_op
