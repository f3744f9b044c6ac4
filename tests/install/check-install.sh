#!/usr/bin/env bash
# An installed Vexlin, used the way another project uses it: `cmake --install` into a temporary
# prefix; the embedding example configured there with find_package(Vexlin), built, and run
# without a display (its PDF must hold the orders of its own model); a program built with
# nothing but pkg-config; the installed tool.
# Usage: check-install.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
soname=$(readelf -d "$prefix/lib/libvexlin.so.0" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libvexlin.so.0 ] || fail "the library's SONAME is '$soname', not libvexlin.so.0"
for file in include/vexlin/Vexlin.h include/vexlin/engine/TksReport.h lib/libvexlin.so \
    lib/cmake/Vexlin/VexlinConfig.cmake lib/cmake/Vexlin/VexlinConfigVersion.cmake \
    lib/pkgconfig/vexlin.pc bin/vexlin bin/vexlin-testapp libexec/vexlin/macreport.vxf; do
    [ -e "$prefix/$file" ] || fail "$file is not installed"
done

# The example, from its own source folder into one of its own, as its README says.
cmake -S "$source/examples/embed" -B "$work/embed" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" >"$work/embed.log" 2>&1 || { cat "$work/embed.log"; fail "configuring the example failed"; }
cmake --build "$work/embed" -j 2 >>"$work/embed.log" 2>&1 || { cat "$work/embed.log"; fail "building the example failed"; }
"$work/embed/orders" --pdf "$work/orders.pdf" || fail "the example did not write its PDF"
text=$(pdftotext -layout "$work/orders.pdf" -)
for expected in "Orders" "Dee Dyer" "Chisel set" "194.70" "571.95" "Page 1 of 1"; do
    grep -qF "$expected" <<<"$text" || fail "the example's PDF lacks \"$expected\":"$'\n'"$text"
done

# A template whose values cannot be computed: the example says why, line by line, and fails.
sed 's/\[Orders\.Customer\]/[Orders.Customr]/' "$source/examples/embed/orders.vxf" >"$work/embed/orders.vxf"
if "$work/embed/orders" --pdf "$work/broken.pdf" 2>"$work/broken.err"; then
    fail "the example wrote a PDF of a template it cannot compute"
fi
grep -qx "Undefined symbol: Orders.Customr" "$work/broken.err" \
    || fail "the example's error does not say what is wrong on a line of its own: $(cat -A "$work/broken.err")"
! grep -q $'\r' "$work/broken.err" || fail "the example's error holds carriage returns"

# pkg-config alone: the flags and libraries it gives build and run a program.
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
[ "$(pkg-config --modversion vexlin)" = "$3" ] || fail "pkg-config gives version $(pkg-config --modversion vexlin), not $3"
read -ra flags <<<"$(pkg-config --cflags --libs vexlin)"
g++ -std=c++20 "$source/tests/install/probe.cpp" "${flags[@]}" -Wl,-rpath,"$prefix/lib" \
    -o "$work/probe" || fail "a program built with pkg-config's flags does not compile"
pages=$("$work/probe" "$prefix/share/vexlin/examples/grouped.vxf") || fail "the pkg-config program failed"
[ "$pages" -ge 1 ] || fail "the pkg-config program prepared no page"

# The installed tool finds its library beside it and reads the installed examples.
tool_version=$("$prefix/bin/vexlin" --version)
grep -qF "$3" <<<"$tool_version" || fail "vexlin --version says '$tool_version', not $3"
"$prefix/bin/vexlin" render "$prefix/share/vexlin/examples/grouped.vxf" \
    -d Sales="$prefix/share/vexlin/examples/sales.csv" -o "$work/grouped.pdf" \
    || fail "the installed vexlin could not render an installed example"
echo "The installed Vexlin builds, links and runs the example, a pkg-config program and the tool."
