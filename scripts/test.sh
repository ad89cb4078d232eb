#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}

bash scripts/setup.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDARUZIZI_WERROR="${DARUZIZI_WERROR:-OFF}" >/dev/null
cmake --build "$build_dir"

bash scripts/ctest-xvfb.sh "$build_dir" "$@"
