#!/usr/bin/env bash
# A parameter study: the tube example solved for several power-law indices n
# side by side, one CSV table of the results.
#
#   study.sh [n ...]                 default: 0.4 0.6 0.8 1.0 1.2 1.5
#
# Each n runs in a folder of its own under runs/ (a run writes its report and
# result files next to its PROB.INP) as
#   flowdesk --batch --dir runs/n-N --set POWN=N --summary summary.json
# (the summary lands in the case folder, beside the run's other files)
# with up to JOBS runs at a time (xargs -P), and study.csv gets one row per n
# from the summaries: n, the Reynolds number, the iterations, how the run
# ended, the computed entry length and the two correlations with the
# differences from them in percent.
#
# Environment:
#   FLOWDESK  the program (default: flowdesk on the PATH)
#   CASE      the folder whose PROB.INP is solved (default: ../tube beside
#             this script)
#   RE        keep the Reynolds number at this value: CONSK is set for each
#             n so that Re stays the same (--set RE=...)
#   REFINE    make each run a grid study of this many grids (--refine=N):
#             its table is runs/n-N/REFINE.CSV and its summary's grid_study
#   JOBS      runs at a time (default: the number of processors)
#   OUT       the CSV file (default: study.csv)
# The exit status is 0 when every run ended with a result (converged, at the
# iteration limit or diverged: the table says which), 1 when a run could not
# start or write its files (its row says "error"; see runs/n-N/output.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export FLOWDESK=${FLOWDESK:-flowdesk}
export RE=${RE:-} REFINE=${REFINE:-}
case_dir=${CASE:-$here/../tube}
jobs=${JOBS:-$(nproc)}
out=${OUT:-study.csv}
if [ $# -eq 0 ]; then set -- 0.4 0.6 0.8 1.0 1.2 1.5; fi

command -v jq >/dev/null || { echo "study.sh: needs jq (apt install jq)" >&2; exit 1; }
[ -f "$case_dir/PROB.INP" ] || { echo "study.sh: no PROB.INP in $case_dir" >&2; exit 1; }
for n in "$@"; do
  # The value names a folder: a number and nothing else.
  [[ $n =~ ^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]] ||
    { echo "study.sh: '$n' is not a power-law index (a positive number)" >&2; exit 2; }
done

mkdir -p runs
for n in "$@"; do
  rm -rf "runs/n-$n"
  mkdir "runs/n-$n"
  cp "$case_dir/PROB.INP" "runs/n-$n/"
done

# One run; its exit status is kept in its folder, since 3 (iteration limit)
# and 4 (diverged) are results of the study, not failures of it.
run_one() {
  local n=$1 dir=runs/n-$1 status=0
  local set_re=()
  [ -z "$RE" ] || set_re=(--set "RE=$RE")
  [ -z "$REFINE" ] || set_re+=("--refine=$REFINE")
  "$FLOWDESK" --batch --dir "$dir" --set "POWN=$n" "${set_re[@]}" \
    --summary summary.json >"$dir/output.txt" 2>&1 || status=$?
  echo "$status" >"$dir/status"
  # The verdict, or the last line (a message) of a run that ended without one.
  local said
  said=$(grep -m 1 -E '^(Converged|Not converged|Interrupted|Diverged|Stopped)' "$dir/output.txt") ||
    said=$(tail -n 1 "$dir/output.txt")
  echo "n = $n: $said"
}
export -f run_one
printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'run_one "$1"' _ {}

# The table, in the order the values were given.
failed=0
{
  echo "n,Re,iterations,outcome,entry_length,spec_correlation,spec_difference_pct,published_correlation,published_difference_pct,published_source"
  for n in "$@"; do
    summary=runs/n-$n/summary.json
    case $(cat "runs/n-$n/status") in
      0 | 3 | 4) ;;
      *) failed=1 ;;
    esac
    if [ -s "$summary" ]; then
      jq -r --arg n "$n" '
        def pct(c; a): if c == null or a == null then null else (c - a) * 100 / a end;
        .entry_length as $e
        | [($n | tonumber), .case.RE, .iterations, .outcome,
           $e.computed, $e.spec_correlation, pct($e.computed; $e.spec_correlation),
           $e.published_correlation, pct($e.computed; $e.published_correlation), $e.source]
        | @csv' "$summary"
    else
      failed=1
      echo "$n,,,\"error\",,,,,,"
    fi
  done
} >"$out"
echo "Table written: $out"
exit "$failed"
