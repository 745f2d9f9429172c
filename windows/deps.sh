#!/usr/bin/env bash
# Cross-builds static libpng and libjpeg for MinGW-w64 from Debian's own source packages into
# the cache folder, once. JUCE as Debian ships it uses the system image libraries, and MinGW
# builds of these two are not packaged. Run again to rebuild after deleting the cache.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

stamp="$deps/.complete"
if [ -f "$stamp" ]; then
    exit 0
fi

src="$cache/src"
work="$cache/work"
rm -rf "$deps" "$work"
mkdir -p "$src" "$work" "$deps"

# apt-get source needs a deb-src line for the same suites as the binary packages.
if ! apt-get source --print-uris -q libpng1.6 >/dev/null 2>&1; then
    log "Adding Debian source package index"
    as_root tee /etc/apt/sources.list.d/aro-tq3-deb-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    as_root apt-get update -q
fi

log "Fetching the libpng and libjpeg-turbo source packages"
(cd "$src" && apt-get source -qq --download-only libpng1.6 libjpeg-turbo >/dev/null 2>&1) \
    || { echo "apt-get source libpng1.6 libjpeg-turbo failed" >&2; exit 1; }

unpack() {   # unpack <source package name> -> prints the unpacked folder
    local dsc
    dsc="$(ls -t "$src"/"$1"_*.dsc | head -n1)"
    dpkg-source --no-check -x "$dsc" "$work/$1" >/dev/null
    echo "$work/$1"
}

cross_cmake() {   # cross_cmake <source folder> <build folder> [options...]
    local s="$1" b="$2"
    shift 2
    cmake -S "$s" -B "$b" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >/dev/null
    cmake --build "$b" -j "$jobs" >/dev/null
    cmake --install "$b" >/dev/null
}

log "Cross-building libpng (static)"
png="$(unpack libpng1.6)"
cross_cmake "$png" "$work/png-build" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DSKIP_INSTALL_PROGRAMS=ON \
    -DSKIP_INSTALL_EXECUTABLES=ON -DSKIP_INSTALL_FILES=ON \
    -DZLIB_INCLUDE_DIR=/usr/$triple/include -DZLIB_LIBRARY=/usr/$triple/lib/libz.a

log "Cross-building libjpeg-turbo (static)"
jpeg="$(unpack libjpeg-turbo)"
cross_cmake "$jpeg" "$work/jpeg-build" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DCMAKE_INSTALL_LIBDIR="$deps/lib" -DCMAKE_INSTALL_INCLUDEDIR="$deps/include"

# JUCE includes jpeglib.h inside a namespace of its own and then names that namespace's
# `boolean`. libjpeg's Windows configuration leaves `boolean` undeclared whenever <windows.h>
# (rpcndr.h) came first, which inside JUCE it always has. Declaring it unconditionally, with the
# type libjpeg itself was built with on Windows (unsigned char), gives JUCE its name and keeps
# the ABI; a repeated typedef of the same type is allowed.
# JUCE also asks for libjpeg's internal declarations (JPEG_INTERNALS), which are not installed.
cp "$jpeg/jpegint.h" "$deps/include/"
jconfig="$deps/include/jconfig.h"
grep -q 'typedef unsigned char boolean;' "$jconfig"
cat >> "$jconfig" <<'CFG'

/* ARO-TQ3 Windows build: JUCE needs boolean declared even after rpcndr.h (windows/deps.sh). */
typedef unsigned char boolean;
CFG

# GoogleTest for the Windows host that checks the module under Wine, from the sources that
# Debian's libgtest-dev ships.
log "Cross-building GoogleTest (static)"
cross_cmake /usr/src/googletest "$work/gtest-build" -DBUILD_GMOCK=OFF \
    -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include

rm -rf "$work"
touch "$stamp"
log "Static libpng and libjpeg in $deps"
