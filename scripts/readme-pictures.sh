#!/usr/bin/env bash
# Makes the README's pictures from the bundled example, so that they show what the program
# really draws: the main window as it first opens, and one page of the report.
# Usage: scripts/readme-pictures.sh   (BUILD_DIR overrides the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
example=data/examples/residential.txt
out=docs
mkdir -p "$out"
cmake --build "$build_dir" --target daruzizi_analyzer daruzizi_batch >/dev/null

work=$(mktemp -d)
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=xcb

# Runs inside the virtual display: starts the program as the plug-in would, waits for the
# main window (it appears once the calculation is done), photographs it and closes it.
cat >"$work/window.sh" <<'INNER'
set -euo pipefail
DARUZIZI_PROGRAM_DIR="$1" tools/launch "$2" &
launcher=$!
title="Helioran 2016 Beta7 64X"
for _ in $(seq 600); do
    xwininfo -name "$title" >/dev/null 2>&1 && break
    sleep 0.5
done
sleep 2 # the first paint
import -window "$(xwininfo -name "$title" | awk '/Window id:/ {print $4}')" "$3"
kill "$(pgrep -P "$launcher" daruzizi_analy)"
wait "$launcher" || true
INNER
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/window.sh" "$build_dir/bin" "$example" \
    "$out/window.png"

# The report through the command-line tool, which writes what the window's action writes.
xvfb-run -a -s "-screen 0 1024x768x24" "$build_dir/bin/daruzizi_batch" "$example" \
    --pdf "$work/report.pdf" >/dev/null
pdftoppm -png -f 5 -l 5 -scale-to 420 "$work/report.pdf" "$work/page"
mv "$work"/page*.png "$out/report-page.png"
echo "Wrote $out/window.png and $out/report-page.png"
