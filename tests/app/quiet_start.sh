#!/usr/bin/env bash
# A start of the window says nothing but warnings and errors: on a machine without a sound
# card the one line "audio: no device, running silent", never the audio library's own lines;
# --log info brings back the game's log (the advertising, "pause", "quit"), and the
# scenario command "log on" does too.
# Usage: quiet_start.sh BRICKSTORM   (skipped without xvfb-run)
set -uo pipefail
game=$1
source "$(dirname "$0")/harness.sh"
if ! command -v xvfb-run >/dev/null; then
  echo "no xvfb-run: skipped"
  exit 77
fi

# window OUTPUT ARGS...: the game on a virtual display for a few frames, its standard error kept.
window() {
  local output=$1
  shift
  : >"$work/authority"
  xvfb-run -a -f "$work/authority" -s '-screen 0 1280x1024x24' "$game" --window 540x1200 --frames 20 \
    --data-dir "$work/data" "$@" >/dev/null 2>"$work/$output"
}

# Without a sound card, the audio line alone; with one, nothing.
window quiet
expect "a start prints nothing but the audio line: $(head -3 "$work/quiet")" \
  bash -c "! grep -v '^audio: no device, running silent$' '$work/quiet'"
expect "the audio line comes once at most" test "$(grep -c . "$work/quiet")" -le 1

window info --log info
for line in "^Advertising: " "^pause$" "^quit$"; do
  expect "--log info shows '$line'" grep -q "$line" "$work/info"
done
expect "--log info keeps the audio library quiet" bash -c "! grep -q '^ALSA lib' '$work/info'"

printf 'start\nlog on\nframes 2\napp-pause\n' >"$work/log.scn"
window scenario --script "$work/log.scn"
expect "the scenario's 'log on' shows the game's log" grep -q "^pause$" "$work/scenario"

tally
