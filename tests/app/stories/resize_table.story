# The window resized mid-hand: the table is laid out again for the new size
# (every hand tile hit by a tap at its drawn centre, the discards at their
# new grid places), play goes on; then a resize under the open quit panel.
tap lang_en
tap play
tap points_0
wait-state player_op
tap-hand raised
wait-state player_op
tap-hand raised
wait-state player_op
resize 1920 1080
expect screen 1920x1080
expect hand-hits
expect discards-placed
shot resized_wide
tap-hand raised
wait-state player_op
resize 800 900
expect hand-hits
expect discards-placed
hover-hand 2
expect hovered 2
shot resized_tall
key escape
wait quit_cancel
resize 1400 1000
wait quit_cancel
wait-frames 40
shot resized_under_quit_panel
tap quit_cancel
wait-gone InquiryPannelView
expect animating yes
expect hand-hits
expect discards-placed
tap-hand raised
wait-state player_op
