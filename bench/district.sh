#!/usr/bin/env bash
# Whole batch analyses of a generated district of forty buildings with the ground between them
# analysed at 1 m and 480 time steps, without and with analysed south facades. Prints the
# summary of each run (stage timings in ms, peak memory, counts).
# Usage: bench/district.sh [BUILD_DIR]   (build in Release for figures worth quoting)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

for variant in ground facades; do
    flags=()
    [ "$variant" = facades ] && flags=(--facades)
    python3 scripts/make_model.py --district 40 "${flags[@]}" --least-span 1 --least-time 1 \
        --season 2 -o "$work/$variant.txt"
    echo "== district of 40 buildings, $variant analysed, 480 steps"
    XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
        /usr/bin/time -f "wall %e s, max RSS %M KiB" \
        "$build_dir/bin/daruzizi_batch" "$work/$variant.txt" --summary 2>"$work/log" \
        | python3 -c 'import json,sys; s=json.load(sys.stdin); s.pop("faces"); print(json.dumps(s, indent=1))'
    tail -1 "$work/log"
done
