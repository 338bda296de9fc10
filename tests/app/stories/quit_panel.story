# The quit question from the menu bar: cancel gives the hand back where it
# stood; the back key asks again and OK leaves for the main menu, which then
# resumes the saved hand.
include table_start.story
tap menu_switch
tap menu_item_0
wait quit_cancel
mark
wait-frames 90
expect unchanged
expect animating no
tap quit_cancel
wait-gone InquiryPannelView
expect animating yes
key back
tap quit_ok
wait-scene menu
expect resume-offered yes
tap resume
wait-scene table
wait-state player_op
expect hand-size 14
