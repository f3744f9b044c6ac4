#!/usr/bin/env bash
# Builds the starting corpus of every fuzz target in fuzz/corpus-<target>/: the examples and
# their data, the golden test template, a template with a band of every kind, binary templates
# of every format version, prepared-report files rendered from the examples (plain and
# compressed), the view and control records of all of these in every form the record targets
# read, and the expressions, scripts, formats and page lists they hold. Adds to what the folders
# hold already; run it again after new examples or formats.
#
#   fuzz/seed.sh [FUZZ_BUILD]     FUZZ_BUILD: the fuzz build folder (default build-fuzz),
#                                 configured as the README says
#   VEXLIN_TOOL=build/bin/vexlin  the vexlin tool that renders the prepared-report files (the
#                                 normal build's, default; built when missing)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-fuzz}"
tool="${VEXLIN_TOOL:-$root/build/bin/vexlin}"
cmake --build "$build" --target vexlin-fuzz-seeds
if [ ! -x "$tool" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build "$root/build" --target vexlin-cli
fi
ksp="$root/fuzz/corpus-ksp"
mkdir -p "$ksp"
# The seeding program carries the sanitizers; its font caches live to the end.
export ASAN_OPTIONS=detect_leaks=0

render() {
    local name=$1
    shift
    (cd "$root" && "$tool" render "$@" -o "$ksp/$name.ksp")
    (cd "$root" && VEXLIN_COMPRESS_KSP=1 "$tool" render "$@" -o "$ksp/$name-compressed.ksp")
}
render macreport examples/macreport.vxf
render grouped examples/grouped.vxf -d Sales=examples/sales.csv
render masterdetail examples/masterdetail.vxf -d Customers=examples/customers.csv \
    -d Orders=examples/orders.csv
render parameters examples/parameters.vxf -d Sales=examples/sales.csv \
    --param Edit1.Text=Seed --param Edit2.Text=100

"$build/bin/vexlin-fuzz-seeds" "$root" "$root/fuzz"
