#!/bin/sh
# Regenerates the voting sheets and the chart chapters into a scratch directory and
# compares them with the committed files.  usage: reproduce.sh PYTHON TOOL_DIR CONTENT_DIR
python=$1 tools=$2 content=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
rc=0
"$python" "$tools/seed_sheets.py" "$content/world" "$dir/sheets" || exit 1
for f in "$content"/world/sheets/*.txt; do
  cmp "$dir/sheets/$(basename "$f")" "$f" || rc=1
done
[ "$(ls "$dir/sheets" | wc -l)" = "$(ls "$content/world/sheets" | wc -l)" ] || { echo "sheet count differs"; rc=1; }
"$python" "$tools/make_chapters.py" "$content/world" "$dir/chapters" || exit 1
for n in 02 03 04 05 06 07 08 09 10; do
  cmp "$dir/chapters/$n.txt" "$content/chapters/$n.txt" || rc=1
done
exit $rc
