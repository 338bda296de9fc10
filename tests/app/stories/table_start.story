# A new match from the first start: the deal, then the human's turn.
tap lang_en
setting speed 20
setting sound off
tap play
tap points_0
wait-scene table
expect visible GameMainUI
wait-state player_op
expect hand-size 14
