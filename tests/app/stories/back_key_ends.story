# The back key on the main menu ends the application.
tap lang_en
wait play
key back
expect quit
