#!/usr/bin/env bash
# The layer rule: only engine/platform/ may include SDL, ImGui, curl or JNI headers; everything else
# reaches the platform through the engine's own interfaces. Prints each offending line; exit 1 on any.
set -euo pipefail
src="${1:?usage: layers.sh SRC_DIR}"
offenders=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|imgui|curl/|jni\.h|jni_md\.h)' \
              --include='*.h' --include='*.cpp' "$src" | grep -v "^$src/engine/platform/" || true)
if [ -n "$offenders" ]; then
  echo "platform headers outside engine/platform/:"
  echo "$offenders"
  exit 1
fi
echo "layers: ok"
