#!/usr/bin/env bash
# The frame step of 1,800 balls over the dense field (BM_FrameStep/1800's scene), the native
# build's and the WebAssembly build's under node, timed in turn on one core for a few rounds:
# each round's medians and their ratio, then the medians over the rounds and the load average.
# With WASM_SIMD_TIMER set to the timer built with the ball's step in WebAssembly SIMD, that one
# runs in each round too, after the other two, with its ratio to native.
# usage: [WASM_SIMD_TIMER=JS] wasm-ratio.sh NATIVE_TIMER WASM_TIMER_JS [ROUNDS] [CORE]
set -euo pipefail
native=${1:?usage: wasm-ratio.sh NATIVE_TIMER WASM_TIMER_JS [ROUNDS] [CORE]}
wasm=${2:?usage: wasm-ratio.sh NATIVE_TIMER WASM_TIMER_JS [ROUNDS] [CORE]}
rounds=${3:-5}
core=${4:-$(($(nproc) - 1))}
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$core")

# The median of one run of the timer, in microseconds.
median_of() { "${pin[@]}" "$@" | sed -n 's/.*median \([0-9.]*\) us$/\1/p'; }

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for round in $(seq 1 "$rounds"); do
  n=$(median_of "$native")
  w=$(median_of node --no-experimental-fetch "$wasm")
  [ -n "$n" ] && [ -n "$w" ] || { echo "round $round: a timer gave no figure" >&2; exit 1; }
  v=
  if [ -n "${WASM_SIMD_TIMER:-}" ]; then
    v=$(median_of node --no-experimental-fetch "$WASM_SIMD_TIMER")
    [ -n "$v" ] || { echo "round $round: the SIMD timer gave no figure" >&2; exit 1; }
  fi
  echo "$n $w $v" >> "$results"
  awk -v r="$round" -v n="$n" -v w="$w" -v v="$v" 'BEGIN {
    printf "round %d: native %.1f us, WebAssembly %.1f us, ratio %.3f", r, n, w, w / n
    if (v != "") printf "; SIMD %.1f us, ratio %.3f", v, v / n
    printf "\n" }'
done
awk '
  function median(a, k,   i, j, t) {
    for (i = 1; i <= k; ++i) for (j = i + 1; j <= k; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  { n[NR] = $1; w[NR] = $2; q[NR] = $2 / $1; if (NF > 2) { v[NR] = $3; s[NR] = $3 / $1 } }
  END {
    printf "medians of %d rounds: native %.1f us, WebAssembly %.1f us, ratio %.3f", NR, median(n, NR), median(w, NR), median(q, NR)
    if (NR in v) printf "; SIMD %.1f us, ratio %.3f", median(v, NR), median(s, NR)
    printf "\n" }
' "$results"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
