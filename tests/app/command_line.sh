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
  "soak --seed -1" "soak --seed 4294967296" "soak --seed 1.5" "soak --minutes inf" "soak --stage 0"
  "soak --layout SIDEWAYS" "stage-sheet --set normal" "stage-sheet --set all --out $work/all.png"
  "stages --code nothing --bot" "stages --code BS1AAAAA --bot" "stages --code BS2AAAAAAAAA --bot"
  "stages --code BS1WsRuAA5l4AN-g --seeds 0" "stages --code BS1WsRuAA5l4AN-g --seeds 17"
)
for args in "${record_refusals[@]}"; do sim_refusals+=("$args --frames 1"); done
for args in "${sim_refusals[@]}"; do
  # shellcheck disable=SC2086
  refused "$sim" $args
done

# The same vocabulary everywhere: a refusal says what the option takes, stage numbers are the
# game's levels 1 to 108, names go in any case with - or _, and the menu's words are names too.
# Each row: the arguments, then after '|' what the refusal's one line must hold.
sim_vocabulary=(
  "stages --set nowhere|normal, easy, hard, more_bricks or all"
  "stages --stages 0|stages 1 to 108" "stages --stages 109|stages 1 to 108" "stages --stages 0-4|stages 1 to 108"
  "stages --stages 5-|stages 1 to 108" "stages --difficulty SIMPLE|EASY (the menu's VERY EASY)"
  "stages --difficulty very|EXTREMELY_EASY" "stages --jobs 257|outside 1 to 256" "stages --seed x|not a number"
  "soak --stage 0|outside 1 to 108" "soak --stage 109|outside 1 to 108" "soak --layout SIDEWAYS|HARD or MORE_BRICKS"
  "soak --layout more__bricks|MORE_BRICKS" "soak --minutes 0|outside 0.01"
  "stage-sheet --set all --out $work/all.png|normal, easy, hard, more_bricks or main_menu"
  "stage-sheet --out $work/none.png|needs --set S and --out FILE.png" "stage-sheet --set hard --out|--out FILE.png"
  "--frames ten|not a number" "--log loud|warnings, info or debug" "--log|--log LEVEL"
  "stages --bot extra|options only" "replay $work/missing.replay|cannot play the replay"
  "--ads bogus=1 --frames 1|fill, latency"
)
game_vocabulary=(
  "--input pen|neither mouse nor touch" "--colour-vision red|protanopia, deuteranopia, tritanopia or normal"
  "--log loud|warnings, info or debug" "--frames 0|outside 1 to" "extra --stats|options only"
  "--replay $work/missing.replay|cannot play the replay" "--replay|--replay FILE" "--screenshot|--screenshot FILE"
  "--ads bogus=1|fill, latency"
)
# refused_saying PROGRAM "ARGS|TEXT": refused as above, the line holding TEXT.
refused_saying() {
  local program=$1 args=${2%%|*} text=${2#*|}
  # shellcheck disable=SC2086
  refused "$program" $args
  grep -qF -- "$text" "$work/err" || {
    echo "FAIL: $(basename "$program") $args does not say '$text': $(cat "$work/err")"
    failures=$((failures + 1))
  }
}
for row in "${sim_vocabulary[@]}"; do refused_saying "$sim" "$row"; done

# accepted PROGRAM ARGS...: read, and played or drawn (a stage given up is exit 1, never 2).
accepted() {
  local program=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$@" >"$work/out" 2>"$work/err" </dev/null
  local code=$?
  if [ "$code" -eq 2 ]; then
    echo "FAIL: $(basename "$program") $* refused: $(cat "$work/err")"
    failures=$((failures + 1))
  else
    passes=$((passes + 1))
  fi
}
short="--minutes 0.01"
accepted "$sim" stages --set Normal --stages 108 $short
expect "the table and the JSON name level 108" bash -c "grep -qE '^normal +108 ' '$work/out' &&
  grep -qF '\"set\":\"normal\",\"level\":108,\"stage\":107,' '$work/out'"
accepted "$sim" stages --set MORE-BRICKS --stages 1-2 --difficulty "VERY EASY" $short
accepted "$sim" stages --set ALL --stages 7 --difficulty very_easy --jobs 2 $short
accepted "$sim" stages --set hard --stages 50 --difficulty Extremely-Easy $short
accepted "$sim" soak --layout more_bricks --stage 108 $short
expect "the soak starts at level 108" grep -q "^soak: MORE_BRICKS from stage 108," "$work/out"
accepted "$sim" soak --layout "more bricks" --stage 1 $short
accepted "$sim" stage-sheet --set Main-Menu --out "$work/menu.png"
accepted "$sim" stage-sheet --set EASY --out "$work/easy.png"
expect "the stage sheets are drawn" test -s "$work/menu.png" -a -s "$work/easy.png"

if [ -n "$game" ]; then
  for row in "${game_vocabulary[@]}"; do refused_saying "$game" "$row"; done
  # Past the options, a game without a display stops at the display.
  for args in "--input TOUCH" "--colour-vision Deuteranopia --screenshot $work/s.png" "--log INFO" "--log debug"; do
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY "$game" $args >"$work/out" 2>"$work/err" </dev/null
    expect "brickstorm $args is read" grep -q "^brickstorm: no display" "$work/err"
  done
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

# Without a display the game offers commands that run as printed from where the user stands
# (here, a folder with the game two levels down) and show something.
if [ -n "$game" ]; then
  mkdir -p "$work/here/bin" && cp "$game" "$sim" "$work/here/bin/"
  (cd "$work/here" && env -u DISPLAY -u WAYLAND_DISPLAY bin/brickstorm >/dev/null 2>"$work/hint")
  grep '^  ' "$work/hint" >"$work/hinted"
  expect "the game without a display offers two commands" test "$(wc -l <"$work/hinted")" -eq 2
  while read -r hinted; do
    expect "the hint '$hinted' runs as printed" bash -c "cd '$work/here' && exec >>'$work/hinted.out' && $hinted"
  done <"$work/hinted"
  expect "the hinted bot run prints its table" grep -qE '^normal +5 +yes' "$work/hinted.out"
  expect "the hinted stage sheet is drawn" test -s "$work/here/normal-stages.png"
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
