#!/usr/bin/env bash
# Holds scripts/dependencies.txt against the sources, the set-up's package list and the machine, so
# that what a fresh machine needs is checked rather than remembered:
#   - every find_package, every pkg_check_modules module and every program a test, benchmark or
#     fuzz target starts has a row;
#   - every row's package is in scripts/setup.sh's list;
#   - unless --sources-only: every package is installed, ships the row's file (itself or through a
#     package it depends on), and every tool is found.
# Exits 1 naming each fault and what to do about it.
set -euo pipefail

sources_only=0
if [ "${1:-}" = "--sources-only" ]; then
    sources_only=1
    shift
fi
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
table="$root/scripts/dependencies.txt"

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

declare -A row_package=() row_file=() row_kind=()
while read -r kind name file package rest; do
    case "$kind" in '' | '#'*) continue ;; esac
    if [ -z "$package" ] || [ -n "$rest" ]; then
        fail "scripts/dependencies.txt: malformed row for $name (kind name file package)"
        continue
    fi
    row_kind[$name]=$kind
    row_file[$name]=$file
    row_package[$name]=$package
done <"$table"

mapfile -t setup_packages < <(bash -c 'source "$1/scripts/setup.sh"; printf "%s\n" "${vexlin_packages[@]}"' \
    _ "$root")
declare -A in_setup=()
for package in "${setup_packages[@]}"; do
    in_setup[$package]=1
done

# Every name the sources use needs a row.
need() { # kind name where
    if [ -z "${row_package[$2]+set}" ]; then
        fail "$3: $1 $2 has no row in scripts/dependencies.txt (add it with the package it comes from, and add that package to scripts/setup.sh)"
    fi
}

cd "$root"
mapfile -t cmake_files < <(find . \( -name CMakeLists.txt -o -path './cmake/*.cmake' \) \
    -not -path './build*' -not -path './.git/*' | sort)
for cmake_file in "${cmake_files[@]}"; do
    # One call per line after joining continuation lines of the call.
    while IFS= read -r call; do
        args=$(sed -E 's/^[a-z_]+\(//; s/\)$//' <<<"$call")
        read -ra words <<<"$args"
        case "$call" in
        find_package*)
            package_name=${words[0]}
            if [ "$package_name" = Qt6 ]; then
                in_components=0
                for word in "${words[@]:1}"; do
                    case "$word" in
                    COMPONENTS) in_components=1 ;;
                    REQUIRED | OPTIONAL_COMPONENTS | CONFIG | QUIET) ;;
                    *) [ $in_components -eq 1 ] && need cmake "Qt6$word" "${cmake_file#./}" ;;
                    esac
                done
            elif [ "$package_name" != Vexlin ]; then
                # Vexlin's own package is what the embedding example finds in an install.
                need cmake "$package_name" "${cmake_file#./}"
            fi
            ;;
        pkg_check_modules*)
            for word in "${words[@]:1}"; do
                case "$word" in
                REQUIRED | QUIET | IMPORTED_TARGET | GLOBAL | NO_CMAKE_PATH | NO_CMAKE_ENVIRONMENT_PATH) ;;
                *) need pkg "${word%%[<>=]*}" "${cmake_file#./}" ;;
                esac
            done
            ;;
        esac
    done < <(tr '\n' ' ' <"$cmake_file" | grep -oE '(find_package|pkg_check_modules)\([^)]*\)')
done

# Programs started from C++ (tests, benchmarks, fuzz targets): by name in the calls that start or
# look for one.
program_call='(RunTool|RunPoppler|findExecutable|FindProgram|RunClient|RunProgram|RunServerProgram|setProgram|start)\((QStringLiteral\(|QString::fromLatin1\()?"([A-Za-z][A-Za-z0-9_.+-]*)"'
while IFS=: read -r file match; do
    program=$(sed -E "s/.*\"([^\"]+)\".*/\1/" <<<"$match")
    need tool "$program" "$file"
done < <(grep -rEo "$program_call" --include='*.cpp' --include='*.h' tests bench fuzz 2>/dev/null | sort -u)

for name in "${!row_package[@]}"; do
    [ -n "${in_setup[${row_package[$name]}]+set}" ] && continue
    dpkg-query -W -f='${Essential}' "${row_package[$name]}" 2>/dev/null | grep -q yes && continue
    fail "$name: its package ${row_package[$name]} is not in the list of scripts/setup.sh"
done

if [ $sources_only -eq 0 ]; then
    # The package and the packages it depends on directly: a metapackage ships through those.
    package_and_dependencies() {
        echo "$1"
        dpkg-query -W -f='${Depends},${Pre-Depends}\n' "$1" 2>/dev/null | tr ',|' '\n\n' \
            | sed -E 's/\(.*\)//; s/:any//; s/^ *//; s/ *$//' | grep -v '^$' || true
    }
    ships() { # package file-suffix
        local dependency
        for dependency in $(package_and_dependencies "$1"); do
            dpkg-query -L "$dependency" 2>/dev/null | grep -E -- "$(sed 's/[.+]/\\&/g' <<<"$2")\$" >/dev/null && return 0
        done
        return 1
    }
    for name in $(printf '%s\n' "${!row_package[@]}" | sort); do
        package=${row_package[$name]}
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            fail "$name: package $package is not installed (scripts/setup.sh installs it)"
            continue
        fi
        if ! ships "$package" "${row_file[$name]}"; then
            fail "$name: package $package ships no file ending in ${row_file[$name]}: the row names the wrong package"
            continue
        fi
        if [ "${row_kind[$name]}" = tool ] && ! PATH="$PATH:/usr/sbin:/sbin" command -v "$name" >/dev/null; then
            fail "$name: package $package is installed but $name is not on PATH"
        fi
    done
fi

if [ $failures -gt 0 ]; then
    echo "$failures dependency fault(s)" >&2
    exit 1
fi
echo "Dependencies hold: every package the build, the tests and the scripts use is in the set-up and installed."
