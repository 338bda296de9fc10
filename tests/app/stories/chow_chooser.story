# Seat 3 throws the 5m: chow offered with two ways to make it. The chooser's
# return button gives the claim panel back; the second way is taken.
include table_start.story
tap-hand raised
wait cpgh_0
shot claim-panel
tap cpgh_0
wait chisel_1
expect visible chisel_0
shot chooser
tap chisel_back
wait-gone ChiSelectView
tap cpgh_0
tap chisel_1
wait-gone ChiSelectView
wait-state player_op
expect melds 1
expect hand-size 11
