#!/usr/bin/env bash
# Sets up, builds and analyses the bundled example model. On a desktop the program opens as
# the modelling plug-in would start it; without a display the same analysis runs headless.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
example=data/examples/residential.txt

bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target daruzizi_analyzer daruzizi_batch

if [ -n "${DISPLAY:-}" ]; then
    DARUZIZI_PROGRAM_DIR="$build_dir/bin" exec tools/launch "$example"
fi

results=${RESULTS_DIR:-example-results}
mkdir -p "$results"
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
echo "No display: analysing $example headless under Xvfb."
XDG_RUNTIME_DIR=$runtime_dir QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build_dir/bin/daruzizi_batch" "$example" \
    --points "$results/points.csv" --summary --png-views "$results/views" \
    --obj "$results/model.obj" --pdf "$results/report.pdf" >"$results/summary.json"
echo "Results in $(cd "$results" && pwd):"
echo "  points.csv    sunshine steps and hours of every sample point"
echo "  summary.json  stage timings, memory, counts and the sunshine of every analysed face"
echo "  views/        the five report views, 0.png … 4.png"
echo "  model.obj     the result as an OBJ model, with daruzizi.mtl"
echo "  report.pdf    the six-page report"
