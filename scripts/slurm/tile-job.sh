#!/usr/bin/env bash
#SBATCH --job-name=daruzizi-tile
# One task of the tile array: analyses TILE_DIR/tile-N.txt, N the task's index, with the ray
# engine (no display needed) and writes its points beside it as TILE_DIR/tile-N.csv.
#   sbatch --array=0-LAST tile-job.sh BIN_DIR TILE_DIR      (submit.sh does this)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: sbatch --array=0-LAST $0 BIN_DIR TILE_DIR" >&2; exit 64; }
tile=$2/tile-${SLURM_ARRAY_TASK_ID:?runs as a task of a job array}
# The summary on standard output lands in the task's log, with its timings.
exec "$1/daruzizi_batch" --engine raycast "$tile.txt" --points "$tile.csv" --summary
