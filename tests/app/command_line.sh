#!/usr/bin/env bash
# The programs' command lines: every value they cannot use is refused before anything starts,
# with one line naming the option and exit code 2; --help, --version and --data-dir work.
# Usage: command_line.sh BRICKSTORM_SIM [BRICKSTORM]
set -uo pipefail
sim=$1
game=${2:-}
source "$(dirname "$0")/harness.sh"

# refused PROGRAM ARGS...: exit code 2 and exactly one line on standard error, naming the
# program and the first word of the arguments. No display is named, so nothing opens a window.
refused() {
  local program=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  local code=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$code" -ne 2 ] || [ "$lines" -ne 1 ] || ! grep -q "^$(basename "$program"): " "$work/err" ||
     ! grep -qF -- "${1:-}" "$work/err"; then
    echo "FAIL: $(basename "$program") $*: exit $code, $lines lines: $(cat "$work/err")"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}

mkdir "$work/folder"
touch "$work/file"
# A replay is written by renaming over its path: only a regular file or a new name may be there.
mkfifo "$work/fifo"
ln -s "$work/file" "$work/link"
record_refusals=("--record $work/folder" "--record $work/fifo" "--record $work/link" "--record /dev/null")
sim_refusals=(
  "script $work/folder" "script $work/missing.scn" "script" "script a b"
  "--frames -5" "--frames 1e300" "--frames 2.5" "--frames ten" "--frames"
  "--data-dir $work/file --frames 1" "--bogus" "" "--frames 1 script $work/file"
  "stages --minutes 0" "stages --minutes -3" "stages --minutes nan" "stages --minutes 1e9"
  "stages --jobs 0" "stages --stages 9-3" "stages --stages 200" "stages --set nowhere" "stages --seed -1"
  "soak --seed -1" "soak --seed 4294967296" "soak --seed 1.5" "soak --minutes inf" "soak --stage 108"
  "soak --layout SIDEWAYS" "stage-sheet --set normal"
  "stages --code nothing --bot" "stages --code BS1AAAAA --bot" "stages --code BS2AAAAAAAAA --bot"
  "stages --code BS1WsRuAA5l4AN-g --seeds 0" "stages --code BS1WsRuAA5l4AN-g --seeds 17"
)
for args in "${record_refusals[@]}"; do sim_refusals+=("$args --frames 1"); done
for args in "${sim_refusals[@]}"; do
  # shellcheck disable=SC2086
  refused "$sim" $args
done

if [ -n "$game" ]; then
  game_refusals=(
    "--window 1x1" "--window 99x2400" "--window 1080x16385" "--window 99999999999x2400" "--window wide"
    "--window 1080x2400x2" "--safe-area 0,0,1081,2400" "--safe-area 0,0,1080,2400 --window 720x1280"
    "--safe-area 0,0,0,10" "--safe-area 0,0,a,b" "--input pen" "--dpi 20" "--dpi nan" "--frames 0" "--frames -1" "--frames 1e300"
    "--script $work/folder" "--script $work/missing.scn" "--ads nonsense=1" "--bogus" "--window"
    "${record_refusals[@]}" "--stage BS1AAAAA" "--stage $work/file" "--stage $work/folder"
  )
  for args in "${game_refusals[@]}"; do
    # shellcheck disable=SC2086
    refused "$game" $args
  done
  expect "brickstorm --version" bash -c "'$game' --version | grep -qx 'brickstorm [0-9][0-9.]*'"
  expect "brickstorm --help lists --data-dir" bash -c "'$game' --help | grep -q -- '--data-dir PATH'"
fi

expect "brickstorm-sim --version" bash -c "'$sim' --version | grep -qx 'brickstorm-sim [0-9][0-9.]*'"
expect "brickstorm-sim --help lists the soak's --stage" bash -c "'$sim' --help | grep -q -- '--stage S'"
expect "brickstorm-sim --help in a command" bash -c "'$sim' soak --help | grep -q '^usage: '"

# A player's stage checked from its code: an unbreakable block alone has nothing to clear.
expect "stages --code checks a stage" bash -c "'$sim' stages --code BS1WsRuAA5l4AN-g --bot | grep -qx 'No breakable block: add a coloured block'"

# --data-dir: the save files go where it says, and a missing folder is made.
cat >"$work/settings.scn" <<'SCN'
start
tap MainMenuPanelScript/pushSettingsButton
tap SettingsPanelScript/pushControl0Button
tap SettingsPanelScript/pushBackButton
app-pause
SCN
expect "--data-dir runs the script" "$sim" --data-dir "$work/saves/deep" script "$work/settings.scn"
expect "--data-dir keeps the saves" test -n "$(ls -A "$work/saves/deep" 2>/dev/null)"

tally
