#!/usr/bin/env bash
# Submits the analysis of a tile folder (written by daruzizi_tiles split) to Slurm: an array of
# one task per tile listed in its manifest, and the merge, which starts only when every task
# ended well and is cancelled when one failed. Slurm schedules, places and reruns; every path
# must be on a folder that all nodes see under the same name.
#   submit.sh BIN_DIR TILE_DIR POINTS.csv SUMMARY.json
# BIN_DIR holds daruzizi_batch and daruzizi_tiles. Prints the two job ids. Partition, account,
# time limit and the like come from sbatch's own SBATCH_* environment variables.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 BIN_DIR TILE_DIR POINTS.csv SUMMARY.json" >&2
  exit 64
fi
scripts=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(realpath "$1")
tile_dir=$(realpath "$2")
points=$(realpath "$3")
summary=$(realpath "$4")

for program in daruzizi_batch daruzizi_tiles; do
  [ -x "$bin_dir/$program" ] || { echo "$0: no $program in $bin_dir" >&2; exit 66; }
done
manifest=$tile_dir/tiles.json
tiles=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1]))["tiles"]))' \
  "$manifest") || { echo "$0: cannot read the tile list of $manifest" >&2; exit 66; }
[ "$tiles" -gt 0 ] || { echo "$0: $manifest lists no tile" >&2; exit 66; }

# Slurm writes the logs but does not create their folder.
mkdir -p "$tile_dir/logs"
array_job=$(sbatch --parsable --array=0-$((tiles - 1)) --output="$tile_dir/logs/tile-%a.out" \
  "$scripts/tile-job.sh" "$bin_dir" "$tile_dir")
array_job=${array_job%%;*}
merge_job=$(sbatch --parsable --dependency=afterok:"$array_job" --kill-on-invalid-dep=yes \
  --output="$tile_dir/logs/merge.out" \
  "$scripts/merge-job.sh" "$bin_dir" "$tile_dir" "$points" "$summary")
merge_job=${merge_job%%;*}
echo "tile array job $array_job: $tiles tasks, logs in $tile_dir/logs"
echo "merge job $merge_job: writes $points and $summary"
