# A whole 16-hand match played sensibly from the first start (for the
# memory figure of the README; not part of the test suite).
include table_start.story
play-on 16
expect hands-over 16
