#!/usr/bin/env bash
# Checks the Debian package as a user receives it:
#   packaging/debian/check-deb.sh <package.env> <aro-tq3-host>
# 1. it builds, and lintian reports no errors (build-deb.sh);
# 2. it holds the plug-ins, the Standalone, the desktop entry, the icons, the manual page and
#    the manual, with the links in the bundles pointing at the manual, all owned by root;
# 3. extracted into a scratch root, our host program loads the VST3 from there and renders, with
#    an empty home folder; after that first use the presets (as resources/presets holds them, which
#    the plug-in embeds) and the manual (as the package ships it) are in the documents folder;
# 4. the LV2 bundle from there lists the plug-in (lv2ls);
# 5. the Standalone from the scratch root's /usr/bin, started with another empty home folder on
#    a private display, finds the manual through ../share/doc and puts it in place.
# Exits non-zero when a check fails.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: $0 <package.env> <aro-tq3-host>" >&2; exit 2; }
env_file="$1"
host="$2"
source "$env_file"

results=()
failed=0
# record <status> <name>: the status comes first, so that it is read before the name's
# expansions run commands of their own.
record() {
    if [ "$1" -eq 0 ]; then results+=("PASSED  $2"); else results+=("FAILED  $2"); failed=$((failed + 1)); fi
}
finish() {
    echo
    echo "Debian package checks:"
    printf '  %s\n' "${results[@]}"
    echo "${#results[@]} checks, $failed failed"
    [ $failed -eq 0 ]
    exit
}

package=aro-tq3
manual="$TQ3_PRODUCT_NAME Manual.pdf"
deb="$TQ3_PACKAGE_DIR/${package}_${TQ3_VERSION}_amd64.deb"
scratch="$TQ3_WORK_DIR/deb-check"
rm -rf "$scratch"
mkdir -p "$scratch"

# 1. Build, with lintian.
start=$SECONDS
bash "$TQ3_SOURCE_DIR/packaging/debian/build-deb.sh" "$env_file"
record $? "package builds and lintian reports no errors ($((SECONDS - start)) s)"
[ -f "$deb" ] || finish
echo "  $(basename "$deb"): $(stat -c %s "$deb") bytes"

# 2. Contents.
listing="$scratch/contents.txt"
dpkg-deb -c "$deb" > "$listing"
missing=0
for path in \
    "./usr/bin/$package" \
    "./usr/lib/vst3/$TQ3_PRODUCT_NAME.vst3/Contents/x86_64-linux/$TQ3_PRODUCT_NAME.so" \
    "./usr/lib/vst3/$TQ3_PRODUCT_NAME.vst3/Contents/Resources/$manual -> ../../../../../share/doc/$package/$manual" \
    "./usr/lib/lv2/$TQ3_PRODUCT_NAME.lv2/lib$TQ3_PRODUCT_NAME.so" \
    "./usr/lib/lv2/$TQ3_PRODUCT_NAME.lv2/manifest.ttl" \
    "./usr/lib/lv2/$TQ3_PRODUCT_NAME.lv2/$manual -> ../../../share/doc/$package/$manual" \
    "./usr/share/applications/$package.desktop" \
    "./usr/share/icons/hicolor/16x16/apps/$package.png" \
    "./usr/share/icons/hicolor/48x48/apps/$package.png" \
    "./usr/share/icons/hicolor/256x256/apps/$package.png" \
    "./usr/share/man/man1/$package.1.gz" \
    "./usr/share/doc/$package/copyright" \
    "./usr/share/doc/$package/changelog.gz" \
    "./usr/share/doc/$package/$manual"
do
    grep -qF -- " $path" "$listing" || { echo "  not in the package: $path"; missing=1; }
done
# Every entry belongs to root.
awk '$2 != "root/root" { print "  not owned by root: " $0; bad = 1 } END { exit bad }' "$listing" || missing=1
record $missing "package holds the plug-ins, the Standalone, its desktop entry, icons and manual page, and the manual"

control="$(dpkg-deb -f "$deb")"
echo "$control" | sed 's/^/  /' | grep -E '^  (Package|Version|Architecture|Installed-Size|Depends|Recommends):'
deps="$(dpkg-deb -f "$deb" Depends)"
ok=0
for dependency in libc6 libstdc++6 libfreetype6 libasound2 libx11-6; do
    [[ "$deps" == *"$dependency"* ]] || { echo "  Depends lacks $dependency"; ok=1; }
done
[ "$(dpkg-deb -f "$deb" Version)" = "$TQ3_VERSION" ] && [ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || ok=1
record $ok "control: version $TQ3_VERSION, amd64, dependencies from the binaries"

# 3. Extracted into a scratch root; loaded from there by a host, with an empty home folder.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
for link in "$root/usr/lib/vst3/$TQ3_PRODUCT_NAME.vst3/Contents/Resources/$manual" "$root/usr/lib/lv2/$TQ3_PRODUCT_NAME.lv2/$manual"; do
    [ "$(readlink -f "$link")" = "$root/usr/share/doc/$package/$manual" ] && cmp -s "$link" "$TQ3_MANUAL_PDF"
    record $? "link $(realpath --relative-to="$root" "$(dirname "$link")")/$manual reaches the manual"
done

home="$scratch/home-plugin"
mkdir -p "$home"
report="$scratch/host-report.txt"
env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    "$host" "$root/usr/lib/vst3/$TQ3_PRODUCT_NAME.vst3" --wait-for-first-use --render "$scratch/renders" > "$report" 2>&1
status=$?
grep -E '^(Loaded |name:|vendor:|version:|presets:|manual:)' "$report" | sed 's/^/  /'
grep -q "^name: *$TQ3_PRODUCT_NAME$" "$report" && grep -q "^vendor: *$TQ3_COMPANY_NAME$" "$report" \
    && grep -q "^Rendered through the plug-in" "$report" || status=1
record $status "host loads the VST3 from the extracted package, waits for its first use and renders, with an empty home folder"

# What first use put into the documents folder: the manual as the package ships it, and the
# presets byte for byte as the project keeps them: Init.atqp and the Factory folder.
documents="$home/Documents/Brinta"
check_first_use() {   # check_first_use <documents/Brinta folder> <what loaded the plug-in>
    local folder="$1" who="$2"
    cmp "$folder/User Manuals/$manual" "$TQ3_MANUAL_PDF"
    record $? "after $who: the manual is in Documents/Brinta/User Manuals"

    local presets="$folder/Presets/$TQ3_PRODUCT_NAME"
    diff -r "$TQ3_SOURCE_DIR/resources/presets" "$presets" \
        && echo "  $(find "$presets" -name '*.atqp' | wc -l) presets in $presets"
    record $? "after $who: Init.atqp and the factory presets are in Documents/Brinta/Presets/$TQ3_PRODUCT_NAME"
}
check_first_use "$documents" "the host's first load"

# 4. The LV2 bundle from the scratch root, as an LV2 host lists it.
LV2_PATH="$root/usr/lib/lv2" lv2ls > "$scratch/lv2ls.txt" 2>&1
grep -qx "$TQ3_COMPANY_WEBSITE/plugins/aro-tq3" "$scratch/lv2ls.txt"
record $? "lv2ls lists the plug-in from the extracted LV2 bundle"

# 5. The Standalone from the scratch root's /usr/bin, on a private display, with another empty
# home folder: it finds the manual in ../share/doc/aro-tq3 and puts it in place. It is started by
# its name through PATH from the home folder, as the desktop entry and a terminal start it.
standalone_home="$scratch/home-standalone"
mkdir -p "$standalone_home"
xvfb-run -a -s "-screen 0 1280x1024x24" env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$standalone_home" \
    PATH="$(dirname "$root/usr/bin/$package"):$PATH" bash -c '
    cd "$HOME" || exit 1
    "$(basename "$1")" > "$2" 2>&1 &
    app=$!
    for _ in $(seq 1 60); do
        [ -f "$3" ] && break
        kill -0 $app 2>/dev/null || break
        sleep 0.5
    done
    sleep 1
    # Still running when it is told to stop: it started and did not crash.
    kill $app 2>/dev/null || exit 1
    wait $app 2>/dev/null
    exit 0
' standalone "$root/usr/bin/$package" "$scratch/standalone.log" "$standalone_home/Documents/Brinta/User Manuals/$manual"
record $? "the Standalone starts from the extracted /usr/bin/$package and runs"
check_first_use "$standalone_home/Documents/Brinta" "the Standalone's first start"

finish
