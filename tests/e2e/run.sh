#!/usr/bin/env bash
# run.sh ISOPAINT SCRIPT WORKDIR [EXTRA ARGS...]
# Plays SCRIPT headless from a fresh data folder in WORKDIR; relative paths in the script (screenshots,
# dump files) land in WORKDIR. Exits with the game's status. A restart: when NAME.again.script sits beside
# NAME.script, it plays next as a second launch on the same data folder (after the first one passed).
# With E2E_WINDOW=WxH the game plays in a real window of that size on a private X server instead
# (E2E_SCREEN=WxH sets the X screen's size).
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

play() {
  if [[ -z ${E2E_WINDOW:-} ]]; then
    "$bin" --headless --data-dir "$PWD/data" --script "$1" "${@:2}"
    return
  fi
  local w=${E2E_WINDOW%x*} h=${E2E_WINDOW#*x}
  # The X screen is a little larger than the window so that nothing shrinks it, unless E2E_SCREEN=WxH
  # gives its size (a landscape screen for a portrait window, say).
  local screen=${E2E_SCREEN:-$((w + 100))x$((h + 100))}
  env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 ${screen}x24" \
    "$bin" --size "$E2E_WINDOW" --fixed-dt 0.016666667 --data-dir "$PWD/data" --script "$1" "${@:2}"
}

play "$script" "$@"
again=${script%.script}.again.script
if [[ -f $again ]]; then
  play "$again" "$@"
fi
