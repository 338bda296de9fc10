# The human draws the 5p it waits on and takes the self-drawn win: the
# settlement view follows; its back button leaves the end-of-hand buttons,
# whose second button shows the settlement again, whose continue deals on.
include table_start.story
tap-hand raised
tap cpgh_0 3000
wait-state hu
wait jiesuan_continue
shot settlement
expect hands-over 1
tap jiesuan_back
wait hand_continue
wait hand_second
tap hand_second
wait jiesuan_continue
tap jiesuan_continue
wait-state windround
