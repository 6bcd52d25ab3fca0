#!/usr/bin/env bash
# Plays the scenarios in docs/screenshots/ in the real window on a virtual display and
# writes their last frames to docs/images/. Needs the built game and xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${GAME:-build/src/app/brickstorm}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for scenario in docs/screenshots/*.scn; do
  name=$(basename "$scenario" .scn)
  rm -rf "$data"/*
  xvfb-run -a -s "-screen 0 800x1800x24" "$game" --window 1080x2400 --data-dir "$data" \
    --script "$scenario" --screenshot "docs/images/$name.png" >/dev/null 2>&1 \
    || { echo "screenshot $name failed" >&2; exit 1; }
  echo "docs/images/$name.png"
done
