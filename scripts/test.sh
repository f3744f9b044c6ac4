#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero on any failure.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vexlin_install_missing "${vexlin_packages[@]}" "${vexlin_test_packages[@]}"
bash "$VEXLIN_ROOT/scripts/check-dependencies.sh"
vexlin_check_format
bash "$VEXLIN_ROOT/scripts/check-layers.sh"
vexlin_build -DVEXLIN_BUILD_TESTS=ON
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
cd "$VEXLIN_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
# Every test program again with its tests in shuffled orders: a test that leans on what another
# left behind fails here. A few seeds keep CI short; run more by hand (50 before a landing).
VEXLIN_BUILD="$VEXLIN_BUILD" VEXLIN_JOBS="$(nproc)" bash "$VEXLIN_ROOT/scripts/shuffle-check.sh" 3
