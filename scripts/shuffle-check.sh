#!/usr/bin/env bash
# Runs every test program with its tests in a shuffled order, once per seed, so that a test that
# leans on what another left behind (process-wide state, a file, a dataset position) shows up.
#
#   scripts/shuffle-check.sh [SEEDS [FIRST_SEED]]
#
# SEEDS (default 3) runs of each program, with the seeds FIRST_SEED (default 1) and on. The
# build folder is VEXLIN_BUILD (default build/ beside this script's folder); VEXLIN_JOBS programs
# run side by side (default 2). Prints every program and seed that failed, with its failing
# tests, and exits 1 when there was any.
set -uo pipefail

seeds=${1:-3}
first=${2:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VEXLIN_BUILD:-$root/build}
jobs=${VEXLIN_JOBS:-2}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

if ! [[ $seeds =~ ^[0-9]+$ && $first =~ ^[0-9]+$ ]] || [ "$seeds" -lt 1 ]; then
    echo "usage: $0 [SEEDS [FIRST_SEED]]" >&2
    exit 2
fi
shopt -s nullglob
programs=("$build"/bin/vexlin_*_tests)
if [ ${#programs[@]} -eq 0 ]; then
    echo "no test programs in $build/bin" >&2
    exit 2
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() { # program seed
    local program=$1 seed=$2
    local log="$logs/$(basename "$program").$seed.log"
    "$program" --gtest_shuffle --gtest_random_seed="$seed" >"$log" 2>&1
    local status=$?
    [ "$status" -eq 0 ] && return
    {
        echo "FAILED (exit $status): $(basename "$program") --gtest_shuffle --gtest_random_seed=$seed"
        if grep -qE '^\[  FAILED  \] [^0-9]' "$log"; then
            grep -E '^\[  FAILED  \] [^0-9]' "$log" | sort -u | head -20
        else
            # A crash ends the log inside the test that ran last.
            grep -E '^\[ RUN      \]' "$log" | tail -n 1
        fi
    } >"$log.failed"
}

last=$((first + seeds - 1))
for seed in $(seq "$first" "$last"); do
    for program in "${programs[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
            wait -n
        done
        run_one "$program" "$seed" &
    done
done
wait

failed=("$logs"/*.failed)
if [ ${#failed[@]} -gt 0 ]; then
    cat "${failed[@]}"
    echo "shuffle check: ${#failed[@]} failing runs of ${#programs[@]} programs x $seeds seeds"
    exit 1
fi
echo "shuffle check: ${#programs[@]} programs x $seeds seeds ($first..$last) passed"
