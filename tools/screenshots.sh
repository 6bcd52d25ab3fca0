#!/usr/bin/env bash
# Plays the scenarios in docs/screenshots/ in the real window on a virtual display and
# writes their last frames to docs/images/. Needs the built game and xvfb-run.
#   tools/screenshots.sh              every scenario
#   tools/screenshots.sh patterns ... only those named
# A scenario whose first line says "# seen as: KIND..." is also taken as a player with each
# of those kinds of colour vision sees it (docs/images/NAME_KIND.png).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/src/app/brickstorm}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
shot() {  # scenario, picture, extra options
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 800x1800x24" "$game" --window 1080x2400 --data-dir "$data" \
    --script "$1" --screenshot "$2" "${@:3}" >/dev/null 2>&1 \
    || { echo "screenshot $2 failed" >&2; exit 1; }
  echo "$2"
}
if [ $# -gt 0 ]; then scenarios=("${@/#/docs/screenshots/}"); scenarios=("${scenarios[@]/%/.scn}");
else scenarios=(docs/screenshots/*.scn); fi
for scenario in "${scenarios[@]}"; do
  name=$(basename "$scenario" .scn)
  shot "$scenario" "docs/images/$name.png"
  for kind in $(head -1 "$scenario" | sed -n 's/^# seen as: //p'); do
    shot "$scenario" "docs/images/${name}_$kind.png" --colour-vision "$kind"
  done
done
