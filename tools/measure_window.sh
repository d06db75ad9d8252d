#!/usr/bin/env bash
# Measures the game's window from outside the process, on a virtual X display of its own (Xvfb,
# no GPU: what a machine without one, a virtual machine or a remote desktop gets).
#
#   tools/measure_window.sh [GAME] [TEST...]
#
# GAME defaults to build/release/frostmere; MEASURE_DRIVERS="default" (or "software") limits the
# tests that run both ways to one. TESTs (default: all but session):
#   menu      main menu, 1024x768, default renderer choice and SDL_RENDER_DRIVER=software
#   level     level 1 at rest, the same two ways
#   large     level 1 at 1920x1080, software
#   hidden    main menu with the window unmapped (hidden), default choice
#   start     process start to first frame, median of 7, both ways
#   session   all ten levels in turn (in, a hint, out by the menu button): peak resident memory
#             (VmHWM), both ways; about 2.5 minutes each
#
# CPU is utime + stime of every thread from /proc/PID/stat over 10 s, as % of one core. Frames
# are the game's own count: it writes "N in the last 10 s (F fps)" as a debug line when it is
# closed, and the script closes it (SIGTERM) at the end of the 10 s it measured. Start to first
# frame is from just before the process is started to the moment its "first frame" debug line
# arrives on the pipe. Needs Xvfb and xdotool (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

game=build/release/frostmere
if [[ $# -gt 0 && -f $1 && -x $1 ]]; then
  game=$1
  shift
fi
tests=("$@")
[[ ${#tests[@]} -eq 0 ]] && tests=(menu level large hidden start)

readonly kSeconds=10
readonly kMenuSettle=13.0  # loading (10.1 s) and its fade, then a margin
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, the size of the largest window measured.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-}
export FROSTMERE_VERBOSE=1  # the debug lines read here

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# start NAME DRIVER WxH: starts the game, its stdout lines time-stamped into $work/NAME.log.
start() {
  local name=$1 driver=$2 size=$3
  rm -f "$work/settings.txt"
  started_at=$EPOCHREALTIME
  if [[ $driver == software ]]; then
    SDL_RENDER_DRIVER=software "$game" --size "$size" --settings "$work/settings.txt" \
      > >(while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >"$work/$name.log") 2>/dev/null &
  else
    "$game" --size "$size" --settings "$work/settings.txt" \
      > >(while IFS= read -r line; do echo "$EPOCHREALTIME $line"; done >"$work/$name.log") 2>/dev/null &
  fi
  game_pid=$!
  game_size=$size
}

stop() {
  kill -TERM "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  sleep 0.2  # the reader finishes the log
}

window_id() {
  local id
  id=$(timeout 10 xdotool search --sync --name '^My Game$' | head -1) || true
  if [[ -z $id ]]; then
    echo "measure_window: the game's window did not appear (see $work)" >&2
    exit 1
  fi
  echo "$id"
}

# tap X Y: a click at a design point (1024 x 768, y up) of the window.
tap() {
  local w=${game_size%x*} h=${game_size#*x}
  local px py
  px=$(awk -v x="$1" -v w="$w" 'BEGIN{printf "%d", x * w / 1024}')
  py=$(awk -v y="$2" -v h="$h" 'BEGIN{printf "%d", (768 - y) * h / 768}')
  xdotool mousemove --window "$(window_id)" "$px" "$py" click 1
}

# measure NAME: CPU over kSeconds, then closes the game; prints "cpu% fps".
measure() {
  local name=$1 a b t0 t1
  a=$(cpu_ticks "$game_pid")
  t0=$EPOCHREALTIME
  sleep "$kSeconds"
  b=$(cpu_ticks "$game_pid")
  t1=$EPOCHREALTIME
  stop
  local fps
  fps=$(sed -n 's/.*in the last [0-9]* s (\([0-9.]*\) fps).*/\1/p' "$work/$name.log" | tail -1)
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$(getconf CLK_TCK)" -v fps="${fps:-?}" \
    'BEGIN{printf "%5.1f %% of a core, %s fps\n", (b - a) / hz / (t1 - t0) * 100, fps}'
}

renderer_of() { sed -n 's/.*window: drawing with \(.*\)/\1/p' "$work/$1.log" | head -1; }

open_level1() {
  sleep "$kMenuSettle"
  tap 470 205  # play: cross-fade to the level selection
  sleep 2.6
  tap 250 368  # the picture of level 1: turn-off-tiles
  sleep 2.0
}

run_menu() {
  for driver in ${MEASURE_DRIVERS:-default software}; do
    start "menu-$driver" "$driver" 1024x768
    sleep "$kMenuSettle"
    printf 'main menu  1024x768 %-8s: %s\n' "$driver" "$(measure "menu-$driver")"
    echo "    renderer: $(renderer_of "menu-$driver")"
  done
}

run_level() {
  for driver in ${MEASURE_DRIVERS:-default software}; do
    start "level-$driver" "$driver" 1024x768
    open_level1
    printf 'level 1    1024x768 %-8s: %s\n' "$driver" "$(measure "level-$driver")"
    echo "    renderer: $(renderer_of "level-$driver")"
  done
}

run_large() {
  start large software 1920x1080
  open_level1
  printf 'level 1   1920x1080 software: %s\n' "$(measure large)"
}

run_hidden() {
  start hidden default 1024x768
  sleep "$kMenuSettle"
  xdotool windowunmap --sync "$(window_id)"
  sleep 1
  printf 'hidden     1024x768 default : %s\n' "$(measure hidden)"
}

run_start() {
  for driver in ${MEASURE_DRIVERS:-default software}; do
    local times=()
    for i in $(seq 7); do
      start "start-$driver-$i" "$driver" 1024x768
      for _ in $(seq 100); do grep -q 'first frame' "$work/start-$driver-$i.log" 2>/dev/null && break; sleep 0.05; done
      local at
      at=$(awk '/first frame/ {print $1; exit}' "$work/start-$driver-$i.log")
      stop
      times+=("$(awk -v a="$started_at" -v b="$at" 'BEGIN{printf "%.0f", (b - a) * 1000}')")
    done
    local sorted
    sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
    echo "start to first frame %-8s: median $(printf '%s\n' "${times[@]}" | sort -n | sed -n 4p) ms (all: $sorted)" |
      sed "s/%-8s/$driver/"
  done
}

run_session() {
  for driver in ${MEASURE_DRIVERS:-default software}; do
    start "session-$driver" "$driver" 1024x768
    sleep "$kMenuSettle"
    tap 470 205
    sleep 2.6
    for n in $(seq 10); do
      for _ in $(seq $((n - 2))); do
        tap 924 89  # next arrow
        sleep 1.8
      done
      if [[ $n -ge 2 ]]; then tap 730 368; else tap 250 368; fi
      sleep 1.6
      tap 163 63  # a hint
      sleep 3.0
      tap 880 60  # the menu button: cross-fade to the level selection
      sleep 2.6
    done
    local hwm
    hwm=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game_pid/status")
    stop
    local reached="reached level 10"
    grep -q ' Level 10$' "$work/session-$driver.log" || reached="DID NOT REACH LEVEL 10"
    echo "ten levels 1024x768 $driver: peak resident $hwm MiB ($reached)"
  done
}

for test in "${tests[@]}"; do
  case $test in
    menu | level | large | hidden | start | session) "run_$test" ;;
    *)
      echo "measure_window: unknown test '$test' (menu level large hidden start session)" >&2
      exit 2
      ;;
  esac
done
