#!/usr/bin/env bash
# run.sh ISOPAINT SCRIPT WORKDIR [EXTRA ARGS...]
# Plays SCRIPT headless from a fresh data folder in WORKDIR; relative paths in the script (screenshots,
# dump files) land in WORKDIR. Exits with the game's status. A restart: when NAME.again.script sits beside
# NAME.script, it plays next as a second launch on the same data folder (after the first one passed).
set -euo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: run.sh ISOPAINT SCRIPT WORKDIR [EXTRA ARGS...]" >&2
  exit 2
fi
bin=$(realpath "$1")
script=$(realpath "$2")
work=$3
shift 3
rm -rf "$work"
mkdir -p "$work/data"
cd "$work"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
again=${script%.script}.again.script
if [[ ! -f $again ]]; then
  exec "$bin" --headless --data-dir "$PWD/data" --script "$script" "$@"
fi
"$bin" --headless --data-dir "$PWD/data" --script "$script" "$@"
exec "$bin" --headless --data-dir "$PWD/data" --script "$again" "$@"
