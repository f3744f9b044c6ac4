#!/usr/bin/env bash
# Installs what is missing, builds, and starts the test application. Without a display it renders
# the demo report to build/demo.pdf instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vexlin_install_missing
vexlin_build -DVEXLIN_BUILD_TESTS=OFF
bin="$VEXLIN_BUILD/bin"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/vexlin-testapp" "$@"
fi
if "$bin/vexlin" render --help >/dev/null 2>&1; then
    "$bin/vexlin" render "$VEXLIN_ROOT/examples/macreport.vxf" -o "$VEXLIN_BUILD/demo.pdf"
    echo "No display: rendered the demo report to $VEXLIN_BUILD/demo.pdf"
else
    echo "No display found (DISPLAY is not set): the test application needs a window." >&2
    echo "Start it under a desktop session or Xvfb: xvfb-run scripts/run.sh" >&2
    exit 1
fi
