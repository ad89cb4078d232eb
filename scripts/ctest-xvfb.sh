#!/usr/bin/env bash
# Runs the tests of BUILD_DIR under a virtual X display with a private runtime folder; further
# arguments go to ctest.
set -euo pipefail
build_dir=$1
shift
runtime_dir=$(mktemp -d)
chmod 700 "$runtime_dir"
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR=$runtime_dir
export QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@" || status=$?
# ctest shows nothing of a skipped test; the reason it gave is in the log.
grep -h '^SKIP   :' "$build_dir/Testing/Temporary/LastTest.log" || true
exit $status
