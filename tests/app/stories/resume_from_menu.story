# After a start that got to the human's turn, the menu offers the saved hand.
wait play
expect resume-offered yes
tap resume
wait-scene table
expect hand-size 14
