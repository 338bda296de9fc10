# Random input for a while (anywhere, on buttons while they fade, twice on
# the same button, back keys, minimising), checked after every frame and
# every table state; then the match must still go on.
include table_start.story
repeat 2
monkey 500
play-on 1
end
