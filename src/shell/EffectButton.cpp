/*
 * Runs a chain of short opacity fades from OnEnable until OnDisable or the loss of the image.
 * Flicker draws a random level and length, starts the fade, and sleeps for that length before
 * drawing again; tween_ keeps the current fade within reach of OnDisable.
 */
#include "shell/EffectButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace shell {

void EffectButton::OnEnable() {
  if (!image) image = gameObject().GetComponent<engine::ui::Image>();
  if (!image) {
    engine::LogWarning("EffectButton on \"" + gameObject().Path() + "\": no Image");
    return;
  }
  StartTask(Flicker());
}

// Disabling the component alone does not stop its tasks; the fade must not outlive it either.
void EffectButton::OnDisable() {
  StopAllTasks();
  tween_.Cancel();
}

engine::Task EffectButton::Flicker() {
  std::uniform_real_distribution<float> opacity(kMinOpacity, kMaxOpacity);
  std::uniform_real_distribution<float> duration(kMinDuration, kMaxDuration);
  const engine::Weak<engine::ui::Image> target(image);
  for (;;) {
    engine::ui::Image* img = target.get();
    if (!img) co_return;
    const float to = opacity(random_);
    const float seconds = duration(random_);
    // Starting from the current opacity avoids a jump between fades. Fade and wait both use real
    // time, or a pause would pull them apart.
    tween_ = engine().tweens().Value(
        img->color.a, to, seconds,
        [target](float a) {
          if (auto* i = target.get()) i->color.a = a;
        },
        {.realtime = true}, &gameObject());
    co_await engine::WaitForSecondsRealtime{seconds};
  }
}

}  // namespace shell
