#!/usr/bin/env bash
# Ending the programs from outside: SIGINT and SIGTERM end a scenario that would wait for a
# day, at once, with exit code 128 + the signal (130, 143), and so does closing the window,
# with the scenario's own exit code. A run makes its temporary data folder only when the
# script names no folder of its own, and removes it as it ends.
# Usage: stop_signals.sh BRICKSTORM_SIM [BRICKSTORM [CLOSE_WINDOW]]   (the window where xvfb-run is)
set -uo pipefail
# Job control: a background job of a script would otherwise start with SIGINT ignored.
set -m
sim=$1
game=${2:-}
close_window=${3:-}
source "$(dirname "$0")/harness.sh"

# within SECONDS COMMAND...: true as soon as the command holds, false if it has not by then.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.05
  done
}

temporary_folders() { find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'brickstorm-*' | wc -l; }
saved_in() { [ -n "$(ls -A "$1" 2>/dev/null)" ]; }
saved_in_temporary() { for f in "$work"/tmp/brickstorm-*; do saved_in "$f" && return 0; done; return 1; }
ended() { ! kill -0 "$1" 2>/dev/null; }

# Each waits for a day once the pause has written its saves, which tells the test it has started.
printf 'start\napp-pause\napp-resume\nwait 80000\n' >"$work/own.scn"
printf 'data-dir %s\nstart\napp-pause\napp-resume\nwait 80000\n' "$work/data" >"$work/named.scn"

# stop_case PROGRAM SIGNAL SCRIPT EXIT_CODE; the signal CLOSE closes the window instead.
stop_case() {
  local program=$1 signal=$2 script=$3 code=$4
  local what="$program $script.scn, $signal"
  rm -rf "$work/tmp" "$work/data" "$work/pid"
  mkdir "$work/tmp"
  # The wrapper writes its process id and display and becomes the program: the signal goes
  # to it alone.
  local exec_as=(bash -c 'echo $$ >"$0"; echo "$DISPLAY $XAUTHORITY" >"$0.display"; exec "$@"' "$work/pid")
  if [ "$program" = sim ]; then
    TMPDIR=$work/tmp "${exec_as[@]}" "$sim" script "$work/$script.scn" >"$work/out" 2>&1 &
  else
    # xvfb-run is handed an authority file of ours: left to itself it makes a folder of its own
    # and removes it at the end, and a removal that fails there turns the game's exit code into
    # xvfb-run's 5, which this test would take for the game's.
    mkdir -p "$work/xvfb"
    : >"$work/xvfb/authority"
    xvfb-run -a -f "$work/xvfb/authority" -s '-screen 0 1280x1024x24' "${exec_as[@]}" env TMPDIR="$work/tmp" "$game" \
      --window 540x1200 --ads off --script "$work/$script.scn" >"$work/out" 2>&1 &
  fi
  local launcher=$!
  local started=saved_in_temporary
  [ "$script" = named ] && started="saved_in $work/data"
  if ! within 60 $started; then
    echo "FAIL: $what: never started: $(tail -3 "$work/out")"
    failures=$((failures + 1))
    kill -KILL "$(cat "$work/pid")" 2>/dev/null
    wait "$launcher"
    return
  fi
  local expected_folders=1
  [ "$script" = named ] && expected_folders=0
  expect "$what: $expected_folders temporary folder(s) while it runs" [ "$(temporary_folders)" -eq "$expected_folders" ]
  local pid
  pid=$(cat "$work/pid")
  if [ "$signal" = CLOSE ]; then
    local display
    read -ra display <"$work/pid.display"
    expect "$what: a window to close" env DISPLAY="${display[0]}" XAUTHORITY="${display[1]:-}" "$close_window" Brickstorm
  else
    kill "-$signal" "$pid"
  fi
  # At once, not after the day; the margin is for a loaded machine.
  if ! within 20 ended "$pid"; then
    echo "FAIL: $what: still running 20 s after it was asked to end"
    failures=$((failures + 1))
    kill -KILL "$pid"
  fi
  wait "$launcher"
  local got=$?
  expect "$what: exit code $code (got $got)" [ "$got" -eq "$code" ]
  [ "$got" -eq "$code" ] || sed 's/^/    | /' "$work/out" | tail -8
  expect "$what: no temporary folder left behind" [ "$(temporary_folders)" -eq 0 ]
}

stop_case sim TERM own 143
stop_case sim INT named 130
stop_case sim INT own 130
if [ -n "$game" ] && command -v xvfb-run >/dev/null 2>&1; then
  stop_case game TERM own 143
  stop_case game INT named 130
  [ -n "$close_window" ] && stop_case game CLOSE own 0
fi

tally
