#!/usr/bin/env bash
# The real game under Xvfb with no window manager, as a player meets it:
# - each answer to "Full screen?" (Cancel: a window, OK: full screen): the
#   logo whole in the middle of the screen, the menu, clicks into play, the
#   pointer picture under the pointer (in full screen also after the window
#   changes size), in a window instant clicks that give verdicts, Escape to
#   the menu and Escape to end with status 0;
# - with no window system: the reason, and status 1;
# - SIGINT and SIGTERM at the question and on the intro: the game dies by
#   that signal within a second and leaves no window behind.
#   smoke_xvfb.sh TOMBOLIX SCREEN_CHECK ASSETS_DIR
set -u
game=$1
check=$2
assets=$3

for tool in Xvfb xdotool xwininfo xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "smoke: $tool is not installed"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
# What is still running when the test fails is killed outright, the alert's
# child process included.
cleanup() {
  [ -n "$game_pid" ] && { pkill -KILL -P "$game_pid"; kill -KILL "$game_pid"; } 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "smoke: $*"
  [ -s "$work/check" ] && { echo "--- last screen check"; cat "$work/check"; }
  [ -s "$work/out" ] && { echo "--- game output"; cat "$work/out"; }
  echo "--- windows"
  xwininfo -root -tree 2>&1 | grep Tombolix
  exit 1
}

# With no window system the game says why and ends, rather than run unseen.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 30 "$game" >"$work/out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "with no window system: exit status $status"
grep -q "^tombolix: cannot open the display: no window system can be reached" "$work/out" ||
  fail "with no window system: no reason given"
echo "smoke: with no window system the game gives the reason and ends with status 1"

# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=dummy
# The server must answer before the game starts: a game that cannot reach
# it says so and ends.
root=
for _ in $(seq 50); do
  root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4 }')
  [ -n "$root" ] && break
  sleep 0.1
done
[ -n "$root" ] || fail "Xvfb does not answer"
# The screen's middle, where the 640x480 picture is centred in both modes.
mid_x=512
mid_y=384

# The windows captioned "Tombolix", by id, oldest first: the alert, then the
# game's window. The caption is read with xprop: xwininfo cannot print a
# title stored as UTF-8 in some locales.
tombolix_windows() {
  local id
  for id in $(xwininfo -root -tree 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
    xprop -id "$id" WM_NAME 2>/dev/null | grep -q '"Tombolix"' && echo "$id"
  done
}

# Generous: a sanitizer build on a busy machine starts slowly.
wait_for_alert() {
  local id
  for _ in $(seq 600); do
    id=$(tombolix_windows | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# A key sent before the alert listens for keys is lost, so it is sent again
# until another window captioned Tombolix comes: the game's.
answer() {
  local key=$1
  for _ in $(seq 120); do
    xdotool key --window "$alert" "$key" 2>/dev/null
    sleep 0.5
    tombolix_windows | grep -qvx "$alert" && return 0
  done
  return 1
}

# Polls until the screen shows the picture centred at (X, Y) at the scale.
wait_for_picture() {
  local picture=$1 cx=$2 cy=$3 scale=$4 seconds=$5
  for _ in $(seq $((seconds * 4))); do
    "$check" "$root" "$assets/$picture" "$cx" "$cy" "$scale" >"$work/check" 2>&1 && return 0
    sleep 0.25
  done
  return 1
}

# Starts the game and finds its alert. SIGINT is restored for the game: a
# script's background job starts with it ignored, and the game keeps a
# signal that it was started ignoring.
start_game() {
  env --default-signal=INT "$game" >"$work/out" 2>&1 &
  game_pid=$!
  alert=$(wait_for_alert) || fail "no alert captioned Tombolix"
}

# Waits up to a second for the game to end; answers its exit status.
wait_for_end() {
  for _ in $(seq 10); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && return 1
  wait "$game_pid"
  status=$?
  game_pid=
}

# Polls for a second until no window captioned Tombolix is left.
windows_gone() {
  for _ in $(seq 10); do
    [ -z "$(tombolix_windows)" ] && return 0
    sleep 0.1
  done
  return 1
}

# A click as a person makes it: the game reads the held button at frame time.
click_at() {
  xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 mouseup 1
}

# The game's window, once the alert is gone.
game_window() {
  tombolix_windows | head -n 1
}

# ANSWER-KEY NAME: one answer played through to the end by Escape. The
# places are on the screen; the 640x480 picture lies at (192, 144).
play_through() {
  local key=$1 name=$2 cx=$mid_x cy=$mid_y
  start_game
  answer "$key" || fail "$name: no game window after answering $key"
  wait_for_picture interfaz/logo.png $cx $cy 16 8 || fail "$name: the logo is not whole in the middle at 16x"
  # The intro lasts 721 frames, about 12 seconds.
  wait_for_picture interfaz/opciones.png $cx $cy 16 40 || fail "$name: the menu did not come"
  # The menu and the instructions each take no click for 120 frames. The
  # click that starts play lands below the microgames' window, and the
  # pointer picture shows there.
  for _ in $(seq 20); do
    click_at $cx $cy
    wait_for_picture interfaz/instrucciones.png $cx $cy 16 1 && break
  done || fail "$name: no instructions after clicks on the menu"
  for _ in $(seq 20); do
    click_at 300 580
    wait_for_picture interfaz/puntero.png 300 580 8 1 && break
  done || fail "$name: play did not start, or the pointer picture is not under the pointer"
  xdotool mousemove 780 200
  wait_for_picture interfaz/puntero.png 780 200 8 4 || fail "$name: the pointer picture did not follow the pointer"
  # Without a window manager nothing holds the window at the screen's size:
  # the picture is centred in whatever size it is given.
  if [ "$key" = Return ]; then
    xdotool windowsize "$(game_window)" 900 600
    cx=450
    cy=300
    xdotool mousemove 700 500
    wait_for_picture interfaz/puntero.png 700 500 8 4 || fail "$name: the layout did not follow the window to 900x600"
  fi
  # Clicks whose press and release come at once, as a touchpad taps, at
  # the microgame window's centre: each must count, so verdicts come.
  if [ "$key" = Escape ]; then
    for _ in $(seq 60); do
      xdotool mousemove $cx $((cy + 40)) click 1
      sleep 0.25
      grep -qE 'BIEN|MAL' "$work/out" && break
    done
    grep -qE 'BIEN|MAL' "$work/out" || fail "$name: instant clicks gave no verdict"
    echo "smoke: $name: instant clicks give verdicts"
  fi
  echo "smoke: $name: the logo, the menu, play, the pointer picture under the pointer"
  xdotool key --window "$(game_window)" Escape
  wait_for_picture interfaz/opciones.png $cx $cy 16 8 || fail "$name: Escape in play did not lead to the menu"
  xdotool key --window "$(game_window)" Escape
  wait_for_end || fail "$name: the game did not end on Escape"
  [ "$status" -eq 0 ] || fail "$name: the game ended with status $status"
  echo "smoke: $name: Escape on the menu ended the game with status 0"
}

play_through Escape window
play_through Return "full screen"

# Each signal on each screen: the game dies by it, and no window is left.
for signal in INT TERM; do
  for screen in question "intro in a window" "intro in full screen"; do
    start_game
    case $screen in
      question) ;;
      *window) answer Escape ;;
      *screen) answer Return ;;
    esac || fail "SIG$signal: no game window for the $screen"
    [ "$screen" = question ] ||
      wait_for_picture interfaz/logo.png $mid_x $mid_y 16 8 || fail "SIG$signal: no $screen"
    kill -s "$signal" "$game_pid"
    wait_for_end || fail "SIG$signal at the $screen did not end the game within a second"
    [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || fail "SIG$signal at the $screen: exit status $status"
    windows_gone || fail "SIG$signal at the $screen left a window"
    echo "smoke: SIG$signal at the $screen ended the game"
  done
done
