/*
 * Keeps the fullscreen choice in the prefs and asks the window to follow it. An engine system
 * reads the stored choice on its first frame, then polls the keyboard, and on a toggle writes the
 * pref before it requests the mode. The direction of a toggle comes from the pref and not from the
 * window, so the two can differ on a target that refuses the mode. The dump provider reads each
 * side separately, which makes such a difference visible.
 */
#include "app/DisplayMode.h"

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/render/Render.h"

namespace app {

namespace {

class DisplayMode final : public engine::EngineSystem {
 public:
  void BeginFrame(engine::Engine& engine) override {
    auto& prefs = engine.prefs();
    // The flag is set before the request, so a refused mode is logged once and not asked for again
    // on each frame.
    if (!applied_) {
      applied_ = true;
      if (prefs.GetInt(kFullscreenPref) == 1) Apply(engine, true);
    }
    const auto* input = engine.GetSystem<engine::Input>();
    if (!input) return;
    using engine::KeyCode;
    const bool alt = input->GetKey(KeyCode::LeftAlt) || input->GetKey(KeyCode::RightAlt);
    // F1 + 10 is F11, which holds only while the function keys have consecutive codes. Alt counts
    // as held, Return as newly pressed.
    const bool toggle = input->GetKeyDown(static_cast<KeyCode>(int(KeyCode::F1) + 10)) ||
                        (alt && input->GetKeyDown(KeyCode::Return));
    if (!toggle) return;
    // A stored value other than 1 counts as off, so the first toggle from it stores 1.
    const bool on = prefs.GetInt(kFullscreenPref) != 1;
    prefs.SetInt(kFullscreenPref, on ? 1 : 0);
    Apply(engine, on);
  }

 private:
  static void Apply(engine::Engine& engine, bool on) {
    const bool done = engine::SetFullscreen(engine, on);
    engine::LogInfo(std::string("display: fullscreen ") + (on ? "on" : "off") +
                    (done ? "" : " (kept for a window; this target has no such mode)"));
  }
  bool applied_ = false;
};

}  // namespace

void AttachDisplayMode(engine::Engine& engine) { engine.AddSystem(std::make_unique<DisplayMode>()); }

void RegisterDisplayDump() {
  DumpProviders::Global().Add("display", [](engine::Engine& engine, rapidjson::Value& out,
                                            rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const engine::Vec2 size = engine::ScreenSize(engine);
    out.AddMember("fullscreen", engine::IsFullscreen(engine), allocator);
    out.AddMember("wanted", engine.prefs().GetInt(kFullscreenPref) == 1, allocator);
    out.AddMember("width", int(size.x), allocator);
    out.AddMember("height", int(size.y), allocator);
    out.AddMember("landscape", size.x > size.y, allocator);
    const engine::Vec2 canvas = engine::CanvasSize(engine);
    rapidjson::Value pair(rapidjson::kArrayType);
    pair.PushBack(int(canvas.x), allocator).PushBack(int(canvas.y), allocator);
    out.AddMember("canvas", pair, allocator);
  });
}

}  // namespace app
