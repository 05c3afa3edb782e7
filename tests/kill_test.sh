#!/usr/bin/env bash
# kill_test.sh ISOPAINT KILLS [WORKDIR] [SEED]
#
# Plays levels to wins on one data folder and kills the game with SIGKILL at a random moment of
# each run. After every kill the store must pass SQLite's integrity check and hold every win the
# game acknowledged before it died (a win is acknowledged when the script's dump after it, which
# follows the stored "level_ready_N", reached stdout). Prints "N passed, M failed" and exits 1 on
# any failure. CI runs a handful of kills; the reliability figure is KILLS=1000. SEED repeats a run.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  sed -n '2,9p' "$0" >&2
  exit 2
fi
bin=$(realpath "$1")
kills=$2
work=${3:-$(mktemp -d)}
seed=${4:-$RANDOM}
RANDOM=$seed
levels=8
mkdir -p "$work"
data=$work/data
rm -rf "$data"
mkdir -p "$data"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}

# One launch: from the menu, level 1 and then the next-level button, each level solved and won.
script=$work/wins.script
{
  echo "pref tutorialComplete 1"
  echo "pref firstStart 1"
  echo "scene Menu"
  echo "frames 5"
  echo "click Canvas/Pages/Content/Page0/Item1"
  for ((n = 1; n <= levels; n++)); do
    echo "frames 45"
    echo "solve"
    echo "frames 2"
    echo "expect prefs.level_ready_$n 1"
    echo "dump"
    echo "frames 60"  # the solved figure's sweep, then the win panel
    echo "click Canvas/WinPanel/Box/NextButton"
  done
  echo "quit"
} >"$script"

# How long a whole launch takes here, so kills spread over all of it.
start=$(date +%s%N)
"$bin" --headless --log-level off --data-dir "$data" --script "$script" >"$work/full.out" 2>"$work/full.err" ||
  { echo "kill_test: the uninterrupted play failed:"; cat "$work/full.err"; exit 1; }
span_ms=$(( ($(date +%s%N) - start) / 1000000 ))
rm -rf "$data"
mkdir -p "$data"
echo "kill_test: seed $seed, a launch takes ${span_ms} ms, $kills kills"

declare -A acknowledged=()
passed=0
failed=0
for ((k = 1; k <= kills; k++)); do
  out=$work/run.out
  "$bin" --headless --log-level off --data-dir "$data" --script "$script" >"$out" 2>/dev/null &
  pid=$!
  delay_ms=$(( (RANDOM * 32768 + RANDOM) % (span_ms + 1) ))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for key in $(grep -o '"level_ready_[0-9]*":1' "$out" | grep -o 'level_ready_[0-9]*' || true); do
    acknowledged[$key]=1
  done

  problem=""
  check=$(sqlite3 "$data/prefs.sqlite" "PRAGMA integrity_check;" 2>&1 || true)
  [[ $check == ok ]] || problem="integrity check: $check"
  if [[ -z $problem ]]; then
    stored=$(sqlite3 "$data/prefs.sqlite" "SELECT key FROM prefs WHERE key LIKE 'level_ready_%' AND value = 1;" 2>&1 || true)
    for key in "${!acknowledged[@]}"; do
      grep -qx "$key" <<<"$stored" || problem="$problem acknowledged $key is not stored;"
    done
  fi
  if [[ -z $problem ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "kill $k (after ${delay_ms} ms): $problem"
    cp "$data/prefs.sqlite" "$work/failed-$k.sqlite" 2>/dev/null || true
  fi
  (( k % 50 == 0 )) && echo "kill_test: $k kills, $passed passed, $failed failed"
done
echo "kill_test: ${#acknowledged[@]} distinct wins acknowledged"
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
