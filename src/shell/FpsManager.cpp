#include "shell/FpsManager.h"

#include <cmath>
#include <string>

#include "engine/Device.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace shell {

void FpsManager::Start() { engine::SetTargetFrameRate(engine(), targetFrameRate); }

void FpsManager::Update() {
  if (!isShow) return;
  const float duration = engine().time().unscaledDeltaTime;
  if (duration > 0) {
    const float value = 1.f / duration;
    if (std::isfinite(value)) fps = value;
  }
  // Far above any real rate, and inside int's range, so the conversion is defined.
  const float shown = std::min(fps, 1e6f);
  if (fpsText) fpsText->SetText(std::to_string(static_cast<int>(shown)));
}

}  // namespace shell
