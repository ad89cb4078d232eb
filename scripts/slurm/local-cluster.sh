#!/usr/bin/env bash
# A single-node Slurm on this machine, for the tests: munged, slurmctld and slurmd with their
# key, configuration, state, logs and sockets all inside one folder, on free ports. Clients
# reach it through SLURM_CONF=FOLDER/slurm.conf; nothing under /etc or /run is touched.
#
#   local-cluster.sh start FOLDER   start the daemons and wait until the node takes jobs
#   local-cluster.sh stop FOLDER    stop the daemons started in FOLDER, by their pids
#
# Exit codes: 0 done, 64 wrong arguments, 77 Slurm cannot start on this machine (the reason is
# printed; the tests skip on it).
set -uo pipefail

readonly cannot_start=77
readonly ready_seconds=30
readonly daemons=(slurmd slurmctld munged)

usage() {
  echo "usage: $0 start|stop FOLDER" >&2
  exit 64
}

[ $# -eq 2 ] || usage
action=$1
folder=$2

# Terminates the Slurm daemons together, then munged, which they need to the end.
stop_daemons() {
  local name pid
  local stopping=()
  for name in "${daemons[@]}"; do
    [ -f "$folder/$name.pid" ] || continue
    pid=$(cat "$folder/$name.pid")
    rm -f "$folder/$name.pid"
    kill -0 "$pid" 2>/dev/null || continue
    [ "$name" = munged ] && [ ${#stopping[@]} -gt 0 ] && wait_for_exit "${stopping[@]}" && stopping=()
    kill "$pid" && stopping+=("$name:$pid")
  done
  [ ${#stopping[@]} -eq 0 ] || wait_for_exit "${stopping[@]}"
}

# Waits up to ten seconds for each name:pid to end, then kills what is left.
wait_for_exit() {
  local entry
  for _ in $(seq 100); do
    local alive=0
    for entry in "$@"; do
      kill -0 "${entry#*:}" 2>/dev/null && alive=1
    done
    [ $alive -eq 0 ] && break
    sleep 0.1
  done
  for entry in "$@"; do
    if kill -KILL "${entry#*:}" 2>/dev/null; then
      echo "killed ${entry%%:*} (${entry#*:}): it did not stop in ten seconds"
    else
      echo "stopped ${entry%%:*} (${entry#*:})"
    fi
  done
}

# Stops what already runs, says why the cluster cannot start and leaves with the skip code.
give_up() {
  echo "Slurm cannot start here: $1" >&2
  stop_daemons
  exit $cannot_start
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Runs a daemon in the foreground of a background job, so that its pid is ours to stop.
start_daemon() {
  local name=$1
  shift
  "$@" >>"$folder/$name.log" 2>&1 &
  echo $! >"$folder/$name.pid"
  sleep 0.5
  kill -0 $! 2>/dev/null ||
    give_up "$name ended at once: $(tail -n 3 "$folder/$name.log" | tr '\n' ' ')"
  echo "started $name ($!), log $folder/$name.log"
}

start_munge() {
  # munged wants every folder above its socket searchable by all, its key readable by it alone.
  chmod 755 "$folder"
  mkdir -p "$folder/munge"
  chmod 711 "$folder/munge"
  mungekey --create --keyfile="$folder/munge/munge.key" >>"$folder/munged.log" 2>&1 ||
    give_up "mungekey could not create a key: $(tail -n 1 "$folder/munged.log")"
  start_daemon munged munged --foreground --socket="$folder/munge/munge.socket" \
    --key-file="$folder/munge/munge.key" --pid-file="$folder/munge/munged.pid" \
    --seed-file="$folder/munge/munged.seed" --log-file=/dev/null
}

write_config() {
  mkdir -p "$folder/state" "$folder/spool"
  cat >"$folder/slurm.conf" <<CONF
# Written by local-cluster.sh for a cluster of this machine alone. Addresses are given, not
# looked up: a minimal system may have no name for localhost.
ClusterName=daruzizi-local
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$(free_port)
SlurmdPort=$(free_port)
SlurmUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$folder/munge/munge.socket
StateSaveLocation=$folder/state
SlurmdSpoolDir=$folder/spool
SlurmctldPidFile=$folder/state/slurmctld.pid
SlurmdPidFile=$folder/spool/slurmd.pid
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
MailProg=/bin/true
NodeName=localhost NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=local Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
}

wait_until_ready() {
  local state=
  local deadline=$((SECONDS + ready_seconds))
  while [ $SECONDS -lt $deadline ]; do
    # An unreachable controller can keep sinfo waiting far longer than the deadline.
    state=$(timeout 5 sinfo --noheader --nodes=localhost --format=%T 2>/dev/null)
    case $state in
      idle*) return 0 ;;
      drain* | down*) give_up "the node is $state: $(scontrol show node localhost | grep -o 'Reason=.*')" ;;
    esac
    sleep 0.5
  done
  give_up "the node was not idle within $ready_seconds s (state: ${state:-unknown})"
}

start() {
  local program
  for program in munged mungekey slurmctld slurmd sinfo scontrol python3; do
    command -v "$program" >/dev/null || give_up "$program is not installed (scripts/setup.sh installs it)"
  done
  # slurmd starts every job as its owner, which only root may do.
  [ "$(id -u)" -eq 0 ] || give_up "slurmd must run as root"
  mkdir -p "$folder" || give_up "cannot create $folder"
  folder=$(cd "$folder" && pwd)
  for program in "${daemons[@]}"; do
    [ -f "$folder/$program.pid" ] && give_up "$folder already holds a cluster; stop it first"
  done
  start_munge
  write_config
  export SLURM_CONF=$folder/slurm.conf
  start_daemon slurmctld slurmctld -D -i -f "$SLURM_CONF"
  start_daemon slurmd slurmd -D -N localhost -f "$SLURM_CONF"
  wait_until_ready
  echo "ready: export SLURM_CONF=$SLURM_CONF"
}

case $action in
  start) start ;;
  stop) stop_daemons ;;
  *) usage ;;
esac
