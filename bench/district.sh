#!/usr/bin/env bash
# Whole batch analyses of a generated district of forty buildings with the ground between them
# analysed at 1 m and 480 time steps, without and with analysed south facades, with each
# engine: the item buffers under Xvfb, the rays with no display at all. Prints the summary of
# each run (stage timings in ms, peak memory, counts) and the rays per second per core of the
# two passes.
# Usage: bench/district.sh [BUILD_DIR]   (build in Release for figures worth quoting)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# Rays per second per core over the two passes, from a summary on standard input.
rate='import json,sys,os
s=json.load(sys.stdin); s.pop("faces")
stages=s["stageMilliseconds"]; rays=s["counts"]["exactTests"]
seconds=(stages["firstPass"]+stages["secondPass"])/1000
print(json.dumps(s, indent=1))
print("rays per second per core: %.0f" % (rays/max(seconds,1e-3)/os.cpu_count()))'

for variant in ground facades; do
    flags=()
    [ "$variant" = facades ] && flags=(--facades)
    python3 scripts/make_model.py --district 40 "${flags[@]}" --least-span 1 --least-time 1 \
        --season 2 -o "$work/$variant.txt"
    echo "== district of 40 buildings, $variant analysed, 480 steps, item buffers"
    XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
        /usr/bin/time -f "wall %e s, max RSS %M KiB" \
        "$build_dir/bin/daruzizi_batch" "$work/$variant.txt" --summary 2>"$work/log" \
        | python3 -c "$rate"
    tail -1 "$work/log"
    echo "== district of 40 buildings, $variant analysed, 480 steps, rays, no display"
    XDG_RUNTIME_DIR=$work/runtime env -u DISPLAY -u WAYLAND_DISPLAY \
        /usr/bin/time -f "wall %e s, max RSS %M KiB" \
        "$build_dir/bin/daruzizi_batch" --engine raycast "$work/$variant.txt" --summary \
        2>"$work/log" | python3 -c "$rate"
    tail -1 "$work/log"
done
