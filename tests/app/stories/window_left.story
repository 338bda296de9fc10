# The window as the player leaves it: resized, then full screen.
wait lang_en
resize 900 700
expect screen 900x700
fullscreen on
expect fullscreen yes
expect screen 1024x768
fullscreen off
expect screen 900x700
fullscreen toggle
expect fullscreen yes
