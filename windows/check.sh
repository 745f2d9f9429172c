#!/usr/bin/env bash
# Checks the 64-bit Windows VST3 module: its exports and imports (objdump), then, under Wine and
# Xvfb, our Windows host program (tests/windows) loads it and checks identity, parameters,
# programs, rendering against the Linux build, state and the editor.
# Skips (exit 0) when the MinGW-w64 cross toolchain or Wine is not installed; `./tq3 windows`
# (windows/build.sh) installs them. Exits non-zero when a check fails.
# The Linux reference rendering comes from host_reference_render (tests/host): set
# TQ3_REFERENCE_RENDER to a built one, or it is built here in TQ3_WINDOWS_NATIVE_DIR.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if ! have_cross_toolchain || ! command -v wine >/dev/null 2>&1; then
    echo "windows checks SKIPPED: the MinGW-w64 cross toolchain or Wine is not installed (run ./tq3 windows)"
    exit 0
fi

set -e
"$repo/windows/build.sh" --checks
set +e

results=()
failed=0
record() {   # record <name> <status>
    if [ "$2" -eq 0 ]; then results+=("PASSED  $1"); else results+=("FAILED  $1"); failed=$((failed + 1)); fi
}

# 1. Exports: exactly the three VST3 module entry points.
log "Exports and imports of $module_dll"
dump="$($triple-objdump -p "$module_dll")"
exports="$(printf '%s\n' "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' \
           | sed -n 's/^[[:space:]]*\[[[:space:]]*[0-9]*\][[:space:]]*//p' | sort | tr '\n' ' ')"
echo "  exports: $exports"
[ "$exports" = "ExitDll GetPluginFactory InitDll " ]
record "module exports exactly GetPluginFactory, InitDll, ExitDll" $?

# 2. Imports: only DLLs that every Windows installation has (no MinGW runtime, no codec DLLs).
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll crypt32.dll d2d1.dll d3d11.dll dwmapi.dll dwrite.dll
              dxgi.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll ole32.dll oleaut32.dll opengl32.dll
              rpcrt4.dll setupapi.dll shell32.dll shlwapi.dll user32.dll uuid.dll uxtheme.dll
              version.dll winhttp.dll wininet.dll winmm.dll ws2_32.dll wsock32.dll "
imports="$(printf '%s\n' "$dump" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)"
echo "  imports: $(echo $imports)"
bad_imports=0
for dll in $imports; do
    case "$system_dlls" in
        *" $dll "*) ;;
        *) echo "  not a Windows system DLL: $dll"; bad_imports=1 ;;
    esac
done
[ -n "$imports" ] && [ $bad_imports -eq 0 ]
record "module imports only Windows system DLLs" $?

# 3. The Linux build renders the scenario the Windows host compares against.
reference="$build/tests/windows/linux-reference"
reference_render="${TQ3_REFERENCE_RENDER:-}"
if [ -z "$reference_render" ]; then
    log "Building the Linux reference renderer in $native"
    cmake -S "$repo" -B "$native" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
          -DTQ3_BUILD_BENCH=OFF -DTQ3_BUILD_SKIN_PAINTER=OFF >/dev/null \
        && cmake --build "$native" -j "$jobs" --target host_reference_render
    reference_render="$native/tests/host/host_reference_render"
fi
rm -rf "$reference"
"$reference_render" "$reference"
record "Linux build renders the reference scenario" $?

# 4. Our Windows host under Wine, on a virtual display for the editor.
# No Mono or Gecko prompts; no Wine debugger, so a crash ends the program with a failure.
export WINEPREFIX="$wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    log "Making the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    wineserver -w
fi
# A prefix's Documents and Desktop are links into the real home folder; the plug-in puts its
# presets and manual into Documents on first use, so the prefix gets folders of its own.
for user_folder in "$WINEPREFIX"/drive_c/users/*/; do
    [ "$(basename "$user_folder")" = Public ] && continue
    for name in Documents Desktop; do
        if [ -L "$user_folder$name" ]; then
            rm -f "$user_folder$name"
            mkdir -p "$user_folder$name"
        fi
    done
done
# Windows paths through the prefix's drive Z:, which is the Unix root. Computed here rather than
# with winepath: a Wine session started outside the virtual display keeps running without one,
# and windows then have no graphics adapter (JUCE 7.0.5 crashes on that when a window closes).
winpath() { printf 'Z:%s' "${1//\//\\}"; }
wineserver -k >/dev/null 2>&1
export TQ3_MODULE="$(winpath "$module")"
export TQ3_REFERENCE_FOLDER="$(winpath "$reference")"
log "Running the Windows host under Wine"
host_exe="$build/tests/windows/windows_module_tests.exe"

report="$build/tests/windows/windows_module_tests.xml"
rm -f "$report"
run_host=(wine "$host_exe" --gtest_color=no "--gtest_output=xml:$(winpath "$report")")
# A display of its own, also inside the test suite, whose editor tests drive the pointer of theirs.
timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" "${run_host[@]}"
status=$?
# Wine's exit status alone does not prove the run finished: GoogleTest writes its report last.
if [ $status -eq 0 ] && ! grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="0" errors="0"' "$report" 2>/dev/null; then
    echo "the Windows host did not finish its report ($report)"
    status=1
fi
record "Windows host under Wine: identity, parameters, programs, rendering, state, editor" $status
wineserver -k >/dev/null 2>&1

echo
echo "Windows checks:"
printf '  %s\n' "${results[@]}"
echo "${#results[@]} checks, $failed failed"
[ $failed -eq 0 ]
