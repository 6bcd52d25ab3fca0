# What the programs' tests share, sourced by each: a scratch folder removed at the end, and
# the tally of checks that ends the test with its exit code.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

# expect WHAT COMMAND...: counts a pass when the command holds, else says WHAT failed.
expect() {
  local what=$1
  shift
  if "$@"; then passes=$((passes + 1)); else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

# The last line of a test: the tally, and failure if any check failed.
tally() {
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
}
