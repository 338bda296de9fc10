# A hand played by keys once the match has started: Home, End, Left and
# Right move the raised tile, Up (like Enter and Space) discards it through
# the second tap's path; then the keyboard alone plays the hand to its end.
setting speed 20
tap lang_en
tap play
tap points_0
wait-state player_op
key home
expect raised 0
key right
expect raised 1
key end
expect raised 13
key left
expect raised 12
key right
key right
expect raised 13
key up
expect hand-size 13
wait-state player_op
key end
key space
expect hand-size 13
play-keys 1
expect hands-over 1
