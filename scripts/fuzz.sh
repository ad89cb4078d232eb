#!/usr/bin/env bash
# Runs the model fuzzer of BUILD_DIR (built by scripts/sanitize.sh), seeded with the example
# and every model fixture of the tests; further arguments go to libFuzzer, for example
# -max_total_time=60 or -runs=10000000. New inputs collect in BUILD_DIR/fuzz-corpus, crashes
# and hangs in BUILD_DIR/fuzz-findings.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
corpus=$build_dir/fuzz-corpus
findings=$build_dir/fuzz-findings
mkdir -p "$corpus" "$findings"
for seed in data/examples/residential.txt tests/*/fixtures/*.txt; do
    cp "$seed" "$corpus/seed_${seed//\//_}" # fixtures of different folders share names
done
# Model lines are short; 4 KiB leaves room for many triangles while keeping runs fast. A model
# may rightly ask for millions of pieces (seconds and gigabytes under AddressSanitizer), so only
# a run beyond a minute or 4 GiB counts as a finding (a hang or a model that eats memory).
ASAN_OPTIONS=detect_leaks=1 "$build_dir/bin/fuzz_model" -max_len=4096 -timeout=60 \
    -rss_limit_mb=4096 -artifact_prefix="$findings/" -print_final_stats=1 "$@" "$corpus"
