#!/usr/bin/env bash
# Checks that the source folders form a stack: a file includes headers of its own folder and of
# the folders below it, never of a folder above. A folder's internal/ headers serve that folder
# alone. tests/, fuzz/, bench/ and examples/ sit on top and may include anything. Exits 1 and names every
# offending include otherwise; a C++ file in a folder the stack does not know is an error too, so
# a new folder gets its place here (and in the README's layout section) when it is made.
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# Bottom to top. Folders on one line share a level and must not include each other.
levels=(
    "resources"
    "platform"
    "pdf"
    "device"
    "model"
    "script"
    "files"
    "output"
    "engine"
    "preview"
    # The report designer uses the engine and the preview; the programs start it.
    "designer"
    # The additions that register themselves through one call (export filters, visual dialog
    # controls, the barcode view) go on this level, each in a folder of its own.
    "controls export barcode"
    # The public headers an application includes as <vexlin/...>: the report component, the
    # datasets over its own data, the start-up of the engine and its additions.
    "include"
    # Batch runs: bursts, worker processes, shards and the batch scheduler's jobs.
    "batch"
    "app"
    "cli"
)
# examples/ are programs of other people's: they use the installed public headers.
top_folders=(tests fuzz bench examples)

declare -A rank=()
for i in "${!levels[@]}"; do
    for folder in ${levels[$i]}; do
        rank[$folder]=$i
    done
done

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

is_top() {
    local folder
    for folder in "${top_folders[@]}"; do
        [ "$1" = "$folder" ] && return 0
    done
    return 1
}

cd "$root"
while IFS= read -r -d '' file; do
    file="${file#./}"
    own="${file%%/*}"
    if is_top "$own"; then
        continue
    fi
    if [ -z "${rank[$own]+set}" ]; then
        fail "$file: folder $own/ has no place in the stack (scripts/check-layers.sh)"
        continue
    fi
    while IFS= read -r included; do
        target="${included%%/*}"
        [ "$target" = "$included" ] && continue # a file beside this one, or a generated header
        if [ -z "${rank[$target]+set}" ]; then
            is_top "$target" && fail "$file: includes $included from $target/, which is above every folder"
            continue
        fi
        if [ "$target" != "$own" ] && [ "${rank[$target]}" -ge "${rank[$own]}" ]; then
            fail "$file: includes $included, but $target/ is not below $own/"
        elif [ "$target" != "$own" ] && [[ "$included" == "$target"/internal/* ]]; then
            fail "$file: includes $included, which serves $target/ alone"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o \
    -type f \( -name '*.h' -o -name '*.cpp' \) -path './*/*' -print0)

if [ "$failures" -ne 0 ]; then
    echo "$failures include(s) break the folder stack." >&2
    exit 1
fi
echo "Folder stack holds: no include runs upwards."
