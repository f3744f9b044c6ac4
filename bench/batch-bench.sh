#!/usr/bin/env bash
# Whole-program timings of batch runs, for the speed-ups README's batch section quotes:
#   bench/batch-bench.sh BUILD_BIN [JOBS...]
# A burst of 100,000 records into 1,000 PDF documents, and one document of 200,000 records to
# PDF in ranges, each with --jobs 1 and every JOBS given (default 2 4 8), plus the document in one
# piece without --jobs. Prints one line per run: what, jobs, wall seconds. Timings only: the
# files are checked to be the same bytes for every N.
set -euo pipefail

bin="${1:?usage: bench/batch-bench.sh BUILD_BIN [JOBS...]}"
shift
[ $# -gt 0 ] || set -- 2 4 8
jobs=("$@")
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import sys
work = sys.argv[1]
def write(name, groups, per_group):
    with open(f"{work}/{name}", "w") as out:
        out.write("Region,Customer,Amount\n")
        for g in range(groups):
            for r in range(per_group):
                out.write(f"G{g:05d},Customer {g}-{r},{(g * 7 + r) % 1000}.25\n")
write("burst.csv", 1000, 100)
write("document.csv", 2000, 100)
PY
# The grouped example without its report summary, which would keep a document in one piece.
python3 - "$root/examples/grouped.vxf" "$work/ranged.vxf" <<'PY'
import sys
text = open(sys.argv[1]).read()
band = text.index('<Name Value="ReportSummary1"/>')
at = text.index('<Visible Value="True"/>', band)
open(sys.argv[2], "w").write(text[:at] + '<Visible Value="False"/>' + text[at + 23:])
PY
export SOURCE_DATE_EPOCH=1700000000
TIMEFORMAT=%R

run() { # what jobs command...
    local what="$1" n="$2"
    shift 2
    local seconds
    seconds=$( { time "$@" >/dev/null 2>&1; } 2>&1 )
    echo "$what jobs=$n wall=${seconds}s"
}

for n in 1 "${jobs[@]}"; do
    run burst "$n" "$bin/vexlin" render "$root/examples/grouped.vxf" -d "Sales=$work/burst.csv" \
        --split-by Sales.Region -o "$work/burst-$n/{}.pdf" --manifest "$work/burst-$n/manifest.csv" \
        --jobs "$n"
    [ "$n" = 1 ] || diff -rq "$work/burst-1" "$work/burst-$n" >/dev/null
done
run document none "$bin/vexlin" render "$work/ranged.vxf" -d "Sales=$work/document.csv" \
    -o "$work/document.pdf"
for n in 1 "${jobs[@]}"; do
    run document "$n" "$bin/vexlin" render "$work/ranged.vxf" -d "Sales=$work/document.csv" \
        -o "$work/document-$n.pdf" --jobs "$n"
    [ "$n" = 1 ] || cmp -s "$work/document-1.pdf" "$work/document-$n.pdf"
done
