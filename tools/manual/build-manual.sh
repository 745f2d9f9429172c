#!/usr/bin/env bash
# Sets the user manual as a PDF from its Markdown source and the figures folder that
# aro-tq3-manual-figures wrote:
#   tools/manual/build-manual.sh SOURCE_FOLDER FIGURES_FOLDER OUTPUT.pdf
# pandoc reads the source (fill-in.lua puts in the code's values and checks them) and writes
# HTML; WeasyPrint lays it out on A4 pages with the fonts embedded.
set -euo pipefail

if [ $# -ne 3 ]; then
    echo "usage: $0 SOURCE_FOLDER FIGURES_FOLDER OUTPUT.pdf" >&2
    exit 2
fi

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source_folder="$(cd "$1" && pwd)"
figures="$(cd "$2" && pwd)"
pdf="$3"

for tool in pandoc weasyprint; do
    command -v "$tool" >/dev/null || { echo "build-manual: $tool is missing (apt-get install pandoc weasyprint)" >&2; exit 1; }
done

value() { awk -F'\t' -v key="$1" '$1 == key { print $2 }' "$figures/values.txt"; }

work="$(dirname "$pdf")/html"
mkdir -p "$work"
cp "$source_folder/manual.css" "$work/manual.css"

TQ3_MANUAL_FIGURES="$figures" pandoc "$source_folder/manual.md" \
    --from markdown --to html5 --standalone \
    --template "$source_folder/template.html" \
    --toc --toc-depth=2 \
    --lua-filter "$here/fill-in.lua" \
    --metadata pagetitle="$(value product) User Manual" \
    --variable product="$(value product)" --variable maker="$(value maker)" --variable version="$(value version)" \
    --output "$work/manual.html"

# Written beside the target and moved into place whole, so a failed run leaves no half a PDF.
log="$work/weasyprint.log"
weasyprint --base-url "$work/" "$work/manual.html" "$pdf.partial" 2> "$log" || { cat "$log" >&2; exit 1; }

# A picture or a font that could not be loaded is a broken manual, not a warning.
if grep -E "ERROR|Failed to load|No font" "$log" >&2; then
    rm -f "$pdf.partial"
    exit 1
fi

mv "$pdf.partial" "$pdf"
echo "build-manual: wrote $pdf"
