#!/usr/bin/env bash
# The Debian packages `cpack -G DEB` makes: their names, dependencies and contents (dpkg-deb -I,
# -c), no file in two of them, and the three unpacked together as a prefix that a program built
# with pkg-config runs from. Usage: check-packages.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-packages: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

cpack -G DEB -B "$work/packages" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
deb() { echo "$work/packages/$1_${version}_$(dpkg --print-architecture).deb"; }
for package in libvexlin0 libvexlin-dev vexlin; do
    [ -f "$(deb $package)" ] || fail "no package $package: $(ls "$work/packages")"
done

# Read once each: grep -q would end a pipe from dpkg-deb early.
for package in libvexlin0 libvexlin-dev vexlin; do
    dpkg-deb -c "$(deb $package)" | awk '{print $6}' >"$work/$package.contents"
    dpkg-deb -f "$(deb $package)" Depends >"$work/$package.depends"
done
recommends=$(dpkg-deb -f "$(deb libvexlin0)" Recommends)
depends() { cat "$work/$1.depends"; }
contents() { cat "$work/$1.contents"; }
has_dependency() { # package dependency
    tr ',' '\n' <<<"$(depends "$1")" | sed 's/^ *//' | grep -qxF "$2" \
        || fail "$1 does not depend on '$2': $(depends "$1")"
}
has_file() { # package path
    contents "$1" | grep -qxF "./usr/$2" || fail "$1 lacks /usr/$2"
}

# The library: what the binaries need from the system (dpkg-shlibdeps), and what it offers.
for system_library in libqt6core6 libqt6widgets6 libcups2 zlib1g libdeflate0; do
    depends libvexlin0 | grep -qE "(^|, )$system_library( |,|$)" \
        || fail "libvexlin0 does not depend on $system_library: $(depends libvexlin0)"
done
# What it loads at run time, which the binaries do not show: the SQLite driver of sqlite: sources.
for loaded in libqt6sql6-sqlite fonts-liberation2; do
    grep -qE "(^|, )$loaded( |,|$)" <<<"$recommends" \
        || fail "libvexlin0 does not recommend $loaded: '$recommends'"
done
has_file libvexlin0 lib/libvexlin.so.0
has_file libvexlin0 "lib/libvexlin.so.$version"
shlibs=$(dpkg-deb -I "$(deb libvexlin0)" shlibs)
[ "$shlibs" = "libvexlin 0 libvexlin0 (= $version)" ] || fail "libvexlin0's shlibs entry is '$shlibs'"

has_dependency libvexlin-dev "libvexlin0 (= $version)"
has_dependency libvexlin-dev qt6-base-dev
for file in include/vexlin/Vexlin.h include/vexlin/model/data/TksModelDataSet.h lib/libvexlin.so \
    lib/cmake/Vexlin/VexlinConfig.cmake lib/cmake/Vexlin/VexlinTargets.cmake \
    lib/pkgconfig/vexlin.pc share/doc/libvexlin-dev/examples/embed/CMakeLists.txt; do
    has_file libvexlin-dev "$file"
done

has_dependency vexlin "libvexlin0 (= $version)"
for file in bin/vexlin bin/vexlin-testapp libexec/vexlin/vexlin-testapp libexec/vexlin/macreport.vxf \
    share/vexlin/examples/grouped.vxf share/doc/vexlin/copyright share/doc/vexlin/templates.md \
    share/doc/vexlin/language.md share/doc/vexlin/cli.md share/doc/vexlin/examples/pages.vxf; do
    has_file vexlin "$file"
done
for package in libvexlin0 libvexlin-dev vexlin; do
    has_file $package share/doc/$package/copyright
done

# A file in two packages would stop the second from installing.
shared=$(for package in libvexlin0 libvexlin-dev vexlin; do contents $package | grep -v '/$'; done \
    | sort | uniq -d)
[ -z "$shared" ] || fail "files in more than one package: $shared"

# Unpacked together, the packages are a prefix programs build against and run from.
for package in libvexlin0 libvexlin-dev vexlin; do
    dpkg-deb -x "$(deb $package)" "$work/unpacked"
done
prefix=$work/unpacked/usr
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
read -ra flags <<<"$(pkg-config --cflags --libs vexlin)"
g++ -std=c++20 "$source/tests/install/probe.cpp" "${flags[@]}" -Wl,-rpath,"$prefix/lib" \
    -o "$work/probe" || fail "a program does not build against the unpacked packages"
pages=$("$work/probe" "$prefix/share/vexlin/examples/grouped.vxf") \
    || fail "the program built against the packages failed"
[ "$pages" -ge 1 ] || fail "the program built against the packages prepared no page"
tool_version=$("$prefix/bin/vexlin" --version) || fail "the packaged vexlin does not run"
grep -qF "$version" <<<"$tool_version" || fail "the packaged vexlin says '$tool_version'"
echo "The Debian packages hold the library, the development files and the programs, and work."
