#!/usr/bin/env bash
# Checks the Windows setup program as a studio or a user runs it, under Wine:
#   packaging/windows/check-setup.sh <user manual PDF> <Linux host_reference_render>
# 1. windows/build.sh makes the module, our Windows host program and the setup (NSIS);
# 2. the module and the setup carry a Windows version resource: product, maker, version 1.0.5
#    and a description (wrestool);
# 3. in a fresh 64-bit Wine prefix of its own, with Documents and Desktop folders of its own
#    rather than the links into the real home folder that Wine makes, the setup installs silently
#    (/S): the bundle with the manual in Common Files\VST3, the uninstaller, its registry key
#    among the installed programs, and the manual's Start menu entry;
# 4. our Windows host program loads the installed bundle from Common Files\VST3 and renders what
#    the Linux build renders; after that first use the presets and the manual are in the prefix's
#    Documents\Brinta;
# 5. the user saves a preset and changes a factory one; the uninstaller, run silently as its
#    QuietUninstallString says, removes the bundle, the registry key, the Start menu entry and
#    itself, and leaves the user's presets, the manual copy and the settings untouched.
# Skips (exit 0) when the MinGW-w64 cross toolchain or Wine is not installed, as windows/check.sh
# does. Settings as in windows/common.sh; the prefix and scratch files go to
# TQ3_WINDOWS_BUILD_DIR/setup-check.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../windows/common.sh"

[ $# -eq 2 ] || { echo "usage: $0 <user manual PDF> <host_reference_render>" >&2; exit 2; }
manual_pdf="$(realpath "$1")"
reference_render="$2"

if ! have_cross_toolchain || ! command -v wine >/dev/null 2>&1; then
    echo "setup checks SKIPPED: the MinGW-w64 cross toolchain or Wine is not installed (run ./tq3 windows)"
    exit 0
fi

# Wine needs one display for the whole session (see windows/check.sh), and one of its own: the
# editor tests that run beside this check drive the pointer of the suite's display.
if [ -z "${TQ3_WINE_DISPLAY:-}" ]; then
    TQ3_WINE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "${BASH_SOURCE[0]}" "$@"
fi

results=()
failed=0
# record <status> <name>: the status comes first, so that it is read before the name's
# expansions run commands of their own.
record() {
    if [ "$1" -eq 0 ]; then results+=("PASSED  $2"); else results+=("FAILED  $2"); failed=$((failed + 1)); fi
}
finish() {
    [ -n "${WINEPREFIX:-}" ] && wineserver -k >/dev/null 2>&1
    echo
    echo "Windows setup checks:"
    printf '  %s\n' "${results[@]}"
    echo "${#results[@]} checks, $failed failed"
    [ $failed -eq 0 ]
    exit
}

# 1. The module, the host program and the setup.
start=$SECONDS
"$repo/windows/build.sh" --checks --setup "$manual_pdf"
record $? "module, host program and setup build ($((SECONDS - start)) s)"
setup="$(ls "$build"/packages/*-Windows-x64-Setup.exe 2>/dev/null | head -n1)"
[ -f "$setup" ] || finish
echo "  $(basename "$setup"): $(stat -c %s "$setup") bytes"

# 2. Version resources. wrestool extracts the version resource (type 16) as it is stored: its
# names and values are UTF-16 texts, and VS_FIXEDFILEINFO follows its signature 0xFEEF04BD.
version_strings() { wrestool -x --raw --type=16 "$1" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 -c | tr -c '[:print:]' '\n' | sed '/^$/d'; }
# The file version words after the signature and the structure's version: major, minor, patch, build.
fixed_version() {
    local b
    read -r -a b < <(wrestool -x --raw --type=16 "$1" 2>/dev/null | od -An -v -tx1 | tr -s ' \n' ' ' \
                     | sed -n 's/.*bd 04 ef fe .. .. .. .. \(.. .. .. .. .. .. .. ..\).*/\1/p')
    [ ${#b[@]} -eq 8 ] && echo "$((16#${b[3]}${b[2]})).$((16#${b[1]}${b[0]})).$((16#${b[7]}${b[6]})).$((16#${b[5]}${b[4]}))"
}
check_version_resource() {   # check_version_resource <file> <description it must carry>
    local file="$1" strings ok=0 numbers
    strings="$(version_strings "$file")"
    value_of() { grep -xF -A1 "$1" <<< "$strings" | sed -n 2p; }
    for pair in "ProductName|ARO-TQ3" "CompanyName|Brinta" "FileVersion|1.0.5" "ProductVersion|1.0.5" "FileDescription|$2"; do
        echo "  $(basename "$file"): ${pair%%|*} \"$(value_of "${pair%%|*}")\""
        [ "$(value_of "${pair%%|*}")" = "${pair#*|}" ] || { echo "    expected \"${pair#*|}\""; ok=1; }
    done
    numbers="$(fixed_version "$file")"
    echo "  $(basename "$file"): fixed file version $numbers"
    [ "$numbers" = "1.0.5.0" ] || ok=1
    return $ok
}
check_version_resource "$module_dll" "Passive tube equaliser (VST3 plug-in)"
record $? "module's version resource: ARO-TQ3, Brinta, 1.0.5, description"
check_version_resource "$setup" "ARO-TQ3 1.0.5 Setup: Passive tube equaliser (VST3 plug-in, 64-bit)"
record $? "setup's version resource: ARO-TQ3, Brinta, 1.0.5, description"

# 3. A fresh prefix with folders of its own, and a silent install.
work="$build/setup-check"
rm -rf "$work"
mkdir -p "$work/home"
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko prompts, no Wine debugger, and no desktop menu entries written for the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
start=$SECONDS
wineboot -i >/dev/null 2>&1
wineserver -w
user_folder="$(ls -d "$WINEPREFIX"/drive_c/users/*/ | grep -v '/Public/$' | head -n1)"
for name in Documents Desktop; do
    rm -f "$user_folder$name"
    mkdir -p "$user_folder$name"
done
[ -d "$user_folder/Documents" ] && [ ! -L "${user_folder}Documents" ] && [ ! -L "${user_folder}Desktop" ]
record $? "fresh 64-bit prefix with its own Documents and Desktop ($((SECONDS - start)) s)"

drive_c="$WINEPREFIX/drive_c"
bundle="$drive_c/Program Files/Common Files/VST3/ARO-TQ3.vst3"
program_folder="$drive_c/Program Files/Brinta/ARO-TQ3"
uninstaller="$program_folder/Uninstall ARO-TQ3.exe"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Brinta/ARO-TQ3 Manual.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Brinta ARO-TQ3'
winpath() { printf 'Z:%s' "${1//\//\\}"; }

start=$SECONDS
wine "$setup" /S
status=$?
wineserver -w
ok=0
[ $status -eq 0 ] || { echo "  the setup exited with $status"; ok=1; }
for f in "$bundle/Contents/x86_64-win/ARO-TQ3.vst3" "$bundle/Contents/Resources/ARO-TQ3 Manual.pdf" "$uninstaller" "$shortcut"; do
    [ -f "$f" ] || { echo "  not installed: ${f#"$drive_c/"}"; ok=1; }
done
cmp -s "$bundle/Contents/x86_64-win/ARO-TQ3.vst3" "$module_dll" && cmp -s "$bundle/Contents/Resources/ARO-TQ3 Manual.pdf" "$manual_pdf" || ok=1
record $ok "silent install puts the bundle with its manual into Common Files\\VST3, the uninstaller and a Start menu entry ($((SECONDS - start)) s)"

registry="$(wine reg query "$key" 2>/dev/null | tr -d '\r')"
echo "$registry" | sed -n '/REG_/s/^ */  /p'
reg_value() { awk -v name="$1" '$1 == name { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<< "$registry"; }
ok=0
[ "$(reg_value DisplayName)" = "ARO-TQ3" ] && [ "$(reg_value Publisher)" = "Brinta" ] && [ "$(reg_value DisplayVersion)" = "1.0.5" ] || ok=1
[ "$(reg_value UninstallString)" = '"C:\Program Files\Brinta\ARO-TQ3\Uninstall ARO-TQ3.exe"' ] || ok=1
[ "$(reg_value QuietUninstallString)" = '"C:\Program Files\Brinta\ARO-TQ3\Uninstall ARO-TQ3.exe" /S' ] || ok=1
size_kb=$(( $(reg_value EstimatedSize) ))
bundle_kb=$(( $(du -sk --apparent-size "$bundle" | cut -f1) ))
[ $size_kb -gt 0 ] && [ $(( size_kb - bundle_kb )) -le 64 ] && [ $(( bundle_kb - size_kb )) -le 64 ] \
    || { echo "  EstimatedSize $size_kb KB, the bundle takes $bundle_kb KB"; ok=1; }
record $ok "registry lists it among the installed programs: name, publisher, version, uninstall strings, size"

# 4. Our Windows host loads the installed bundle and renders the scenario the Linux build renders.
reference="$work/linux-reference"
"$reference_render" "$reference" >/dev/null
report="$work/installed-host.xml"
TQ3_MODULE='C:\Program Files\Common Files\VST3\ARO-TQ3.vst3' TQ3_REFERENCE_FOLDER="$(winpath "$reference")" \
    TQ3_EXPECT_FIRST_USE=1 timeout 600 wine "$build/tests/windows/windows_module_tests.exe" --gtest_color=no \
    --gtest_filter='BuiltVst3.Identity:BuiltVst3.RendersWhatTheProcessorRendersWithAutomation:BuiltVst3.FirstLoad*' \
    "--gtest_output=xml:$(winpath "$report")"
status=$?
wineserver -w
grep -q '<testsuites tests="3" failures="0" disabled="0" errors="0"' "$report" 2>/dev/null && ! grep -q '<skipped' "$report" || status=1
record $status "Windows host loads the installed bundle from Common Files\\VST3, renders as the Linux build does, and waits for its first use"

documents="${user_folder}Documents/Brinta"
presets="$documents/Presets/ARO-TQ3"
cmp "$documents/User Manuals/ARO-TQ3 Manual.pdf" "$manual_pdf"
record $? "after first use: the manual is in the prefix's Documents\\Brinta\\User Manuals"
# Byte for byte as the project keeps them (resources/presets, which the plug-in embeds).
expected="$repo/resources/presets"
diff -r "$expected" "$presets" \
    && echo "  $(find "$presets" -name '*.atqp' | wc -l) presets in Documents\\Brinta\\Presets\\ARO-TQ3"
record $? "after first use: Init.atqp and the factory presets are in Documents\\Brinta\\Presets\\ARO-TQ3"

# 5. What the user made, then a silent uninstall as a deployment tool runs it.
mkdir -p "$presets/Mine"
user_preset="$presets/Mine/Lead Vocal.atqp"
cp "$(find "$expected/Factory" -name '*.atqp' | LC_ALL=C sort | head -n1)" "$user_preset"
changed_factory="$(find "$presets/Factory" -name '*.atqp' 2>/dev/null | LC_ALL=C sort | head -n1)"
[ -z "$changed_factory" ] || printf '<!-- changed by the user -->\n' >> "$changed_factory"
settings="$user_folder/AppData/Roaming/Brinta/ARO-TQ3.settings"
mkdir -p "$(dirname "$settings")"
[ -f "$settings" ] || printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES/>\n' > "$settings"
before="$work/user-files-before.txt"
(cd "${user_folder}Documents" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$before"
md5sum "$settings" >> "$before"

# Another maker's plug-in beside ours in the VST3 folder.
other="$drive_c/Program Files/Common Files/VST3/Other.vst3/Contents/x86_64-win/Other.vst3"
mkdir -p "$(dirname "$other")"
printf 'another plug-in\n' > "$other"

# Running the setup again over the installed version (a repair, or an update) works and leaves
# the user's files as they are.
wine "$setup" /S
status=$?
wineserver -w
(cd "${user_folder}Documents" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$work/user-files-reinstall.txt"
md5sum "$settings" >> "$work/user-files-reinstall.txt"
[ $status -eq 0 ] && [ -f "$bundle/Contents/x86_64-win/ARO-TQ3.vst3" ] && diff "$before" "$work/user-files-reinstall.txt"
record $? "the setup runs again over the installed version and leaves the user's files alone"

start=$SECONDS
quiet="$(reg_value QuietUninstallString)"
uninstall_exe="${quiet%\" /S}"
uninstall_exe="${uninstall_exe#\"}"
wine "$uninstall_exe" /S
status=$?
# The uninstaller runs on from a copy of itself in the temporary folder; wait for it to end.
wineserver -w
ok=0
[ $status -eq 0 ] || { echo "  the uninstaller exited with $status"; ok=1; }
for gone in "$bundle" "$uninstaller" "$program_folder" "$drive_c/Program Files/Brinta" "$shortcut" "$(dirname "$shortcut")"; do
    [ ! -e "$gone" ] || { echo "  still there: ${gone#"$drive_c/"}"; ok=1; }
done
[ -f "$other" ] || { echo "  the other maker's plug-in in the VST3 folder went"; ok=1; }
wine reg query "$key" >/dev/null 2>&1 && { echo "  the registry key is still there"; ok=1; }
wineserver -w
record $ok "silent uninstall removes the bundle, the uninstaller, its folders, the Start menu entry and the registry key, and no other plug-in ($((SECONDS - start)) s)"

after="$work/user-files-after.txt"
(cd "${user_folder}Documents" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$after"
md5sum "$settings" >> "$after"
diff "$before" "$after" && [ -f "$user_preset" ] && { [ -z "$changed_factory" ] || grep -q 'changed by the user' "$changed_factory"; }
record $? "the user's preset$([ -z "$changed_factory" ] || echo ", the changed factory preset, the manual copy") and the settings stay byte for byte"

finish
