#!/bin/bash
# Renders the examples and the benchmark report with two builds and compares what they wrote:
# the .ksp and JSON dump bytes, the CSV bytes, and of the PDF its text (pdftotext -layout), its
# page count and page sizes, and its decompressed streams; where two PDF writers' streams differ
# by design, the pages as images (pdftoppm at 96 dpi) must agree within the tolerance below.
# A change made for speed must leave all of them alone.
#
#   bench/compare-outputs.sh BEFORE_BIN_DIR AFTER_BIN_DIR [WORK_DIR]
#
# Each BIN_DIR holds a Release build's vexlin and vexlin-bench. Qt's hash seed is fixed so that
# the PDF streams of one build are the same from run to run. Needs poppler-utils, python3 and its
# numpy.
#
# The image tolerance: every pixel of a page (gray, 96 dpi) is within a quarter of full scale of
# some pixel at most one pixel away on the other page, both ways. Two writers differ in how the
# edges of glyphs and thin lines are anti-aliased (hinting kept or dropped, a glyph placed at its
# own position or by its advance within 0.05 pt, a turned glyph through the text matrix or the
# page's); a missing, moved or different text, line or picture breaks it.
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

# The image check needs numpy: Debian's python3-numpy serves the system's interpreter, which a
# python3 of its own first on the PATH may not see.
python=python3
"$python" -c 'import numpy' 2>/dev/null || python=/usr/bin/python3

# Whether the pages of two PDF files look the same within the tolerance; names the page that
# does not.
pdf_images_agree() { # before.pdf after.pdf prefix
    local before=$1 after=$2 prefix=$3
    rm -f "$prefix"-b-*.pgm "$prefix"-a-*.pgm
    pdftoppm -r 96 -gray "$before" "$prefix-b" && pdftoppm -r 96 -gray "$after" "$prefix-a" || return 1
    "$python" - "$prefix" <<'PYTHON'
import glob, sys
import numpy as np

def read_pgm(name):
    data = open(name, 'rb').read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    width, height = int(fields[1]), int(fields[2])
    return np.frombuffer(data[at + 1:], np.uint8)[:width * height].reshape(height, width).astype(int)

def near(image, pick):
    # The lowest or highest value within one pixel, the edges repeated.
    padded = np.pad(image, 1, mode='edge')
    h, w = image.shape
    shifted = [padded[y:y + h, x:x + w] for y in range(3) for x in range(3)]
    return pick(np.stack(shifted), axis=0)

tolerance = 64  # a quarter of full scale
prefix = sys.argv[1]
befores = sorted(glob.glob(prefix + '-b-*.pgm'))
if not befores or len(befores) != len(glob.glob(prefix + '-a-*.pgm')):
    print('page images differ: ' + prefix + ': page count'); sys.exit(1)
for name in befores:
    a, b = read_pgm(name), read_pgm(name.replace('-b-', '-a-'))
    if a.shape != b.shape:
        print('page image differs: ' + name + ': size'); sys.exit(1)
    for x, y in ((a, b), (b, a)):
        outside = (x < near(y, np.min) - tolerance) | (x > near(y, np.max) + tolerance)
        if outside.any():
            rows, cols = np.nonzero(outside)
            print('page image differs: %s: %d pixels, first at %d,%d'
                  % (name, outside.sum(), cols[0], rows[0]))
            sys.exit(1)
PYTHON
}

differences=0
compare_outputs() { # name
    local name=$1 side ext
    for side in before after; do
        pdftotext -layout "$work/$side/$name.pdf" "$work/$side/$name.pdf.txt"
        pdfinfo -f 1 -l 100000 "$work/$side/$name.pdf" | grep -E '^(Pages|Page +[0-9]+ size):' \
            >"$work/$side/$name.pdf.pages"
        pdf_streams "$work/$side/$name.pdf" >"$work/$side/$name.pdf.streams"
    done
    for ext in ksp json csv pdf.txt pdf.pages err; do
        if ! cmp -s "$work/before/$name.$ext" "$work/after/$name.$ext"; then
            echo "differs: $name.$ext"
            differences=1
        fi
    done
    if ! cmp -s "$work/before/$name.pdf.streams" "$work/after/$name.pdf.streams"; then
        if pdf_images_agree "$work/before/$name.pdf" "$work/after/$name.pdf" "$work/$name"; then
            echo "pdf streams differ, pages agree within the tolerance: $name"
        else
            echo "differs: $name.pdf pages"
            differences=1
        fi
    fi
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
    compare_outputs "$name"
done

if [ "$differences" = 0 ]; then
    echo "identical (outputs in $work)"
else
    echo "outputs differ (in $work)"
fi
exit "$differences"
