#!/usr/bin/env bash
# Checks that every test is named by words: a row of a value-parameterised suite that GoogleTest
# can only print as its bytes ("32-byte object <E1-B5 ...>", pointers that change on every run)
# gives the test a name no one can read or find again. Such a suite needs the tests/CaseName.h
# PrintTo next to its rows (`using vexlin::test::PrintTo;`) or one of its own. Exits 1 and names
# the tests otherwise. Usage: check-test-names.sh BUILD_DIR
set -euo pipefail
build=$1
names=$(ctest --test-dir "$build" -N)
unreadable=$(grep -F -- "-byte object <" <<<"$names" || true)
if [ -n "$unreadable" ]; then
    echo "$(wc -l <<<"$unreadable") tests are named by the bytes of their rows; give the rows a PrintTo:" >&2
    head -n 20 <<<"$unreadable" >&2
    exit 1
fi
echo "$(grep -c "Test *#" <<<"$names") tests, each named by words."
