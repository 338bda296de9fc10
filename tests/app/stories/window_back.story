# The next start opens the window as it was left: full screen, and the
# remembered size when leaving full screen.
wait lang_en
expect window-file 900x700 yes
expect fullscreen yes
fullscreen off
expect screen 900x700
