# The long monkey run of the README: 200,000 random events in 50 rounds,
# each followed by three hands of sensible play, so that whole matches get
# played while the monkey keeps poking.
include table_start.story
repeat 50
monkey 4000
play-on 3
end
