# Shared settings of the Windows scripts (sourced, not run).

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TQ3_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/aro-tq3-windows}"
deps="$cache/deps"                 # static libpng and libjpeg for MinGW
wineprefix="$cache/wine"           # 64-bit Wine prefix for the checks
build="${TQ3_WINDOWS_BUILD_DIR:-$(dirname "$repo")/build-win}"
native="${TQ3_WINDOWS_NATIVE_DIR:-$(dirname "$repo")/build-win-native}"
jobs="${TQ3_JOBS:-2}"
toolchain="$repo/cmake/mingw-w64-x86_64.cmake"
triple=x86_64-w64-mingw32
juce_dir="${TQ3_JUCE_DIR:-/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5}"
module="$build/ARO_TQ3_artefacts/Release/VST3/ARO-TQ3.vst3"
module_dll="$module/Contents/x86_64-win/ARO-TQ3.vst3"

if [ -t 1 ]; then log() { printf '\033[1m==> %s\033[0m\n' "$*"; }; else log() { printf '==> %s\n' "$*"; }; fi

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$repo")}"
fi

have_cross_toolchain() { command -v $triple-g++-posix >/dev/null 2>&1; }
