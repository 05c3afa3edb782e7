// A coloured or textured rectangle, optionally filled only in part (progress bars, timers).
//
//   sprite        resource name of a PNG ("Image/star"); empty draws a plain rectangle of `color`
//   SetTexture(t) draws `t` instead of the sprite (pictures made in code); clears `sprite`
//   texture()     the texture drawn, loading the sprite on first use; nullptr for none or a failure
//                 (logged once per name)
//   fillMethod    Horizontal (origin 0 left, 1 right), Vertical (0 bottom, 1 top),
//                 Radial360 (origin 0 top, 1 right, 2 bottom, 3 left; `fillClockwise`)
//   fillAmount    0..1, the part shown; 1 (the default) is the whole rectangle; SetFillAmount(f)
//   preserveAspect  fits the sprite inside the rectangle with its own aspect ratio
// Opacity is color.a (times the CanvasGroup alphas).
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  std::string sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void SetFillAmount(float amount) { fillAmount = amount; }
  void SetTexture(TextureRef texture);
  const TextureRef& texture();

  void Draw(DrawContext& context, float alpha) override;

 private:
  TextureRef texture_;
  std::string loadedSprite_;  // the name texture_ came from
  bool fromCode_ = false;
};

}  // namespace engine::ui
