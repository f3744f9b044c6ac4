#!/bin/bash
# Renders the examples and the benchmark report with two builds and compares what they wrote:
# the .ksp and JSON dump bytes, the CSV bytes, the PDF text and the PDF's decompressed streams.
# A change made for speed must leave all of them alone.
#
#   bench/compare-outputs.sh BEFORE_BIN_DIR AFTER_BIN_DIR [WORK_DIR]
#
# Each BIN_DIR holds a Release build's vexlin and vexlin-bench. Qt's hash seed is fixed so that
# the PDF streams of one build are the same from run to run. Needs pdftotext and python3.
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 BEFORE_BIN_DIR AFTER_BIN_DIR [WORK_DIR]" >&2
    exit 2
fi
before=$(cd "$1" && pwd) || exit 2
after=$(cd "$2" && pwd) || exit 2
work=${3:-$(mktemp -d)}
examples=$(cd "$(dirname "$0")/../examples" && pwd)
export QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0

pdf_streams() {
    python3 - "$1" <<'EOF'
import re, sys, zlib
data = open(sys.argv[1], 'rb').read()
for match in re.finditer(rb'stream\r?\n(.*?)endstream', data, re.S):
    body = match.group(1)
    try:
        sys.stdout.buffer.write(zlib.decompress(body))
    except zlib.error:
        sys.stdout.buffer.write(body)
    sys.stdout.buffer.write(b'\n--\n')
EOF
}

render_example() { # side name template-and-arguments...
    local side=$1 name=$2
    shift 2
    local bin=$before
    [ "$side" = after ] && bin=$after
    (cd "$work/$side" && "$bin/vexlin" render "$@" -o "$name.ksp" -o "$name.json" \
        -o "$name.pdf" -o "$name.csv" >/dev/null 2>"$name.err")
}

render_bench() { # side records
    local side=$1 n=$2 bin=$before
    [ "$side" = after ] && bin=$after
    local out="$work/$side/bench$n"
    for mode in ksp pdf csv; do
        "$bin/vexlin-bench" "$n" "$out.$mode" "$mode" >/dev/null 2>>"$out.err"
    done
    "$bin/vexlin" render "$out.ksp" -o "$out.json" >/dev/null 2>>"$out.err"
}

differences=0
compare() { # name
    local name=$1 side ext
    for side in before after; do
        pdftotext -layout "$work/$side/$name.pdf" "$work/$side/$name.pdf.txt"
        pdf_streams "$work/$side/$name.pdf" >"$work/$side/$name.pdf.streams"
    done
    for ext in ksp json csv pdf.txt pdf.streams err; do
        if ! cmp -s "$work/before/$name.$ext" "$work/after/$name.$ext"; then
            echo "differs: $name.$ext"
            differences=1
        fi
    done
}

rm -rf "$work/before" "$work/after"
mkdir -p "$work/before" "$work/after"
for side in before after; do
    render_example "$side" macreport "$examples/macreport.vxf"
    render_example "$side" grouped "$examples/grouped.vxf" -d "Sales=$examples/sales.csv"
    render_example "$side" masterdetail "$examples/masterdetail.vxf" \
        -d "Customers=$examples/customers.csv" -d "Orders=$examples/orders.csv"
    render_example "$side" parameters "$examples/parameters.vxf" \
        -d "Sales=$examples/sales.csv" --param Edit2.Text=150
    render_bench "$side" 1000
    render_bench "$side" 10000
done
for name in macreport grouped masterdetail parameters bench1000 bench10000; do
    compare "$name"
done

if [ "$differences" = 0 ]; then
    echo "identical (outputs in $work)"
else
    echo "outputs differ (in $work)"
fi
exit "$differences"
