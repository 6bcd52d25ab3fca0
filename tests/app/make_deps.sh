#!/usr/bin/env bash
# The Makefile's set-up targets against a faked system: `deps` installs only the packages dpkg
# knows as not installed (or not at all) and calls no apt when none is missing; `web-test-deps`
# installs chromium and npm when they are not on the PATH. Nothing real is installed: apt-get,
# sudo, dpkg-query and the programs are stand-ins on a PATH of their own, and make runs in a
# scratch tree. A plain make, and make help, list every target and install nothing.
# Usage: make_deps.sh MAKEFILE
set -uo pipefail
makefile=$(realpath "$1")
make_program=$(command -v make)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

bin=$work/bin
mkdir "$bin" "$work/status"
for tool in cat grep id nproc; do ln -s "$(command -v "$tool")" "$bin/$tool"; done

# dpkg-query -W -f=FORMAT PACKAGE: the status in status/PACKAGE, else dpkg's answer for a
# package it has never heard of.
cat >"$bin/dpkg-query" <<EOF
#!/bin/sh
for last; do :; done
if [ -f "$work/status/\$last" ]; then cat "$work/status/\$last"; exit 0; fi
echo "dpkg-query: no packages found matching \$last" >&2
exit 1
EOF
# apt-get: logs its arguments; an install puts a stand-in for each package on the PATH, which
# logs how it is called.
cat >"$bin/apt-get" <<EOF
#!/bin/sh
echo "\$*" >>"$work/apt.log"
[ "\$1" = install ] || exit 0
for word; do
  case "\$word" in
    install|-*) ;;
    *) printf '#!/bin/sh\necho "%s \$*" >>"$work/programs.log"\n' "\$word" >"$bin/\$word"
       $(command -v chmod) +x "$bin/\$word";;
  esac
done
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin"/*

expect_equal() {
  if [ "$2" = "$3" ]; then
    passes=$((passes + 1))
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

# The packages apt-get was asked to install, sorted on one line, "-" for none.
installed() {
  local words
  words=$(grep -h '^install' "$work/apt.log" 2>/dev/null | tr ' ' '\n' | grep -v -e '^install$' -e '^-' -e '^$' |
    sort | tr '\n' ' ')
  echo "${words:--}"
}
apt_runs() { if [ -f "$work/apt.log" ]; then wc -l <"$work/apt.log"; else echo 0; fi; }

# packages "NAME=STATUS;...": the package list the Makefile reads, each with the status dpkg
# gives it ("unheard-of": dpkg has no record of it).
packages() {
  rm -f "$work/status"/* "$work/packages.txt"
  local entry
  while IFS= read -r -d ';' entry; do
    echo "${entry%%=*}" >>"$work/packages.txt"
    [ "${entry#*=}" = unheard-of ] || echo "${entry#*=}" >"$work/status/${entry%%=*}"
  done <<<"$1;"
  touch "$work/packages.txt"
}

# run TARGET: exit code of make in a fresh scratch tree, on the stand-ins' PATH alone.
run() {
  rm -rf "$work/tree" "$work/apt.log" "$work/programs.log"
  mkdir -p "$work/tree/.ci" "$work/tree/tests/web"
  cp "$work/packages.txt" "$work/tree/.ci/packages.txt"
  env -i PATH="$bin" HOME="$work" "$make_program" -s -f "$makefile" -C "$work/tree" "$1" >"$work/out" 2>&1
  local code=$?
  [ "$code" = 0 ] || sed "s/^/  $1: /" "$work/out" >&2
  echo "$code"
}

# deps: what | each package's status | what is installed | how many apt-get runs
deps_cases=(
  "all installed|a=install ok installed;b=install ok installed|-|0"
  "there but not done|a=install ok triggers-pending;b=install ok half-configured;c=install ok triggers-awaited;d=install ok unpacked;e=hold ok installed|-|0"
  "some absent|a=install ok installed;b=unknown ok not-installed;c=deinstall ok config-files;d=unheard-of;e=install ok triggers-pending|b c d |2"
)
for case in "${deps_cases[@]}"; do
  IFS='|' read -r what statuses expected_install expected_runs <<<"$case"
  packages "$statuses"
  expect_equal "deps, $what: exit code" 0 "$(run deps)"
  expect_equal "deps, $what: installed" "$expected_install" "$(installed)"
  expect_equal "deps, $what: apt-get runs" "$expected_runs" "$(apt_runs)"
done

# web-test-deps: what | programs already on the PATH | what is installed
web_cases=(
  "both there|chromium npm|-"
  "no npm, as Debian's nodejs comes|chromium|npm "
  "neither|-|chromium npm "
)
packages "a=install ok installed"
for case in "${web_cases[@]}"; do
  IFS='|' read -r what present expected_install <<<"$case"
  rm -f "$bin/chromium" "$bin/npm"
  for program in $present; do
    [ "$program" = - ] && continue
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$program" "$work/programs.log" >"$bin/$program"
    chmod +x "$bin/$program"
  done
  expect_equal "web-test-deps, $what: exit code" 0 "$(run web-test-deps)"
  expect_equal "web-test-deps, $what: installed" "$expected_install" "$(installed)"
  expect_equal "web-test-deps, $what: the test page's modules" "npm ci --no-audit --no-fund" \
    "$(grep '^npm' "$work/programs.log" 2>/dev/null)"
done

# A plain make lists the targets and installs nothing; the list names every target there is.
packages "a=unknown ok not-installed"
rm -rf "$work/tree" "$work/apt.log" && mkdir -p "$work/tree/.ci" && cp "$work/packages.txt" "$work/tree/.ci/"
env -i PATH="$bin" HOME="$work" "$make_program" -s -f "$makefile" -C "$work/tree" >"$work/plain" 2>&1
expect_equal "plain make: exit code" 0 "$?"
expect_equal "plain make: apt-get runs" 0 "$(apt_runs)"
env -i PATH="$bin" HOME="$work" "$make_program" -s -f "$makefile" -C "$work/tree" help >"$work/help" 2>&1
expect_equal "plain make prints the help" "$(cat "$work/help")" "$(cat "$work/plain")"
for target in $(sed -n 's/^\.PHONY://p' "$makefile"); do
  listed=$(grep -cE "^  $target( |$)" "$work/help")
  expect_equal "make help lists $target" 1 "$listed"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
