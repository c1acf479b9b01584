#!/usr/bin/env bash
# Plays the game through under a virtual X server, as a person would with the
# mouse and keyboard: creates a profile by typing its name, adds and deletes a
# second one, wins a level with the developer key, buys a power-up, asks for
# full screen without a window manager and quits; then checks what the game
# kept. Saves a picture of every screen it passes into the output folder.
#
#   play-through.sh <program> <repository> <output folder>
set -euo pipefail

program=$1
repository=$2
shots=$3
mkdir -p "$shots"
rm -f "$shots"/*.png

# Exit code 77 tells CTest the play-through was skipped.
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "play-through: skipped, $tool is missing"; exit 77; }
done
grep -Eq '<level[ >]' "$repository/data/levels.xml" || { echo "play-through: skipped, no level to play"; exit 77; }

temp=$(mktemp -d)
work=$temp/work
export HOME=$temp/home
unset XDG_DATA_HOME
settings=$HOME/.local/share/Velmora
mkdir -p "$work" "$settings"
ln -s "$repository/data" "$work/data"
ln -s "$repository/vl.ico" "$work/vl.ico"
printf 'cheats_enabled = 1\r\n' >"$settings/config.cfg"
log=$work/log.txt

xvfb_pid=""
game_pid=""
finish() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    [[ -f "$log" ]] && cp "$log" "$shots/log.txt"
    [[ -f "$work/output.txt" ]] && cp "$work/output.txt" "$shots/output.txt"
    rm -rf "$temp"
}
trap finish EXIT

fail() {
    echo "play-through: $*" >&2
    exit 1
}

# The server picks a free display and writes its number to the pipe. Its
# screen is larger than the window, so that full screen would change its size.
exec 3< <(Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null & echo "pid $!")
read -r line <&3
xvfb_pid=${line#pid }
read -r display <&3 || fail "the X server did not start"
export DISPLAY=:$display
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER

(cd "$work" && exec "$program" >"$work/output.txt" 2>&1) &
game_pid=$!

window=$(timeout 60 xdotool search --sync --name '^Velmora$' | head -1) || fail "no game window"

# Number of lines of the log that match a pattern.
count() { grep -c -- "$1" "$log" 2>/dev/null || true; }

# Waits until the log has more lines matching the pattern than the count given.
# The wait is long: a scene's loading can take many seconds on a busy machine.
wait_log() {
    local pattern=$1 before=$2 deadline=$((SECONDS + 90))
    while ((SECONDS < deadline)); do
        (($(count "$pattern") > before)) && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for '$pattern'"
        sleep 0.05
    done
    fail "timed out waiting for '$pattern'; the log ends with:"$'\n'"$(tail -n 20 "$log")"
}

# Every screen loads the shared script when it comes up.
screen_mark='require: loading data/scripts/game.rb'

# Runs an action and waits for the next screen to come up and draw.
to_screen() {
    local before
    before=$(count "$screen_mark")
    "$@"
    wait_log "$screen_mark" "$before"
    sleep 0.4
}

shot() { import -window "$window" "$shots/$1.png"; }

# A press and a release a few frames apart, at a point of the 800 by 600 screen.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
    sleep 0.1
}

key() {
    xdotool key --window "$window" --delay 100 "$@"
    sleep 0.1
}

wait_log "$screen_mark" 0
sleep 0.4
shot 01-logo
to_screen key Tab Return # Tab puts the pointer on the continue button
shot 02-new-player
xdotool type --window "$window" --delay 60 "Tess"
sleep 0.2
shot 03-name-typed
xdotool mousemove --window "$window" 400 580 # Enter clicks where the pointer is
to_screen key Return
shot 04-main-menu

# Profile deletion: a second profile is added, and deleting it asks first;
# "No" keeps it, "Yes" deletes it and leaves the first profile playing.
to_screen click 270 426 # players
xdotool type --window "$window" --delay 60 "Ned"
sleep 0.2
to_screen click 250 430 # add: back to the menu with the new profile
to_screen click 270 426 # players
to_screen click 400 430 # delete
shot 04a-delete-question
to_screen click 505 335 # no
grep -aq 'Ned' "$settings/users.dat" || fail "answering no deleted the profile"
to_screen click 400 430 # delete
to_screen click 295 335 # yes
shot 04b-profile-deleted
grep -aq 'Ned' "$settings/users.dat" && fail "answering yes kept the profile"
grep -aq 'Tess' "$settings/users.dat" || fail "deleting one profile lost the other"
to_screen click 550 430 # ok

to_screen click 530 426 # options
shot 05-options
to_screen key Escape

to_screen click 270 496 # scores
shot 06-scores
to_screen key Escape

to_screen click 270 216 # play: the level map
shot 07-map
to_screen click 612 426 # play the next level
shot 08-game
xdotool mousemove --window "$window" 468 324
sleep 0.2
cleaned=$(count 'cleaning level')
key F8 # the developer key that clears the level
wait_log 'cleaning level' "$cleaned"
click 468 324 # the board checks for the win at a click
wait_log 'level won' 0
sleep 0.5
shot 09-won

to_screen click 520 406 # back to the map
shot 10-map-after-win
to_screen key Escape
to_screen click 270 286 # shop
shot 11-shop
click 710 362 # buy the first level of the reshuffle, the free one
sleep 0.3
shot 12-shop-bought
click 320 162 # remove row costs tokens the new player lacks: the shop says so
sleep 0.3
shot 12a-shop-refused
to_screen key Escape

to_screen click 530 216 # replay a level
shot 13-replay
to_screen key Escape
to_screen click 530 286 # jigsaw
shot 14-jigsaw
to_screen key Escape
to_screen click 270 356 # gallery
shot 15-gallery
to_screen key Escape
to_screen click 530 356 # garden
shot 16-garden
to_screen click 650 556 # walk on
shot 17-garden2
to_screen click 650 556
shot 18-garden3
to_screen key Escape

# Full screen asked for without a window manager (the virtual X server runs
# none): the window stays windowed at its size, says why in the log, and
# clicks still land where the picture shows the buttons.
refused='Full screen needs a window manager'
to_screen click 530 426 # options
click 356 334 # the full-screen box
wait_log "$refused" 0
sleep 0.4
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[[ "$geometry" == 800x600 ]] || fail "full screen without a window manager made the window $geometry"
shot 19-options-full-screen-refused
to_screen key Escape
to_screen click 270 496 # scores: a click after the refusal lands on its button
shot 20-scores-after-full-screen
to_screen key Escape

click 530 496 # quit
deadline=$((SECONDS + 60))
while ((SECONDS < deadline)) && kill -0 "$game_pid" 2>/dev/null; do
    sleep 0.05
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
wait "$game_pid" || fail "the game ended with an error"
game_pid=""

problems=$(grep -E 'Error loading|EngineRuby: [^R]|Error: no functor|Unknown window' "$log" || true)
[[ -z "$problems" ]] || fail "the log reports problems:"$'\n'"$problems"

users=$settings/users.dat
[[ -f "$users" ]] || fail "no users.dat"
grep -aq 'Tess' "$users" || fail "users.dat lacks the profile"
grep -aq 'max_level' "$users" || fail "users.dat lacks the progress"
grep -aq 'powerups' "$users" || fail "users.dat lacks the purchase"
# The header, then one line for the level played.
lines=$(wc -l <"$settings/playing_stat.csv")
[[ "$lines" -eq 2 ]] || fail "playing_stat.csv holds $lines lines, not a header and one"
grep -aq "^Tess;" "$settings/playing_stat.csv" || fail "playing_stat.csv lacks the player's line"
! grep -q '^fullscreen = true' "$settings/config.cfg" || fail "the refused full screen was saved as on"
echo "play-through: passed; pictures in $shots"
