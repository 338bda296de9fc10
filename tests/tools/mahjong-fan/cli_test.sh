#!/usr/bin/env bash
# cli_test.sh MAHJONG_FAN GROUP: runs one group of command-line checks.
set -u
fan="$1"
group="$2"
failures=0

errfile="$(mktemp)"
trap 'rm -f "$errfile"' EXIT

# check LABEL STATUS EXPECTED_STDOUT RC STDOUT: counts a failure when the exit
# status or the stdout differs from the expected one.
check() {
    local label="$1" status="$2" expected="$3" rc="$4" out="$5"
    if [[ "$rc" != "$status" || "$out" != "$expected" ]]; then
        echo "FAIL: mahjong-fan $label"
        echo "  status $rc, expected $status"
        echo "  stdout: $out"
        echo "  wanted: $expected"
        failures=$((failures + 1))
    fi
}

# expect STATUS EXPECTED_STDOUT -- ARGS...: exact stdout and exit status.
expect() {
    local status="$1" expected="$2"
    shift 3
    local out rc
    out="$("$fan" "$@" 2>/dev/null)"
    rc=$?
    check "$*" "$status" "$expected" "$rc" "$out"
}

# expect_stdin STATUS EXPECTED_STDOUT INPUT -- ARGS...
expect_stdin() {
    local status="$1" expected="$2" input="$3"
    shift 4
    local out rc
    out="$(printf '%s' "$input" | "$fan" "$@" 2>/dev/null)"
    rc=$?
    check "$* <<< $input" "$status" "$expected" "$rc" "$out"
}

# expect_stderr STATUS PATTERN -- ARGS...: nothing on stdout, stderr matches.
expect_stderr() {
    local status="$1" pattern="$2"
    shift 3
    local out err rc
    out="$("$fan" "$@" 2>"$errfile")"
    rc=$?
    err="$(<"$errfile")"
    if [[ "$rc" != "$status" || -n "$out" || ! "$err" =~ $pattern ]]; then
        echo "FAIL: mahjong-fan $*"
        echo "  status $rc, expected $status; stdout '$out'"
        echo "  stderr: $err"
        echo "  wanted: $pattern"
        failures=$((failures + 1))
    fi
}

plain='[234m1][567s1][345p1]EE789m'

case "$group" in
single)
    expect 0 "$plain: 8 points: Avoid points 8" -- "$plain"
    # Display order: by points, equal points in evaluation order.
    expect 0 "123m456m789m123p55s: 22 points: All suit through 16; Simple sequence hand 2; No melding 2; Two suits sequences 1; One tile wait for a pair 1" -- 123m456m789m123p55s
    expect 0 "$plain: 8 points (total 10 with 2 flowers): Avoid points 8; Flower tile 1 x2" -- "$plain" --flowers 2
    expect 0 "$plain: 8 points: Avoid points 8" -- --min 8 "$plain"
    expect 0 "[234m1][567s1][345p1]EE789m: 4 points: Last tile other than revealed 4 - below the minimum of 8" -- "$plain" --last-copy --min=8
    expect 0 "$plain: 8 points: Appended tile to melded triplet 8" -- "$plain" --robbing
    expect 0 "[SSS1][WWW1]123m456m7s7s: 7 points: Game wind triplet 2; Prevailing wind triplet 2; Lack of one suit 1; Chain six 1; One tile wait for a pair 1" -- '[SSS1][WWW1]123m456m7s7s' --seat-wind S --round-wind W
    expect 0 "[2222m][8888s]345p678p5s5s: 18 points: Two closed quads 8; Self tiles only 4; Two closed triplets 2; All simples 2; Chain six 1; One tile wait for a pair 1" -- '[2222m][8888s]345p678p5s5s' --self-drawn
    expect 0 "$plain: 8 points: 无番和 8" -- "$plain" --lang zh-Hans
    expect 0 "$plain: 8 points: 無番和 8" -- "$plain" --lang zh-Hant
    expect 1 "[234m1][567s1][345p1]EE781m: not complete" -- '[234m1][567s1][345p1]EE781m'
    ;;
json)
    expect 0 '{"hand": "123m123s123p456p9m9m", "complete": true, "fans": [{"id": 12, "name": "Three suits sequences", "points": 8, "count": 1}, {"id": 38, "name": "Simple sequence hand", "points": 2, "count": 1}, {"id": 75, "name": "No melding", "points": 2, "count": 1}, {"id": 59, "name": "Chain six", "points": 1, "count": 1}, {"id": 79, "name": "One tile wait for a pair", "points": 1, "count": 1}], "points": 14, "flowers": 0, "total": 14, "reaches_min": true}' -- 123m123s123p456p9m9m --json
    expect 0 '{"hand": "[111m1][999s1]999m111p9p9p", "complete": true, "fans": [{"id": 26, "name": "All ternimals", "points": 64, "count": 1}, {"id": 49, "name": "Two closed triplets", "points": 2, "count": 1}, {"id": 61, "name": "Two suits triplets", "points": 2, "count": 2}, {"id": 79, "name": "One tile wait for a pair", "points": 1, "count": 1}, {"id": 80, "name": "Flower tile", "points": 1, "count": 1}], "points": 71, "flowers": 1, "total": 72, "reaches_min": true}' -- '[111m1][999s1]999m111p9p9p' --json --flowers 1
    expect 0 '{"hand": "[234m1][567s1][345p1]EE789m", "complete": true, "fans": [{"id": 73, "name": "Last tile other than revealed", "points": 4, "count": 1}], "points": 4, "flowers": 0, "total": 4, "reaches_min": false}' -- "$plain" --json --last-copy --min 4 --min 8
    expect 1 '{"hand": "[234m1][567s1][345p1]EE781m", "complete": false}' -- '[234m1][567s1][345p1]EE781m' --json
    expect 2 '{"hand": "12m3x", "error": "position 5: unknown suit letter '"'"'x'"'"' after digits"}' -- 12m3x --json
    expect 2 '{"hand": "\"\\", "error": "position 1: unknown tile '"'"'\"'"'"'"}' -- '"\' --json
    # Names in every language as UTF-8; only bytes that are no UTF-8 become U+FFFD.
    expect 0 '{"hand": "123m123s123p456p9m9m", "complete": true, "fans": [{"id": 12, "name": "三色三同顺", "points": 8, "count": 1}, {"id": 38, "name": "平和", "points": 2, "count": 1}, {"id": 75, "name": "门前清", "points": 2, "count": 1}, {"id": 59, "name": "连六", "points": 1, "count": 1}, {"id": 79, "name": "单调将", "points": 1, "count": 1}], "points": 14, "flowers": 0, "total": 14, "reaches_min": true}' -- 123m123s123p456p9m9m --json --lang zh-Hans
    expect 0 '{"hand": "[234m1][567s1][345p1]EE789m", "complete": true, "fans": [{"id": 62, "name": "無番和", "points": 8, "count": 1}], "points": 8, "flowers": 0, "total": 8, "reaches_min": true}' -- "$plain" --json --lang zh-Hant
    expect 2 '{"hand": "1m中", "error": "position 3: unknown tile '"'"'中'"'"'"}' -- '1m中' --json
    expect 2 '{"hand": "12m\ufffd\ufffd\ufffd", "error": "position 4: unknown tile '"'"'\ufffd'"'"'"}' -- $'12m\xff\xe4\xb8' --json
    ;;
waits)
    # 1-2 waits on 3 only: an edge wait, and self-drawn adds 72 and removes 75.
    expect 0 '[EEE1][789s1][456p1]12m55m: waits 3m (discard 13 points: Three suits through 8; Game wind triplet 2; Prevailing wind triplet 2; One tile wait for a edge sequence 1 / self-drawn 14 points: Three suits through 8; Game wind triplet 2; Prevailing wind triplet 2; Self- draw 1; One tile wait for a edge sequence 1)' -- '[EEE1][789s1][456p1]12m55m' --waits
    expect 0 '{"hand": "[EEE1][789s1][456p1]12m55m", "waits": [{"tile": "3m", "discard": {"fans": [{"id": 16, "name": "Three suits through", "points": 8, "count": 1}, {"id": 64, "name": "Game wind triplet", "points": 2, "count": 1}, {"id": 63, "name": "Prevailing wind triplet", "points": 2, "count": 1}, {"id": 77, "name": "One tile wait for a edge sequence", "points": 1, "count": 1}], "points": 13, "flowers": 0, "total": 13, "reaches_min": true}, "self_drawn": {"fans": [{"id": 16, "name": "Three suits through", "points": 8, "count": 1}, {"id": 64, "name": "Game wind triplet", "points": 2, "count": 1}, {"id": 63, "name": "Prevailing wind triplet", "points": 2, "count": 1}, {"id": 76, "name": "Self- draw", "points": 1, "count": 1}, {"id": 77, "name": "One tile wait for a edge sequence", "points": 1, "count": 1}], "points": 14, "flowers": 0, "total": 14, "reaches_min": true}}]}' -- '[EEE1][789s1][456p1]12m55m' --waits --json
    # Nine gates waits on all nine tiles of its suit.
    out="$("$fan" 1112345678999m --waits --json)"
    tiles="$(grep -o '"tile": "[^"]*"' <<<"$out" | tr -d '\n')"
    if [[ "$tiles" != '"tile": "1m""tile": "2m""tile": "3m""tile": "4m""tile": "5m""tile": "6m""tile": "7m""tile": "8m""tile": "9m"' ]]; then
        echo "FAIL: nine gates waits: $tiles"
        failures=$((failures + 1))
    fi
    expect 1 '123m456m789m1p5s9s1m: no tile completes it' -- 123m456m789m1p5s9s1m --waits
    expect 0 '{"hand": "[EEE1][789s1][456p1]12m55m", "waits": [{"tile": "3m", "discard": {"fans": [{"id": 16, "name": "花龍", "points": 8, "count": 1}, {"id": 64, "name": "門風刻", "points": 2, "count": 1}, {"id": 63, "name": "圈風刻", "points": 2, "count": 1}, {"id": 77, "name": "邊張", "points": 1, "count": 1}], "points": 13, "flowers": 0, "total": 13, "reaches_min": true}, "self_drawn": {"fans": [{"id": 16, "name": "花龍", "points": 8, "count": 1}, {"id": 64, "name": "門風刻", "points": 2, "count": 1}, {"id": 63, "name": "圈風刻", "points": 2, "count": 1}, {"id": 76, "name": "自摸", "points": 1, "count": 1}, {"id": 77, "name": "邊張", "points": 1, "count": 1}], "points": 14, "flowers": 0, "total": 14, "reaches_min": true}}]}' -- '[EEE1][789s1][456p1]12m55m' --waits --json --lang zh-Hant
    expect 2 '{"hand": "[EEE1][789s1][456p1]12m55m", "error": "--self-drawn and --waits contradict each other: --waits lists both ways of winning"}' -- '[EEE1][789s1][456p1]12m55m' --waits --self-drawn --json
    ;;
batch)
    input="$plain
   
$plain --flowers 1 --seat-wind S
[234m1][567s1][345p1]EE781m
12m3x
$plain --robbing --self-drawn
"
    expect_stdin 2 "$plain: 8 points: Avoid points 8
$plain: 8 points (total 9 with 1 flower): Avoid points 8; Flower tile 1
[234m1][567s1][345p1]EE781m: not complete
12m3x: error: position 5: unknown suit letter 'x' after digits
$plain: error: --robbing and --self-drawn contradict each other: a robbed kong tile is another seat's" "$input" --
    # Options of the command line apply to every line.
    expect_stdin 0 '{"hand": "[234m1][567s1][345p1]EE789m", "complete": true, "fans": [{"id": 70, "name": "Last discarded tile", "points": 8, "count": 1}], "points": 8, "flowers": 0, "total": 8, "reaches_min": true}
{"hand": "[234m1][567s1][345p1]EE781m", "complete": false}' "$plain
[234m1][567s1][345p1]EE781m
" -- --json --wall-empty
    # Exit status: 2 when any line is bad input, else 0 however many hands
    # are not complete.
    incomplete='[234m1][567s1][345p1]EE781m'
    expect_stdin 0 "$incomplete: not complete" "$incomplete" --
    expect_stdin 0 "$incomplete: not complete
$incomplete: not complete" "$incomplete
$incomplete
" --
    expect_stdin 2 ': error: no hand on this line' '--flowers 1' --
    # '#' comments: whole comment lines are skipped, a trailing one is cut off.
    expect_stdin 0 "$plain: 8 points (total 9 with 1 flower): Avoid points 8; Flower tile 1" "# hands of the day
$plain --flowers 1 # one flower, #2 is a note too
   # indented comment
" --
    expect_stdin 2 ': error: no hand on this line' '--flowers 1 # only a note' --
    # A huge bad line is quoted by a short window around the error, not whole.
    out="$(head -c 10000000 /dev/zero | tr '\0' 'E' | { cat; echo; } | "$fan" 2>/dev/null)"
    rc=$?
    if [[ $rc != 2 || ${#out} -gt 200 || "$out" != "EEEEEEEE"*"...: error: position 5: more than four copies of E" ]]; then
        echo "FAIL: 10 MB line: status $rc, ${#out} characters: ${out:0:300}"
        failures=$((failures + 1))
    fi
    long="$(printf '1m%.0s' {1..2000})"
    out="$(printf '[123m1]%sx\n' "$long" | "$fan" --json)"
    if [[ "$out" != '{"hand": "...'*'1m1mx", "error": "position 4008: unknown tile '"'"'x'"'"'"}' || ${#out} -gt 200 ]]; then
        echo "FAIL: long line, error at the end: ${out:0:300}"
        failures=$((failures + 1))
    fi
    ;;
errors)
    expect_stderr 2 'position 4: unknown tile .0m.' -- 12m0m
    expect_stderr 2 'more than four copies of 1m' -- 11111m23456789m
    expect_stderr 2 'wrong number of tiles' -- 123m
    expect_stderr 2 'impossible meld' -- '[135m]123m456m789m1p'
    expect_stderr 2 'unknown option --fast' -- "$plain" --fast
    expect_stderr 2 '--flowers is a number from 0 to 8' -- "$plain" --flowers 9
    expect_stderr 2 '--min is 0, 4 or 8' -- "$plain" --min 5
    expect_stderr 2 '--round-wind is one of E, S, W, N' -- "$plain" --round-wind X
    expect_stderr 2 '--lang is en, zh-Hant or zh-Hans' -- "$plain" --lang fr
    expect_stderr 2 'more than one hand' -- "$plain" "$plain"
    expect_stderr 2 '--kong-replacement needs --self-drawn' -- "$plain" --kong-replacement
    expect_stderr 2 '--self-drawn needs a value|takes no value' -- "$plain" --self-drawn=yes
    out="$("$fan" --help)"
    [[ $? == 0 && "$out" == usage:* ]] || { echo "FAIL: --help"; failures=$((failures + 1)); }
    ;;
*)
    echo "unknown group $group"
    exit 2
    ;;
esac

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
