// A headless engine with input, pointer dispatch, the renderer, fonts and the UI, and one root
// Canvas; helpers build rectangles and drive taps and drags through Input::Inject.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

inline constexpr Color kBackdrop = Color::FromBytes(10, 20, 30);

// A rectangle equal to the expected one within a hundredth of a pixel.
inline void ExpectBox(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

struct RectPlacement {
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, position{}, size{100, 100};
};

class UiScene : public ::testing::Test {
 protected:
  explicit UiScene(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  void SetUp() override {
    input = engine.AddSystem(std::make_unique<Input>(CreateSdlInputBackend(), &engine));
    dispatcher = engine.AddSystem(std::make_unique<PointerDispatcher>(engine));
    std::string error;
    auto target = CreateHeadlessBackend(width_, height_, &error);
    ASSERT_TRUE(target) << error;
    RendererSettings settings;
    settings.clearColor = kBackdrop;
    renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(target), settings));
    auto fontService = CreateFontService(&error);
    ASSERT_TRUE(fontService) << error;
    fonts = engine.AddSystem(WrapFonts(std::move(fontService)));
    InstallUi(engine);
    root = engine.CreateObject("Canvas");
    root->AddRect();
    canvas = root->AddComponent<Canvas>();
    engine.Step();  // drains events another test may have left in the platform queue
  }

  // A test may put its own service in front of the real one.
  virtual std::unique_ptr<FontService> WrapFonts(std::unique_ptr<FontService> real) { return real; }

  GameObject* AddRect(const std::string& name, GameObject* parent, const RectPlacement& placement = {}) {
    auto* o = engine.CreateObject(name, parent ? parent : root);
    auto& rt = o->AddRect();
    rt.anchorMin = placement.anchorMin;
    rt.anchorMax = placement.anchorMax;
    rt.pivot = placement.pivot;
    rt.anchoredPosition = placement.position;
    rt.sizeDelta = placement.size;
    return o;
  }
  ui::Image* AddImage(const std::string& name, GameObject* parent, const RectPlacement& placement, Color color) {
    auto* img = AddRect(name, parent, placement)->AddComponent<ui::Image>();
    img->color = color;
    return img;
  }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  Vec2 Screen(Vec2 canvasPoint) const { return renderer->screen().ToScreen(canvasPoint); }
  void Inject(InjectedEvent::Kind kind, Vec2 canvasPoint) {
    input->Inject({kind, finger_, Screen(canvasPoint), KeyCode::None, {}});
  }
  // Down on one frame, up on the next.
  void Tap(Vec2 canvasPoint) {
    ++finger_;
    Inject(InjectedEvent::Kind::FingerDown, canvasPoint);
    engine.Step();
    Inject(InjectedEvent::Kind::FingerUp, canvasPoint);
    engine.Step();
  }
  // Down, `steps` moves (one a frame), up.
  void Drag(Vec2 from, Vec2 to, int steps = 10) {
    ++finger_;
    Inject(InjectedEvent::Kind::FingerDown, from);
    engine.Step();
    for (int k = 1; k <= steps; ++k) {
      Inject(InjectedEvent::Kind::FingerMove, Lerp(from, to, float(k) / float(steps)));
      engine.Step();
    }
    Inject(InjectedEvent::Kind::FingerUp, to);
    engine.Step();
  }
  // The box an object's rectangle covers on the canvas (y down), after a layout pass.
  Rect CanvasBox(GameObject& o) {
    const Affine2 m = LocalToCanvas(o);
    const Rect r = o.rect()->rect;
    const Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  Engine engine;
  Input* input = nullptr;
  PointerDispatcher* dispatcher = nullptr;
  Renderer* renderer = nullptr;
  FontService* fonts = nullptr;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;

 private:
  int width_, height_;
  int64_t finger_ = 5000;
};

}  // namespace uitest
