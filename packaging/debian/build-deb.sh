#!/usr/bin/env bash
# Builds the Debian package aro-tq3_<version>_amd64.deb from the Linux build and checks it with
# lintian (an error fails the build):
#   packaging/debian/build-deb.sh <package.env>
# <package.env> is written by the build (packaging/CMakeLists.txt): the identity, the built
# bundles, the Standalone, the user manual and the output folder. The CMake target deb_package
# runs this. The package holds:
#   /usr/lib/vst3/ARO-TQ3.vst3, /usr/lib/lv2/ARO-TQ3.lv2   the plug-ins
#   /usr/bin/aro-tq3                                      the Standalone, with a desktop entry,
#                                                         icons and a manual page
#   /usr/share/doc/aro-tq3/ARO-TQ3 Manual.pdf             the user manual; both bundles hold a
#                                                         relative link to it where the plug-in
#                                                         looks for it
# Its dependencies come from dpkg-shlibdeps, plus the X11 libraries that the framework opens at
# run time.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <package.env>" >&2; exit 2; }
source "$1"
TQ3_VST3_BUNDLE="$(realpath "$TQ3_VST3_BUNDLE")"

for tool in dpkg-shlibdeps dpkg-gencontrol dpkg-deb lintian; do
    command -v "$tool" >/dev/null || { echo "build-deb: $tool is missing (apt-get install dpkg-dev lintian)" >&2; exit 1; }
done
[ -f "$TQ3_MANUAL_PDF" ] || { echo "build-deb: no user manual at \"$TQ3_MANUAL_PDF\"" >&2; exit 1; }

package=aro-tq3
here="$TQ3_SOURCE_DIR/packaging/debian"
manual="$TQ3_PRODUCT_NAME Manual.pdf"

# The package's version is the changelog's; it must be the version the build carries.
changelog_version="$(dpkg-parsechangelog -l "$here/changelog" -S Version)"
if [ "$changelog_version" != "$TQ3_VERSION" ]; then
    echo "build-deb: packaging/debian/changelog is at $changelog_version, the build at $TQ3_VERSION: add an entry" >&2
    exit 1
fi

work="$TQ3_WORK_DIR/deb"
root="$work/root"
doc="$root/usr/share/doc/$package"
rm -rf "$work"
umask 022
mkdir -p "$work/debian" "$root/DEBIAN" "$root/usr/bin" "$root/usr/lib/vst3" "$root/usr/lib/lv2" "$doc" \
         "$root/usr/share/applications" "$root/usr/share/man/man1"

# The bundles as the build made them; where a bundle carries the manual, a link to the one copy.
cp -r "$TQ3_VST3_BUNDLE" "$root/usr/lib/vst3/"
cp -r "$TQ3_LV2_BUNDLE" "$root/usr/lib/lv2/"
vst3="$root/usr/lib/vst3/$TQ3_PRODUCT_NAME.vst3"
lv2="$root/usr/lib/lv2/$TQ3_PRODUCT_NAME.lv2"
mkdir -p "$vst3/Contents/Resources"
ln -sfn "../../../../../share/doc/$package/$manual" "$vst3/Contents/Resources/$manual"
ln -sfn "../../../share/doc/$package/$manual" "$lv2/$manual"
install -m 0755 "$TQ3_STANDALONE" "$root/usr/bin/$package"

binaries=("$root/usr/bin/$package" "$vst3/Contents/x86_64-linux/$TQ3_PRODUCT_NAME.so" "$lv2/lib$TQ3_PRODUCT_NAME.so")
for binary in "${binaries[@]}"; do
    [ -f "$binary" ] || { echo "build-deb: $binary is missing from the build" >&2; exit 1; }
    strip --strip-unneeded --remove-section=.comment --remove-section=.note "$binary"
done
chmod 0644 "${binaries[1]}" "${binaries[2]}"

install -m 0644 "$TQ3_MANUAL_PDF" "$doc/$manual"
install -m 0644 "$here/copyright" "$doc/copyright"
gzip -9n < "$here/changelog" > "$doc/changelog.gz"
gzip -9n < "$here/$package.1" > "$root/usr/share/man/man1/$package.1.gz"
install -m 0644 "$here/$package.desktop" "$root/usr/share/applications/$package.desktop"
install -D -m 0644 "$here/$package.doc-base" "$root/usr/share/doc-base/$package.manual"
for png in "$TQ3_SOURCE_DIR"/resources/icons/aro-tq3-*.png; do
    size="$(basename "$png" .png)"
    size="${size##*-}"
    install -D -m 0644 "$png" "$root/usr/share/icons/hicolor/${size}x${size}/apps/$package.png"
done
find "$root" -type d -exec chmod 0755 {} +

# Control file: dependencies of the three binaries from dpkg-shlibdeps, the installed size from
# dpkg-gencontrol, then the files' checksums.
cp "$here/control" "$here/changelog" "$work/debian/"
(
    cd "$work"
    dpkg-shlibdeps -Tdebian/substvars "${binaries[@]#"$work/"}"
    dpkg-gencontrol -p"$package" -Proot -Tdebian/substvars
)
(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

mkdir -p "$TQ3_PACKAGE_DIR"
deb="$TQ3_PACKAGE_DIR/${package}_${TQ3_VERSION}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb.partial" >/dev/null
mv "$deb.partial" "$deb"
echo "build-deb: wrote $deb ($(stat -c %s "$deb") bytes)"
grep '^Depends:' "$root/DEBIAN/control"

# lintian: every tag is shown with its explanation; an error fails the package.
echo "build-deb: lintian $(basename "$deb")"
lintian --fail-on error --display-info "$deb"
echo "build-deb: lintian reports no errors"
