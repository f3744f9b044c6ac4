#!/usr/bin/env bash
# Runs fuzz targets for a set time each, at most CORES at once, each on its corpus
# (fuzz/corpus-<target>/, made by fuzz/seed.sh) with its findings in fuzz/findings-<target>/ and
# its log in fuzz/logs/<target>.log; prints each target's executions and what it found.
#
#   fuzz/run.sh SECONDS CORES [TARGET...]    every target when none is named
#   FUZZ_BUILD=build-fuzz (default)          the fuzz build folder
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds=${1:?seconds per target}
cores=${2:?cores}
shift 2
build="${FUZZ_BUILD:-$root/build-fuzz}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
fi
mkdir -p "$root/fuzz/logs"

run_target() {
    local target=$1 log="$root/fuzz/logs/$1.log"
    mkdir -p "$root/fuzz/corpus-$target" "$root/fuzz/findings-$target"
    # The font caches of fontconfig and FreeType live to the end of the process. Short
    # allocation stacks keep the sanitizer's bookkeeping from costing more than the readers;
    # run a finding again without the option for its whole stacks.
    LSAN_OPTIONS=suppressions="$root/fuzz/lsan.supp" ASAN_OPTIONS=malloc_context_size=4 \
        "$build/bin/fuzz_$target" \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$root/fuzz/findings-$target/" "$root/fuzz/corpus-$target" \
        >"$log" 2>&1 || true
    local runs findings
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    findings=$(ls "$root/fuzz/findings-$target" | wc -l)
    printf '%-16s %12s executions  %s findings\n' "$target" "${runs:-?}" "$findings"
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do
        sleep 1
    done
    run_target "$target" &
done
wait
