# The leaderboard button shows the best scores kept on this computer.
tap lang_en
tap menu_leaderboard
wait leaderboard_scores 10
wait-frames 300
expect absent leaderboard_scores
