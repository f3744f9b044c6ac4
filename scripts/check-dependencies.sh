#!/usr/bin/env bash
# Holds scripts/dependencies.txt against the sources, the set-up's package list and the machine, so
# that what a fresh machine needs is checked rather than remembered:
#   - every find_package, every pkg_check_modules module and every program a test, benchmark or
#     fuzz target starts has a row;
#   - every row's package is in scripts/setup.sh's lists, and what the build of the library and the
#     programs finds (the top CMakeLists.txt and cmake/) is in vexlin_packages, the list
#     scripts/run.sh installs alone;
#   - unless --sources-only: every package is installed, ships the row's file (itself or through a
#     package it depends on), and every tool is found; no package of vexlin_packages starts a
#     service (scripts/run.sh installs a user's build, not the tests' servers).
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

setup_list() { # the name of one of scripts/setup.sh's lists
    bash -c 'source "$1/scripts/setup.sh"; declare -n list=$2; printf "%s\n" "${list[@]}"' _ "$root" "$1" \
        2>/dev/null || true
}
mapfile -t build_packages < <(setup_list vexlin_packages)
mapfile -t test_packages < <(setup_list vexlin_test_packages)
declare -A in_setup=() in_build_list=()
for package in "${build_packages[@]}"; do
    in_setup[$package]=1
    in_build_list[$package]=1
done
for package in "${test_packages[@]}"; do
    [ -n "$package" ] && in_setup[$package]=1
done

# Every name the sources use needs a row; what the library's and the programs' build finds needs
# its package in the list scripts/run.sh installs.
need() { # kind name where
    if [ -z "${row_package[$2]+set}" ]; then
        fail "$3: $1 $2 has no row in scripts/dependencies.txt (add it with the package it comes from, and add that package to scripts/setup.sh)"
        return
    fi
    case "$3" in
    CMakeLists.txt | cmake/*)
        local package=${row_package[$2]}
        if [ -z "${in_build_list[$package]+set}" ] && [ -n "${in_setup[$package]+set}" ]; then
            fail "$3: $1 $2: its package $package is in vexlin_test_packages, but the build without tests needs it (scripts/run.sh installs vexlin_packages alone): move it there"
        fi
        ;;
    esac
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
    # No package of the programs' list starts a service when installed (a print, database or batch
    # server), itself or through what it depends on (postgresql and cups are metapackages): the
    # packages apt installs with one (Depends, Pre-Depends), less those every system has.
    declare -A starts_service=()
    while IFS=: read -r package _; do
        starts_service[${package%%:*}]=1
    done < <(dpkg-query -S '/lib/systemd/system/*.service' '/lib/systemd/system/*.socket' \
        '/usr/lib/systemd/system/*.service' '/usr/lib/systemd/system/*.socket' 2>/dev/null || true)
    while IFS=$'\t' read -r root package priority; do
        case "$priority" in required | important) continue ;; esac
        [ -n "${starts_service[$package]+set}" ] || continue
        fail "$root: installing it starts a service (from $package), so scripts/run.sh would start one on a user's machine: move it to vexlin_test_packages"
    done < <(dpkg-query -W -f='${Package}\t${Priority}\t${Depends}, ${Pre-Depends}\n' 2>/dev/null \
        | awk -v roots="${build_packages[*]}" '
            BEGIN { FS = "\t" }
            { priority[$1] = $2; depends[$1] = $3 }
            END {
                # Breadth first from each root, the first installed choice of each dependency.
                n = split(roots, root, " ")
                for (i = 1; i <= n; i++) {
                    delete seen; queue[1] = root[i]; seen[root[i]] = 1; size = 1
                    for (h = 1; h <= size; h++) {
                        m = split(depends[queue[h]], dependency, ",")
                        for (j = 1; j <= m; j++) {
                            k = split(dependency[j], choice, "|")
                            for (c = 1; c <= k; c++) {
                                x = choice[c]; sub(/\(.*\)/, "", x); sub(/:any/, "", x); gsub(/ /, "", x)
                                if (x == "" || !(x in priority)) continue
                                if (!(x in seen)) { seen[x] = 1; queue[++size] = x }
                                break
                            }
                        }
                    }
                    for (p in seen) print root[i] "\t" p "\t" priority[p]
                }
            }')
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
