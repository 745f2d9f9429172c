#!/usr/bin/env bash
# Builds the Windows setup program with Debian's NSIS (makensis, package nsis) and icotool
# (icoutils):
#   packaging/windows/make-setup.sh <package.env>
# <package.env> is written by the Windows build (packaging/CMakeLists.txt): the identity, the
# built VST3 bundle, the user manual to put into it, and the output folder. The CMake target
# windows_setup runs this.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 <package.env>" >&2; exit 2; }
source "$1"
TQ3_VST3_BUNDLE="$(realpath "$TQ3_VST3_BUNDLE")"

for tool in makensis icotool; do
    command -v "$tool" >/dev/null || { echo "make-setup: $tool is missing (apt-get install nsis icoutils)" >&2; exit 1; }
done
[ -f "$TQ3_MANUAL_PDF" ] || { echo "make-setup: no user manual at \"$TQ3_MANUAL_PDF\"" >&2; exit 1; }

bundle_name="$TQ3_PRODUCT_NAME.vst3"
work="$TQ3_WORK_DIR/setup"
stage="$work/$bundle_name"
rm -rf "$work"
mkdir -p "$work"

# The bundle as the build made it, with the manual in its resources, where the plug-in looks
# for what it puts into the user's documents on first use.
cp -r "$TQ3_VST3_BUNDLE" "$stage"
mkdir -p "$stage/Contents/Resources"
cp "$TQ3_MANUAL_PDF" "$stage/Contents/Resources/$TQ3_PRODUCT_NAME Manual.pdf"

# The setup's and the uninstaller's icon: the painted sizes up to 48 as bitmaps, 256 as PNG.
# The pictures are painted by tools/skin-painter and committed (resources/icons, resources/setup).
icons="$TQ3_SOURCE_DIR/resources/icons"
icotool -c -o "$work/setup.ico" "$icons"/aro-tq3-{16,24,32,48}.png -r "$icons/aro-tq3-256.png"

# What the setup installs, folder by folder, and what the uninstaller removes: the same files,
# then their folders deepest first (RMDir without /r leaves a folder that still holds anything).
windows_path() { local p="${1#./}"; [ "$p" = "." ] && p=""; printf '%s' "${p//\//\\}"; }
install_list="$work/install-list.nsh"
remove_list="$work/remove-list.nsh"
: > "$install_list"
: > "$remove_list"
(
    cd "$stage"
    find . -type d | LC_ALL=C sort | while read -r dir; do
        folder="\${BUNDLE_FOLDER}"
        [ "$dir" = "." ] || folder+="\\$(windows_path "$dir")"
        files="$(find "$dir" -mindepth 1 -maxdepth 1 -type f | LC_ALL=C sort)"
        [ -n "$files" ] || continue
        echo "SetOutPath \"$folder\"" >> "$install_list"
        while read -r file; do
            echo "File \"$stage/${file#./}\"" >> "$install_list"
            echo "Delete \"\${BUNDLE_FOLDER}\\$(windows_path "$file")\"" >> "$remove_list"
        done <<< "$files"
    done
    find . -mindepth 1 -type d | awk -F/ '{ print NF "\t" $0 }' | LC_ALL=C sort -rn | cut -f2- | while read -r dir; do
        echo "RMDir \"\${BUNDLE_FOLDER}\\$(windows_path "$dir")\"" >> "$remove_list"
    done
    echo "RMDir \"\${BUNDLE_FOLDER}\"" >> "$remove_list"
)

IFS=. read -r major minor patch <<< "$TQ3_VERSION"
size_kb="$(du -sk --apparent-size "$stage" | cut -f1)"
setup_name="$TQ3_PRODUCT_NAME-$TQ3_VERSION-Windows-x64-Setup.exe"
mkdir -p "$TQ3_PACKAGE_DIR"
out="$TQ3_PACKAGE_DIR/$setup_name"

makensis -V2 -INPUTCHARSET UTF8 \
    "-DPRODUCT=$TQ3_PRODUCT_NAME" "-DMAKER=$TQ3_COMPANY_NAME" "-DVERSION=$TQ3_VERSION" \
    "-DVERSION_QUAD=$major.$minor.$patch.0" "-DDESCRIPTION=$TQ3_DESCRIPTION" "-DDESCRIPTION_IN_TEXT=${TQ3_DESCRIPTION,}" \
    "-DCOPYRIGHT=$TQ3_COPYRIGHT" "-DWEBSITE=$TQ3_COMPANY_WEBSITE" "-DOUTFILE=$out.partial" "-DICON=$work/setup.ico" \
    "-DSIDE_PICTURE=$TQ3_SOURCE_DIR/resources/setup/setup-welcome.bmp" \
    "-DESTIMATED_SIZE_KB=$size_kb" "-DINSTALL_LIST=$install_list" "-DREMOVE_LIST=$remove_list" \
    "$TQ3_SOURCE_DIR/packaging/windows/setup.nsi"
mv "$out.partial" "$out"
echo "make-setup: wrote $out ($(stat -c %s "$out") bytes)"
