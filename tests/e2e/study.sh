#!/usr/bin/env bash
# The parameter-study example run for real on a small grid: two values of n
# solved side by side at the case's own Reynolds number, one CSV row each
# with numbers where numbers belong and the figure drawn; a list of RE gives
# a row for every pair; a value that is not a number is refused before
# anything runs.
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
  "n,Re,iterations,outcome,geometry,entry_length,L_D,L_D_classic,L_D_published,classic_correlation,classic_difference_pct,published_correlation,published_difference_pct,published_source,classic_in_range,published_in_range,published_range" ] ||
  fail "the header is not the documented one"
[ "$(wc -l <study.csv)" -eq 3 ] || fail "not one row per n"
[ -s study.png ] && [ -s study.svg ] || fail "no figure: $(cat study.out)"
# Each run's progress line is its verdict, not the last line of its output.
for n in 0.8 1.0; do
  grep -qE "^n = $n, Re = 20: (Converged|Not converged|Levelled off)" study.out || fail "no verdict for n = $n: $(cat study.out)"
done
# n, a Reynolds number, an iteration count, an outcome, the geometry, the
# classic L/D and length, rounded to the figures they carry (on this grid
# the flow may not develop within the tube: no computed length then).
awk -F, 'NR > 1 && !($1 + 0 > 0 && $2 + 0 > 0 && $3 ~ /^[0-9]+$/ &&
         $4 ~ /^"(converged|iteration-limit|stalled|diverged)"$/ && $5 == "\"tube\"" &&
         $8 ~ /^[0-9]+(\.[0-9][0-9]?)?$/ && $10 + 0 > 0 && ($6 == "" || $11 ~ /^-?[0-9]+(\.[0-9])?$/)) { bad = 1 }
         END { exit bad }' study.csv || fail "a row does not hold the run's results, rounded"
# The case's own Reynolds number, 20, kept for every n.
awk -F, 'NR > 1 && $2 != 20 { bad = 1 } END { exit bad }' study.csv ||
  fail "the case's Reynolds number was not kept"
# Each correlation says whether it holds: at Re 20 the large-Re 0.0575 Re D
# does not, Durst (n = 1) and Poole & Ridley (n = 0.8) do.
awk -F, 'NR > 1 && ($15 != "false" || $16 != "true") { bad = 1 } END { exit bad }' study.csv ||
  fail "the correlations do not say where they hold"
echo "two values of n: one row each at the case's Re 20, and the figure"

RE="10, 30" study 0.6 1.4 || fail "the study over n and Re failed: $(cat study.out)"
[ "$(cut -d, -f1,2 study.csv | tail -n +2 | tr '\n' ' ')" = "0.6,10 0.6,30 1.4,10 1.4,30 " ] ||
  fail "not a row for every pair of n and Re, in order"
echo "RE=\"10, 30\": a row for every pair"

if study 0.5 ../x 2>study.err; then fail "a value that is not a number was taken"; fi
grep -qF "'../x' is not a power-law index" study.err || fail "the refusal does not name the value"
if RE=2x study 0.5 2>study.err; then fail "a Reynolds number that is not a number was taken"; fi
grep -qF "'2x' is not a Reynolds number" study.err || fail "the refusal does not name the Reynolds number"
ls -d runs/n-0.5* 2>/dev/null && fail "runs started before the values were checked"
echo "a value that is not a number: refused before any run"

for repeated in "0.5 0.5 0.8" "0.5 0.8 0.50"; do
  rm -rf runs
  # shellcheck disable=SC2086
  if study $repeated 2>study.err; then fail "the repeated values $repeated were taken"; fi
  grep -qF "is given twice" study.err || fail "the refusal of $repeated does not say so: $(cat study.err)"
  [ ! -e runs ] || fail "runs started before the repeated values were refused"
done
echo "a value given twice: refused before any run"
