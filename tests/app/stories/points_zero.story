# The first points button starts a match with no minimum; the table deals
# and the human's first turn saves the hand.
tap lang_en
tap play
tap points_0
wait-scene table
expect min-points 0
expect no-file round_data.save
wait-state player_op
expect file round_data.save
