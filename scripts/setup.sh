#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures and
# builds into build/. Sourced, not run.
set -euo pipefail

VEXLIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VEXLIN_BUILD="$VEXLIN_ROOT/build"

# What building the library and the programs and running them need: scripts/run.sh installs these
# alone (the build's libraries and tools, the fonts, the dictionary and the SQL drivers the programs
# load, Xvfb for a machine without a desktop). Nothing here may start a service.
vexlin_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev
    zlib1g-dev libcups2-dev pkgconf libsqlite3-dev libpq-dev libharfbuzz-dev libdeflate-dev liblz4-dev
    libzint-dev libqpdf-dev libhyphen-dev hyphen-en-us
    fonts-liberation2 fonts-dejavu-core fonts-wqy-microhei xvfb xauth)

# What the tests, the benchmarks and the checks add (private print, database and batch servers
# among them): scripts/test.sh installs these as well.
vexlin_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev xdotool
    imagemagick poppler-utils clang-format cups cups-client postgresql
    unzip git python3 chromium zbar-tools dmtx-utils python3-zxing-cpp python3-numpy qpdf
    slurm-wlm munge iproute2
    dpkg-dev file binutils libreoffice-calc-nogui)

# Installs those of the packages named that are missing.
vexlin_install_missing() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

vexlin_build() {
    cmake -S "$VEXLIN_ROOT" -B "$VEXLIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
    cmake --build "$VEXLIN_BUILD" --parallel "$(nproc)"
}

# Every C++ file of the repository keeps the project's clang-format look.
vexlin_check_format() {
    command -v clang-format >/dev/null || { echo "clang-format is missing" >&2; return 1; }
    local files
    mapfile -t files < <(git -C "$VEXLIN_ROOT" ls-files '*.cpp' '*.h')
    [ ${#files[@]} -eq 0 ] && return 0
    if ! (cd "$VEXLIN_ROOT" && clang-format --dry-run -Werror "${files[@]}"); then
        echo "Some files are not formatted: run clang-format -i on them." >&2
        return 1
    fi
}
