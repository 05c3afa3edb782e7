#!/usr/bin/env bash
# install.sh BUILD_DIR SOURCE_DIR
# Installs the build into a fresh prefix, checks the desktop files with the freedesktop validators,
# moves the prefix elsewhere and starts the game from there with the source tree hidden (a private
# mount namespace lays an empty folder over it): the program must find its assets from its own place.
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
# Outside the source tree (the build folder may lie inside it, and the source gets hidden).
work=$(mktemp -d)
trap '[[ -n ${KEEP:-} ]] || rm -rf "$work"' EXIT
id=org.isopaint.Isopaint

cmake --install "$build" --prefix "$work/first" >/dev/null
for f in bin/isopaint bin/isopaint-native.jar share/isopaint/assets/scenes/BuildList.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/256x256/apps/$id.png; do
  [[ -f $work/first/$f ]] || { echo "install.sh: $f is not installed" >&2; exit 1; }
done
desktop-file-validate "$work/first/share/applications/$id.desktop"
appstreamcli validate --no-net "$work/first/share/metainfo/$id.metainfo.xml" >/dev/null

mv "$work/first" "$work/moved"
mkdir -p "$work/empty" "$work/data"
# With --native jvm the program also starts its Java VM with the stand-in jar installed beside it.
run=("$work/moved/bin/isopaint" --headless --frames 30 --data-dir "$work/data" --log-level info --native jvm)
if unshare -m true 2>/dev/null; then
  SDL_AUDIODRIVER=dummy unshare -m sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$work/empty" "$src" "${run[@]}" \
    >"$work/out.txt" 2>&1
else
  echo "install.sh: no mount namespace here; the source tree stays visible" >&2
  SDL_AUDIODRIVER=dummy "${run[@]}" >"$work/out.txt" 2>&1
fi
grep -q "assets $work/moved/share/isopaint/assets" "$work/out.txt" || {
  echo "install.sh: the moved program did not run from its own assets:" >&2
  cat "$work/out.txt" >&2
  exit 1
}
grep -q "native: Android bridges over a Java VM with $work/moved/bin/isopaint-native.jar" "$work/out.txt" || {
  echo "install.sh: the moved program did not start its Java VM with the jar beside it:" >&2
  cat "$work/out.txt" >&2
  exit 1
}
grep -qE "^\[(error|exception|assert)\]" "$work/out.txt" && { echo "install.sh: the run reported errors:" >&2; cat "$work/out.txt" >&2; exit 1; }
echo "install.sh: installed, validated, and started from $work/moved"
