#!/usr/bin/env bash
# Installs what is missing, builds, and starts the test application. Without a display it renders
# the demo report to build/demo.pdf instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vexlin_install_missing "${vexlin_packages[@]}"
vexlin_build -DVEXLIN_BUILD_TESTS=OFF
bin="$VEXLIN_BUILD/bin"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/vexlin-testapp" "$@"
fi

pdf="$VEXLIN_BUILD/demo.pdf"
if ! "$bin/vexlin" render "$VEXLIN_ROOT/examples/macreport.vxf" -o "$pdf"; then
    echo "No display, and rendering the demo report to $pdf failed." >&2
    exit 1
fi
echo "No display: rendered the demo report to $pdf (xvfb-run -a scripts/run.sh shows the application)"
