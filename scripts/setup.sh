#!/usr/bin/env bash
# Shared by run.sh and test.sh: installs the Debian packages that are missing, then configures and
# builds into build/. Sourced, not run.
set -euo pipefail

VEXLIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VEXLIN_BUILD="$VEXLIN_ROOT/build"

vexlin_packages=(cmake ninja-build g++ qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libgl-dev libgtest-dev libgmock-dev
    libharfbuzz-dev libdeflate-dev liblz4-dev
    libbenchmark-dev libhyphen-dev hyphen-en-us fonts-liberation2 fonts-dejavu-core xvfb xauth xdotool
    imagemagick poppler-utils clang-format cups cups-client postgresql libqt6sql6-psql zlib1g-dev
    unzip libcups2-dev pkgconf libsqlite3-dev libpq-dev git python3 fonts-wqy-microhei chromium
    libzint-dev zbar-tools dmtx-utils python3-zxing-cpp python3-numpy qpdf
    slurm-wlm munge iproute2 libqpdf-dev
    dpkg-dev file binutils libreoffice-calc-nogui)

vexlin_install_missing() {
    local missing=()
    for package in "${vexlin_packages[@]}"; do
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
