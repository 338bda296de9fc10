# First start: no settings yet, so the language choice comes first.
expect no-file setting.save
wait lang_en
expect visible lang_zh_hant
expect visible lang_zh_hans
tap lang_zh_hant
# The choice is written at once, so the next start skips this view.
expect file setting.save
expect language zh-hant
wait play
expect absent lang_en
# No saved hand: resume is grey and a tap on it does nothing.
expect resume-offered no
tap resume
wait-frames 60
expect scene menu
expect enabled play
# The points choice and its back button.
tap play
wait points_8
tap points_back
wait play
tap play
tap points_8
wait-scene table
expect min-points 8
