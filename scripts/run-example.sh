#!/usr/bin/env bash
# Sets up, builds and runs FLOWDESK on the shipped tube example.  The example
# is copied to build/example-run first: a run writes its report, result and
# flow-field files next to PROB.INP, and examples/ must stay as shipped.
# In a terminal this starts the interactive program; without one (or with
# --batch) it solves the case once and prints the iteration lines.
#   JOBS  compile jobs at a time (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "run-example.sh: JOBS must be a positive whole number, found '$jobs'" >&2; exit 2; }
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target flowdesk
run=build/example-run
rm -rf "$run"
mkdir -p "$run"
cp examples/tube/PROB.INP "$run/"
if [ "${1:-}" != "--batch" ] && [ -t 0 ] && [ -t 1 ]; then
  cd "$run" && exec ../release/bin/flowdesk
fi
cd "$run"
status=0
../release/bin/flowdesk --batch --plots plots || status=$?
echo
echo "Files written in $run:"
ls
exit "$status"
