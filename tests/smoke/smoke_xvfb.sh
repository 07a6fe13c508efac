#!/usr/bin/env bash
# The real game in a real window under Xvfb, as a player meets it: answer
# "Full screen?" with Cancel, see the logo at 16x, wait for the menu, press
# Escape, and the game ends with status 0.
#   smoke_xvfb.sh TOMBOLIX SCREEN_CHECK ASSETS_DIR
set -u
game=$1
check=$2
assets=$3

for tool in Xvfb xdotool xwininfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "smoke: $tool is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
# The game turns SIGTERM into a quit request, which it does not act upon,
# and its alert runs in a child process: both are killed outright.
cleanup() {
  [ -n "$game_pid" ] && { pkill -KILL -P "$game_pid"; kill -KILL "$game_pid"; } 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke: $*"
  [ -s "$work/out" ] && { echo "--- game output"; cat "$work/out"; }
  echo "--- windows"
  xwininfo -root -tree 2>&1 | grep -E '200x100|640x480' 
  exit 1
}

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy

# The window of that size captioned "Tombolix", by its id. The caption is
# read with xprop: xwininfo cannot print a title stored as UTF-8 in some
# locales.
find_window() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk -v size="$1" '$0 ~ " " size "\\+" { print $1 }'); do
    xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Tombolix"' && { echo "$id"; return 0; }
  done
  return 1
}

# Generous: a sanitizer build on a busy machine starts slowly.
wait_for_window() {
  local id=
  for _ in $(seq 600); do
    id=$(find_window "$1")
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Polls until the window shows the picture; answers the checker's last word.
wait_for_picture() {
  local id=$1 picture=$2 cx=$3 cy=$4 seconds=$5
  for _ in $(seq $((seconds * 4))); do
    "$check" "$id" "$assets/$picture" "$cx" "$cy" 16 >"$work/check" 2>&1 && return 0
    sleep 0.25
  done
  cat "$work/check"
  return 1
}

"$game" >"$work/out" 2>&1 &
game_pid=$!

alert=$(wait_for_window 200x100) || fail "no alert window captioned Tombolix"
# A key sent before the alert listens for keys is lost, so Escape (Cancel)
# is sent again until the game's window comes.
window=
for _ in $(seq 120); do
  xdotool key --window "$alert" Escape 2>/dev/null
  sleep 0.5
  window=$(find_window 640x480) && break
done
[ -n "$window" ] || fail "no 640x480 game window after answering Cancel"
wait_for_picture "$window" interfaz/logo.png 320 240 8 || fail "the logo is not on the screen at 16x"
echo "smoke: the logo is shown"

# The intro lasts 721 frames, about 12 seconds.
wait_for_picture "$window" interfaz/opciones.png 320 240 40 || fail "the menu did not come"
echo "smoke: the menu is shown"

xdotool key --window "$window" Escape
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on Escape"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
echo "smoke: Escape on the menu ended the game with status 0"
