# Hands played on by the driver, for the hand-history check that follows
# (history_rescored.sh): every finished hand leaves its line in hands.log.
setting speed 20
tap lang_en
tap play
tap points_0
play-on 2
expect file hands.log
