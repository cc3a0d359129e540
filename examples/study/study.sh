#!/usr/bin/env bash
# A parameter study: the tube example solved for several power-law indices n
# and Reynolds numbers side by side, one CSV table of the results and the
# figure an instructor hands out, L/D against Re with the published
# correlation for each n.
#
#   study.sh [n ...]                 default: 0.4 0.6 0.8 1.0 1.2 1.5
#   RE="10 20 50" study.sh 0.4 0.6 1.0   every pair of n and Re
#
# Each pair runs in a folder of its own under runs/ (a run writes its report
# and result files next to its PROB.INP) as
#   flowdesk --batch --dir runs/n-N-Re-R --set POWN=N --set RE=R --summary summary.json
# (CONSK is set for each n so that the Reynolds number is R; the summary
# lands in the case folder, beside the run's other files) with up to JOBS
# runs at a time (xargs -P).  study.csv gets one row per pair from the
# summaries, n outer and Re inner in the order given: n, Re, the iterations,
# how the run ended, the geometry, the computed entry length, L/D computed,
# by the classic correlation (0.0575 Re) and by the published one, the two
# correlations' lengths with the differences from them in percent, the
# published correlation's source, and whether each correlation holds for
# the case (with the published one's range).  Numbers carry the figures they hold: Re
# and lengths four significant figures, L/D three, differences one decimal.
# Then `flowdesk --study-figure study.csv` draws study.svg and study.png.
#
# Environment:
#   FLOWDESK  the program (default: flowdesk on the PATH)
#   CASE      the folder whose PROB.INP is solved (default: ../tube beside
#             this script; ../channel is the plane channel)
#   RE        the Reynolds numbers, separated by blanks or commas (default:
#             the case's own): each is kept fixed while n changes, as the
#             help's first session keeps it
#   REFINE    make each run a grid study of this many grids (--refine=N):
#             its table is runs/n-N-Re-R/REFINE.CSV and its summary's
#             grid_study
#   JOBS      runs at a time (default: the number of processors)
#   OUT       the CSV file (default: study.csv; the figure takes its name)
# The exit status is 0 when every run ended with a result (converged, at the
# iteration limit or diverged: the table says which), 1 when a run could not
# start or write its files (its row says "error"; see runs/.../output.txt)
# or the figure could not be drawn.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
export FLOWDESK=${FLOWDESK:-flowdesk}
export REFINE=${REFINE:-}
case_dir=${CASE:-$here/../tube}
jobs=${JOBS:-$(nproc)}
out=${OUT:-study.csv}
if [ $# -eq 0 ]; then set -- 0.4 0.6 0.8 1.0 1.2 1.5; fi

command -v jq >/dev/null || { echo "study.sh: needs jq (apt install jq)" >&2; exit 1; }
[ -f "$case_dir/PROB.INP" ] || { echo "study.sh: no PROB.INP in $case_dir" >&2; exit 1; }
number='^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$'
# A value given twice (also as 0.50 beside 0.5) would run one case twice
# into one folder, or into two identical rows.
declare -A seen=()
for n in "$@"; do
  # The value names a folder: a number and nothing else.
  [[ $n =~ $number ]] || { echo "study.sh: '$n' is not a power-law index (a positive number)" >&2; exit 2; }
  value=$(awk -v n="$n" 'BEGIN { printf "%.9g", n + 0 }')
  [ -z "${seen[$value]:-}" ] ||
    { echo "study.sh: n = $n is given twice (as '${seen[$value]}' and '$n'); give each value once" >&2; exit 2; }
  seen[$value]=$n
done
re_list=${RE:-}
read -r -a res <<<"${re_list//,/ }"
if [ "${#res[@]}" -eq 0 ]; then
  # The case's own Reynolds number, kept for every n.
  res=("$("$FLOWDESK" --show --dir "$case_dir" | awk '$1 == "RE" { print $2 }')")
fi
declare -A seen_re=()
for re in "${res[@]}"; do
  [[ $re =~ $number ]] || { echo "study.sh: '$re' is not a Reynolds number (a positive number)" >&2; exit 2; }
  value=$(awk -v n="$re" 'BEGIN { printf "%.9g", n + 0 }')
  [ -z "${seen_re[$value]:-}" ] ||
    { echo "study.sh: Re = $re is given twice (as '${seen_re[$value]}' and '$re'); give each value once" >&2; exit 2; }
  seen_re[$value]=$re
done

pairs=()
mkdir -p runs
for n in "$@"; do
  for re in "${res[@]}"; do
    dir=runs/n-$n-Re-$re
    rm -rf "$dir"
    mkdir "$dir"
    cp "$case_dir/PROB.INP" "$dir/"
    pairs+=("$n $re")
  done
done

# One run; its exit status is kept in its folder, since 3 (iteration limit)
# and 4 (diverged) are results of the study, not failures of it.
run_one() {
  local n=$1 re=$2 dir=runs/n-$1-Re-$2 status=0
  local refine=()
  [ -z "$REFINE" ] || refine=("--refine=$REFINE")
  "$FLOWDESK" --batch --dir "$dir" --set "POWN=$n" --set "RE=$re" "${refine[@]}" \
    --summary summary.json >"$dir/output.txt" 2>&1 || status=$?
  echo "$status" >"$dir/status"
  # The verdict, or the last line (a message) of a run that ended without one.
  local said
  said=$(grep -m 1 -E '^(Converged|Not converged|Levelled off|Interrupted|Diverged|Stopped)' "$dir/output.txt") ||
    said=$(tail -n 1 "$dir/output.txt")
  echo "n = $n, Re = $re: $said"
}
export -f run_one
printf '%s\n' "${pairs[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one $1' _ {}

# The table, in the order the values were given.
failed=0
{
  echo "n,Re,iterations,outcome,geometry,entry_length,L_D,L_D_classic,L_D_published,classic_correlation,classic_difference_pct,published_correlation,published_difference_pct,published_source,classic_in_range,published_in_range,published_range"
  for pair in "${pairs[@]}"; do
    read -r n re <<<"$pair"
    dir=runs/n-$n-Re-$re
    case $(cat "$dir/status") in
      0 | 3 | 4) ;;
      *) failed=1 ;;
    esac
    if [ -s "$dir/summary.json" ]; then
      jq -r --arg n "$n" '
        def sig($k): if . == null then null elif . == 0 then 0
          else (($k - 1) - (fabs | log10 | floor)) as $e
          | if $e >= 0 then (. * pow(10; $e) | round) / pow(10; $e)
            else (. / pow(10; -$e) | round) * pow(10; -$e) end end;
        def pct(c; a): if c == null or a == null then null else ((c - a) * 1000 / a | round) / 10 end;
        def per_d(l): if l == null then null else l / (2 * .case.RTUBE) | sig(3) end;
        .entry_length as $e
        | ($e.classic_correlation // $e.spec_correlation) as $classic
        | [($n | tonumber), (.case.RE | sig(4)), .iterations, .outcome,
           (if .case.AXISYM then "tube" else "channel" end),
           ($e.computed | sig(4)), per_d($e.computed), per_d($classic), per_d($e.published_correlation),
           ($classic | sig(4)), pct($e.computed; $classic),
           ($e.published_correlation | sig(4)), pct($e.computed; $e.published_correlation), $e.source,
           $e.classic_in_range, $e.published_in_range, $e.published_range]
        | @csv' "$dir/summary.json"
    else
      failed=1
      echo "$n,$re,,\"error\",,,,,,,,,,,,,"
    fi
  done
} >"$out"
echo "Table written: $out"
"$FLOWDESK" --study-figure "$out" || failed=1
exit "$failed"
