#!/usr/bin/env bash
# Builds the 64-bit Windows VST3 module on this Debian machine (run as root, or with sudo):
# installs the cross toolchain and Wine, cross-builds libpng, libjpeg and GoogleTest once into
# the cache folder, cross-builds the module and prints its path.
#   windows/build.sh            the module only
#   windows/build.sh --checks   also the Windows host program that windows/check.sh runs
#   windows/build.sh --setup <manual.pdf>
#                               also the setup program, ARO-TQ3-<version>-Windows-x64-Setup.exe,
#                               with that user manual in the bundle, in the build's packages folder
# Settings: TQ3_WINDOWS_CACHE (default ~/.cache/aro-tq3-windows), TQ3_WINDOWS_BUILD_DIR
# (default ../build-win beside the repository), TQ3_JOBS (default 2).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

mapfile -t packages < <(sed 's/#.*//; /^[[:space:]]*$/d' "$repo/windows/packages.txt")

install_packages() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        log "Installing ${missing[*]}"
        as_root apt-get update -q
        DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

targets=(ARO_TQ3_VST3)
setup_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --checks) targets+=(windows_module_tests); shift ;;
        --setup)
            [ $# -ge 2 ] && [ -f "$2" ] || { echo "windows/build.sh: --setup needs the user manual (PDF)" >&2; exit 2; }
            targets+=(windows_setup)
            setup_options+=("-DTQ3_SETUP_MANUAL=$(realpath "$2")")
            shift 2 ;;
        *) echo "usage: windows/build.sh [--checks] [--setup <manual.pdf>]" >&2; exit 2 ;;
    esac
done

install_packages
"$repo/windows/deps.sh"

log "Configuring the Windows build in $build"
cmake -S "$repo" -B "$build" -G Ninja -Wno-dev \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" \
      -DJUCE_DIR="$juce_dir" -DTQ3_WINDOWS_DEPS="$deps" -DTQ3_WINDOWS_CHECKS=ON \
      -DTQ3_BUILD_TESTS=OFF -DTQ3_BUILD_BENCH=OFF -DTQ3_BUILD_SKIN_PAINTER=OFF "${setup_options[@]}" >/dev/null

log "Building ${targets[*]}"
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

log "Windows VST3 module: $module ($(stat -c %s "$module_dll") bytes, stripped)"
log "Its symbols, for crash reports: $build/ARO-TQ3.vst3.debug"
echo "  (copy the whole ARO-TQ3.vst3 folder to C:\\Program Files\\Common Files\\VST3)"
if [[ " ${targets[*]} " == *" windows_setup "* ]]; then
    log "Windows setup program: $(ls "$build"/packages/*-Windows-x64-Setup.exe)"
fi
