# While the main menu fades to the points choice, its other buttons take no
# taps: resume tapped during the fade does not start the saved hand.
wait play
expect resume-offered yes
tap play
wait-frames 2
tap-anyway resume
wait points_0
wait-frames 60
expect scene menu
tap points_back
