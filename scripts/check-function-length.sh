#!/usr/bin/env bash
# Checks that no function of the source folders is over 100 lines, counted from its opening
# brace to its closing one. Our format puts the braces of a function defined at namespace scope
# alone on their lines at the left edge, and those of a class, struct, enum or namespace there
# too; the latter are told by the line that opens them. Exits 1 and names every function over
# the bound otherwise.
#
#   scripts/check-function-length.sh [ROOT] [FOLDER ...]   (default: every folder of the stack)
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
shift || true
folders=("$@")
# The folders of scripts/check-layers.sh, bottom to top, and those on top of the stack; a folder
# added there goes here too.
[ ${#folders[@]} -gt 0 ] || folders=(
    resources platform pdf device model script files output engine preview designer
    controls export barcode include batch app cli
    tests fuzz bench examples
)
limit=100

cd "$root"
status=0
while IFS= read -r -d '' file; do
    if ! awk -v limit="$limit" -v file="$file" '
        # The signature: the lines since the last blank line, comment or closing brace.
        /^\{$/ {
            if (head !~ /^(template[^\n]*>[ \n]+)?(class|struct|union|enum|namespace|extern)[ \n]/) {
                open = NR
                name = head
            }
            head = ""
            next
        }
        /^\}/ {
            if (open) {
                length_ = NR - open + 1
                if (length_ > limit) {
                    sub(/\n$/, "", name)
                    gsub(/\n */, " ", name)
                    printf "%s:%d: %d lines: %s\n", file, open, length_, name
                    bad = 1
                }
            }
            open = 0
            head = ""
            next
        }
        !open {
            if ($0 ~ /^[[:space:]]*$/ || $0 ~ /^[[:space:]]*\/\//)
                head = ""
            else
                head = head $0 "\n"
        }
        END { exit bad }
    ' "$file"; then
        status=1
    fi
done < <(find "${folders[@]}" -name '*.cpp' -print0 -o -name '*.h' -print0 | sort -z)

if [ $status -eq 0 ]; then
    echo "No function in ${folders[*]} is over $limit lines."
else
    echo "Split the functions above: none may be over $limit lines." >&2
fi
exit $status
