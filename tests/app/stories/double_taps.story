# Taps during a fade start nothing more: play twice, then back twice, then a
# points button twice.
tap lang_en
wait play
tap play
wait-frames 2
tap-anyway play
wait points_0
tap points_back
wait-frames 2
tap-anyway points_back
wait play
expect scene menu
tap play
tap points_4
wait-frames 2
tap-anyway points_4
wait-scene table
expect min-points 4
