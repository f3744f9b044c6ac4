#!/usr/bin/env bash
# Installs what is missing, builds, and starts the test application. Without a display it renders
# the demo report to build/demo.pdf instead, once the command-line tool can render.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

vexlin_install_missing
vexlin_build -DVEXLIN_BUILD_TESTS=OFF
bin="$VEXLIN_BUILD/bin"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$bin/vexlin-testapp" "$@"
fi

# The tool lists its subcommands when called without one (and exits 2 doing so).
usage="$("$bin/vexlin" 2>&1 || true)"
if grep -qE "^ +render( |$)" <<<"$usage"; then
    pdf="$VEXLIN_BUILD/demo.pdf"
    if ! "$bin/vexlin" render "$VEXLIN_ROOT/examples/macreport.vxf" -o "$pdf"; then
        echo "No display, and rendering the demo report to $pdf failed." >&2
        exit 1
    fi
    echo "No display: rendered the demo report to $pdf"
else
    echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set): the test application" >&2
    echo "needs a window, and this build of vexlin cannot render reports without one yet." >&2
    echo "Start it in a desktop session or under Xvfb: xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
