#!/usr/bin/env bash
# The game against its bare SDL yardstick, figure by figure, the two run in turn (game, bare, game,
# bare ...) so that a drift of the machine's speed hits both; prints min / median / max of each side
# and of the ratio taken pair by pair.
#
#   bash bench/ratios.sh [BUILD_DIR] [RUNS] [PARTS]   (default build/release, 5 runs, all parts)
#
# PARTS picks some of: frames (headless scene frames), start (start, exit and memory headless),
# window (the window figures), e.g. "frames start".
#
# The bare side replays a frame the game recorded in this run (SceneBench --trace): the same SDL
# calls, checked to give the same pixels. Window figures need Xvfb (a private server is started).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
runs=${2:-5}
parts=${3:-frames start window}
part() { [[ " $parts " == *" $1 "* ]]; }
game=$build/isopaint
scene_bench=$build/bench/SceneBench
replay=$build/bench/FrameReplay
timer=$build/bench/StartTimer
for f in "$game" "$scene_bench" "$replay" "$timer"; do
  [[ -x $f ]] || { echo "ratios.sh: $f is missing (build the release preset)" >&2; exit 2; }
done
export SDL_AUDIODRIVER=dummy
work=$(mktemp -d /tmp/isopaint-ratios.XXXXXX)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# field NAME LINE: the number after NAME (" NAME value" or "NAME=value").
field() { sed -nE "s/.*(^|[ =])$1[ =]([-0-9.e+k]+).*/\2/p" <<<"$2" | head -1 | sed 's/k$/e3/'; }

# report TITLE GOAL FILE: FILE holds "game bare" pairs, one a line.
report() {
  awk -v title="$1" -v goal="$2" '
    function stats(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
      return sprintf("%10.3g %10.3g %10.3g", a[1], (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2), a[n])
    }
    { n++; g[n] = $1; b[n] = $2; r[n] = ($2 != 0 ? $1 / $2 : 0) }
    END {
      printf "%s  (goal: %s, %d pairs)\n", title, goal, n
      printf "  %-8s %10s %10s %10s\n", "", "min", "median", "max"
      printf "  %-8s %s\n", "game", stats(g, n)
      printf "  %-8s %s\n", "bare", stats(b, n)
      printf "  %-8s %s\n", "ratio", stats(r, n)
    }' "$3"
}

# A returning player's data folders: one that starts on the menu, one that plays into level 7.
cat >"$work/returning.script" <<'EOF'
pref tutorialComplete 1
pref level_ready_1 1
pref level_ready_2 1
pref level_ready_3 1
pref level_ready_4 1
pref level_ready_5 1
pref level_ready_6 1
frames 2
quit
EOF
level_script() {  # level_script EXTRA: into level 7, a few cells painted, then EXTRA
  cat <<EOF
frames 40
click Canvas/Pages/Content/Page0/Item7
frames 45
tapcell 3 4
tapcell 3 5
tapcell 6 5
click Canvas/Shades/LeftButton
tapcell 4 4
frames 60
$1
quit
EOF
}
level_script "" >"$work/level.script"
mkdir -p "$work/data"
"$game" --headless --data-dir "$work/data" --script "$work/returning.script" >/dev/null 2>&1

echo "isopaint against a bare SDL replay of its own frame; $runs pairs per figure; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# Headless frames --------------------------------------------------------------------------------
mkdir -p "$work/trace"
if part frames || part start; then
"$scene_bench" --trace "$work/trace" --benchmark_min_time=0.05 >/dev/null 2>&1
for scene in menu level; do
  line=$("$replay" "$work/trace/$scene.trace" --frames 2 --check 2>/dev/null)
  echo "$scene: the bare replay differs from the game's frame in $(field differing_pixels "$line") pixels"
done
echo
fi
if part frames; then
bench_filter() { [[ $1 == menu ]] && echo MenuFrame || echo LevelFrame; }
for scene in menu level; do
  : >"$work/fps.$scene" >"$work/p99.$scene" >"$work/alloc.$scene"
  for ((k = 0; k < runs; k++)); do
    g=$("$scene_bench" --benchmark_filter="$(bench_filter $scene)" --benchmark_min_time=1 2>/dev/null | grep -E '^(Menu|Level)Frame')
    b=$("$replay" "$work/trace/$scene.trace" --seconds 1 2>/dev/null | tail -1)
    echo "$(field fps "$g") $(field fps "$b")" >>"$work/fps.$scene"
    echo "$(field p99_ms "$g") $(field p99_ms "$b")" >>"$work/p99.$scene"
    echo "$(field allocations_per_frame "$g") $(field allocations_per_frame "$b")" >>"$work/alloc.$scene"
  done
  report "$scene scene headless 1080x1920, fps" "ratio >= 1.5" "$work/fps.$scene"
  report "$scene scene headless, p99 frame ms" "game < 8" "$work/p99.$scene"
  report "$scene scene headless, heap allocations per steady frame" "game < 20" "$work/alloc.$scene"
  echo
done
fi

if part start; then

# Start, exit and memory, headless ---------------------------------------------------------------
: >"$work/start" >"$work/process" >"$work/rss"
for ((k = 0; k < runs; k++)); do
  g=$("$timer" 'first frame of scene "Menu"' -- "$game" --headless --data-dir "$work/data" --log-level info --frames 30)
  b=$("$timer" 'first frame presented' -- "$replay" "$work/trace/menu.trace" --frames 1)
  echo "$(field first_frame_ms "$g") $(field first_frame_ms "$b")" >>"$work/start"
  g=$("$timer" 'never' -- "$game" --headless --data-dir "$work/data" --frames 2)
  echo "$(field total_ms "$g") $(field total_ms "$b")" >>"$work/process"
  cp -r "$work/data" "$work/data.level"
  g=$("$timer" 'never' -- "$game" --headless --data-dir "$work/data.level" --script "$work/level.script")
  rm -rf "$work/data.level"
  b=$("$timer" 'never' -- "$replay" "$work/trace/level.trace" --frames 150)
  echo "$(field peak_rss_mib "$g") $(field peak_rss_mib "$b")" >>"$work/rss"
done
report "start to the first menu frame headless, ms" "ratio <= 4" "$work/start"
report "whole process, 2 frames headless (bare: 1 frame), ms" "ratio <= 4" "$work/process"
report "peak resident memory, headless level, MiB" "game <= 35" "$work/rss"
echo
fi

part window || exit 0

# In a window ------------------------------------------------------------------------------------
if ! command -v Xvfb >/dev/null; then
  echo "window figures skipped: no Xvfb"
  exit 0
fi
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 740x1160x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
export DISPLAY=$display
unset SDL_VIDEODRIVER
mkdir -p "$work/wtrace"
"$scene_bench" --window --trace "$work/wtrace" --benchmark_min_time=0.05 >/dev/null 2>&1 || true
if [[ ! -f $work/wtrace/menu.trace ]]; then
  echo "window figures skipped: no window could be opened on $display"
  exit 0
fi
for scene in menu level; do
  line=$("$replay" "$work/wtrace/$scene.trace" --window --frames 2 --check 2>/dev/null)
  echo "$scene in a window: the bare replay differs from the game's frame in $(field differing_pixels "$line") pixels"
done
: >"$work/wstart" >"$work/wrss" >"$work/idle"
level_script "wait 2" >"$work/idle2.script"
level_script "wait 12" >"$work/idle12.script"
for ((k = 0; k < runs; k++)); do
  g=$("$timer" 'first frame of scene "Menu"' -- "$game" --size 540x960 --data-dir "$work/data" --log-level info --frames 30)
  b=$("$timer" 'first frame presented' -- "$replay" "$work/wtrace/menu.trace" --window --frames 1)
  echo "$(field first_frame_ms "$g") $(field first_frame_ms "$b")" >>"$work/wstart"
  cp -r "$work/data" "$work/data.level"
  g=$("$timer" 'never' -- "$game" --size 540x960 --data-dir "$work/data.level" --script "$work/level.script")
  rm -rf "$work/data.level"
  b=$("$timer" 'never' -- "$replay" "$work/wtrace/level.trace" --window --frames 150)
  echo "$(field peak_rss_mib "$g") $(field peak_rss_mib "$b")" >>"$work/wrss"
  # Idle: the CPU of ten more seconds on the level screen with nothing to do, in percent of one core.
  cpu() { awk -v u="$(field user_s "$1")" -v s="$(field sys_s "$1")" 'BEGIN { print u + s }'; }
  cp -r "$work/data" "$work/data.idle"
  short=$("$timer" 'never' -- "$game" --size 540x960 --data-dir "$work/data.idle" --script "$work/idle2.script")
  rm -rf "$work/data.idle" && cp -r "$work/data" "$work/data.idle"
  long=$("$timer" 'never' -- "$game" --size 540x960 --data-dir "$work/data.idle" --script "$work/idle12.script")
  rm -rf "$work/data.idle"
  echo "$(awk -v a="$(cpu "$short")" -v b="$(cpu "$long")" 'BEGIN { print (b - a) * 10 }') 100" >>"$work/idle"
done
report "start to the first menu frame in a window, ms" "ratio <= 1.5" "$work/wstart"
report "peak resident memory, windowed level, MiB" "ratio <= 1.2" "$work/wrss"
report "idle level screen in a window, % of one core (bare: one core)" "game < 5" "$work/idle"
