# The second start goes straight to the main menu in the chosen language.
wait play
expect absent lang_en
expect language zh-hant
