#!/usr/bin/env bash
# Runs the fuzz targets (fuzz/NAME.cpp) built by the `fuzz` preset.
#
#   fuzz/run.sh [--smoke SECONDS | --runs N] [--jobs J] [NAME...]
#
# --smoke S  each target for S seconds (CI: a crash found by a long run stays fixed)
# --runs N   each target for N inputs (the long run: --runs 10000000)
# --jobs J   J targets at once (default 1)
# Without names, every target. Each starts from its seed corpus fuzz/corpus/NAME plus what earlier
# runs kept in build/fuzz/corpus/NAME (new inputs go there, never into the tree); a crash leaves
# its input in build/fuzz/artifacts/NAME/ and makes the script exit 1. Builds the preset first.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-max_total_time=10)
jobs=1
names=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --smoke) mode=(-max_total_time="$2"); shift 2 ;;
    --runs) mode=(-runs="$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,11p' "$0"; exit 0 ;;
    *) names+=("$1"); shift ;;
  esac
done

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$PWD/fuzz/ubsan.supp"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
build=build/fuzz
if [[ ${#names[@]} -eq 0 ]]; then
  for source in fuzz/*.cpp; do names+=("$(basename "$source" .cpp)"); done
fi

one() {
  local name=$1
  local work=$build/corpus/$name artifacts=$build/artifacts/$name/ log=$build/logs/$name.log
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"
  # -rss_limit_mb keeps a run from taking the machine; leaks found are failures too.
  if "$build/fuzz/$name" "${mode[@]}" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1), no crash"
  else
    echo "$name: FAILED (log $log, input in $artifacts)"
    grep -m 5 -E 'ERROR|property broken|SUMMARY' "$log" || tail -5 "$log"
    return 1
  fi
}

failed=0
running=0
for name in "${names[@]}"; do
  [[ -x $build/fuzz/$name ]] || { echo "$name: no such target (fuzz/$name.cpp)"; failed=1; continue; }
  one "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while [[ $running -gt 0 ]]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
