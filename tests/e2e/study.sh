#!/usr/bin/env bash
# The parameter-study example run for real on a small grid: two values of n
# solved side by side, one CSV row each with numbers where numbers belong;
# with RE given, both rows hold that Reynolds number; a value that is not a
# number is refused before anything runs.
#   study.sh FLOWDESK_BINARY EXAMPLES_DIR
set -euo pipefail
bin=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  [ ! -f "$work/study.csv" ] || cat "$work/study.csv"
  exit 1
}

# The example on a 12 x 8 grid (the monitoring node inside it) with a short
# iteration limit: a second, not minutes.
mkdir "$work/case"
sed -e '15s/.*/12/' -e '17s/.*/8/' -e '51s/.*/200/' -e '106s/.*/6/' -e '108s/.*/4/' -e '118s/.*/F/' \
  "$examples/tube/PROB.INP" >"$work/case/PROB.INP"
cd "$work"
study() { FLOWDESK=$bin CASE=$work/case JOBS=2 "$examples/study/study.sh" "$@" >study.out; }

study 0.8 1.0 || fail "the study failed: $(cat study.out)"
[ "$(head -n 1 study.csv)" = \
  "n,Re,iterations,outcome,entry_length,classic_correlation,classic_difference_pct,published_correlation,published_difference_pct,published_source,classic_in_range,published_in_range,published_range" ] ||
  fail "the header is not the documented one"
[ "$(wc -l <study.csv)" -eq 3 ] || fail "not one row per n"
# Each run's progress line is its verdict, not the last line of its output.
for n in 0.8 1.0; do
  grep -qE "^n = $n: (Converged|Not converged|Levelled off)" study.out || fail "no verdict for n = $n: $(cat study.out)"
done
# n, then a Reynolds number, an iteration count, an outcome and the lengths.
awk -F, 'NR > 1 && !($1 + 0 > 0 && $2 + 0 > 0 && $3 ~ /^[0-9]+$/ &&
         $4 ~ /^"(converged|iteration-limit|stalled|diverged)"$/ && $6 + 0 > 0) { bad = 1 }
         END { exit bad }' study.csv || fail "a row does not hold the run's results"
# n = 1 is the example's Newtonian case, Re 20 whatever the grid.
awk -F, '$1 == 1 && ($2 < 19.999 || $2 > 20.001) { bad = 1 } END { exit bad }' study.csv ||
  fail "n = 1 does not give Re 20"
# Each correlation says whether it holds: at Re 20 the large-Re 0.0575 Re D
# does not, Durst (n = 1) and Poole & Ridley (n = 0.8) do.
awk -F, 'NR > 1 && ($11 != "false" || $12 != "true") { bad = 1 } END { exit bad }' study.csv ||
  fail "the correlations do not say where they hold"
echo "two values of n: one row each, Re 20 at n = 1"

RE=20 study 0.6 1.4 || fail "the study at fixed Re failed: $(cat study.out)"
awk -F, 'NR > 1 && ($2 < 19.999 || $2 > 20.001) { bad = 1 } END { exit bad }' study.csv ||
  fail "RE=20 did not keep the Reynolds number at 20"
echo "RE=20: both rows at Re 20"

if study 0.5 ../x 2>study.err; then fail "a value that is not a number was taken"; fi
grep -qF "'../x' is not a power-law index" study.err || fail "the refusal does not name the value"
[ ! -e runs/n-0.5 ] || fail "runs started before the values were checked"
echo "a value that is not a number: refused before any run"

for repeated in "0.5 0.5 0.8" "0.5 0.8 0.50"; do
  rm -rf runs
  # shellcheck disable=SC2086
  if study $repeated 2>study.err; then fail "the repeated values $repeated were taken"; fi
  grep -qF "is given twice" study.err || fail "the refusal of $repeated does not say so: $(cat study.err)"
  [ ! -e runs ] || fail "runs started before the repeated values were refused"
done
echo "a value given twice: refused before any run"
