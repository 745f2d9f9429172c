#!/usr/bin/env bash
# Shows what the factory presets do, without a DAW:
#   tools/render/demo.sh BUILD_FOLDER OUTPUT_FOLDER
# reads the factory presets from the preset folder's "Factory" folder, where the plug-in puts
# them the first time a host loads it (./tq3 demo loads it first), writes the demo groove,
# renders it through every factory preset, draws each preset's response, and prints a table of
# what it wrote. Files in OUTPUT_FOLDER made by an earlier run are replaced; nothing else there
# is touched.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_FOLDER OUTPUT_FOLDER" >&2
    exit 2
fi

render="$1/tools/render/aro-tq3-render"
out="$2"

if [ ! -x "$render" ]; then
    echo "demo: $render is missing; build the target aro-tq3-render first" >&2
    exit 1
fi

# Bold headings and a progress bar on a terminal; plain lines in a log.
if [ -t 1 ]; then bold() { printf '\033[1m%s\033[0m\n' "$*"; }; else bold() { printf '%s\n' "$*"; }; fi
if [ -t 2 ]; then progress=--progress; else progress=--quiet; fi

mkdir -p "$out"
out="$(cd "$out" && pwd)"

folder="$("$render" --print-preset-folder)"
mapfile -t presets < <("$render" --list-factory-presets)

for relative in "${presets[@]}"; do
    if [ ! -f "$folder/$relative" ]; then
        echo "demo: $folder/$relative is missing; the plug-in puts the factory presets there when a host first loads it" >&2
        exit 1
    fi
done

bold "==> Writing the demo signal"
demo="$out/demo-signal.wav"
"$render" --demo-signal "$demo" --overwrite

rows=()

for relative in "${presets[@]}"; do
    group="$(basename "$(dirname "$relative")")"
    name="$(basename "$relative" .atqp)"
    # "Mix Bus" / "Gentle Glue" -> mix-bus-gentle-glue
    slug="$(printf '%s-%s' "$group" "$name" | tr '[:upper:] ' '[:lower:]-')"

    bold "==> $group / $name"
    summary="$("$render" --preset "$folder/$relative" "$progress" --overwrite "$demo" "$out/$slug.wav")"
    "$render" --preset "$folder/$relative" --overwrite --response "$out/$slug.png" > /dev/null

    # The summary's output line: "  output   <peak dBFS>   <RMS dBFS>".
    levels="$(awk '$1 == "output" { print $2, $3 }' <<< "$summary")"
    rows+=("$group|$name|${levels% *}|${levels#* }|$slug.wav|$slug.png")
done

echo
bold "Written to $out (demo signal: demo-signal.wav, peak -9.00 dBFS)"
printf '%-10s %-16s %10s %10s  %-30s %s\n' "Folder" "Preset" "peak dBFS" "RMS dBFS" "Audio" "Response"
for row in "${rows[@]}"; do
    IFS='|' read -r group name peak rms audio picture <<< "$row"
    printf '%-10s %-16s %10s %10s  %-30s %s\n' "$group" "$name" "$peak" "$rms" "$audio" "$picture"
done
