#!/usr/bin/env bash
# Repaints every skin picture into resources/images, again at twice the size into
# resources/images-2x, the preview montage into docs/skin-preview.png, and writes the caption
# lettering the plug-in writes live text in into resources/lettering. Builds the painter first (JUCE from Debian's juce-modules-source,
# fonts from fonts-dejavu-core and fonts-dejavu-extra).
#
# It also paints the application icon at each size into resources/icons, and the Windows setup
# program's side picture into resources/setup.
#
#   tools/skin-painter/paint.sh [build folder]      (default: build/skin-painter)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/skin-painter}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DTQ3_BUILD_PLUGIN=ON -DTQ3_BUILD_SKIN_PAINTER=ON -DTQ3_BUILD_TESTS=OFF -DTQ3_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" --target tq3_skin_painter -j2

"$build/tools/skin-painter/tq3_skin_painter_artefacts/Release/tq3_skin_painter" \
    "$root/resources/images" --2x "$root/resources/images-2x" --preview "$root/docs/skin-preview.png" \
    --icons "$root/resources/icons" --setup-art "$root/resources/setup" \
    --lettering "$root/resources/lettering/captionLettering.typeface"
