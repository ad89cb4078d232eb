#!/usr/bin/env bash
#SBATCH --job-name=daruzizi-merge
# Gathers the points of every tile in TILE_DIR into the whole model's points file and summary;
# submitted to start only after every tile task ended well.
#   sbatch --dependency=afterok:ARRAY_JOB merge-job.sh BIN_DIR TILE_DIR POINTS.csv SUMMARY.json
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: sbatch $0 BIN_DIR TILE_DIR POINTS.csv SUMMARY.json" >&2; exit 64; }
exec "$1/daruzizi_tiles" merge "$2" --points "$3" --summary "$4"
