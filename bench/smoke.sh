#!/usr/bin/env bash
# CI's run of the benchmarks: no timing, only that they run and that the bare replay of the game's
# recorded frames draws the same pixels as the game did.
#   bash bench/smoke.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d /tmp/isopaint-bench-smoke.XXXXXX)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
"$build/bench/SceneBench" --trace "$work" --benchmark_min_time=0.01 >/dev/null 2>&1
for scene in menu level; do
  line=$("$build/bench/FrameReplay" "$work/$scene.trace" --frames 2 --check 2>/dev/null | head -1)
  if [[ $line != "differing_pixels 0" ]]; then
    echo "bench smoke: the replay of the $scene frame: $line" >&2
    exit 1
  fi
done
"$build/bench/NativeBridgeBench" --benchmark_min_time=0.01 >/dev/null 2>&1
"$build/bench/AnalyticsBench" --benchmark_min_time=0.01 >/dev/null 2>&1
"$build/bench/ScreenshotBench" --benchmark_min_time=0.01 >/dev/null 2>&1
"$build/bench/StartTimer" 'first frame presented' -- "$build/bench/FrameReplay" "$work/menu.trace" --frames 1 | grep -q '^first_frame_ms [0-9]'
echo "bench smoke: SceneBench, FrameReplay, NativeBridgeBench, AnalyticsBench, ScreenshotBench and StartTimer ran; the replays match the game's frames"
