// A headless engine on a fixed 1/60 s clock with the shell, UI and animator types registered, and
// an input whose platform queue is a plain list, so tests press keys without a display.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/RegisterUi.h"
#include "shell/ShellTypes.h"

namespace shelltest {

class QueueBackend final : public engine::InputBackend {
 public:
  void Pump(engine::Input& input) override {
    for (const auto& e : queue_)
      if (e.kind == engine::InjectedEvent::Kind::KeyDown || e.kind == engine::InjectedEvent::Kind::KeyUp)
        input.OnKey(e.key, e.kind == engine::InjectedEvent::Kind::KeyDown, false);
    queue_.clear();
  }
  void Inject(const engine::InjectedEvent& event, engine::Vec2) override { queue_.push_back(event); }
  engine::Vec3 Acceleration() override { return {}; }
  std::string PreferredLanguage() override { return "en"; }

 private:
  std::vector<engine::InjectedEvent> queue_;
};

class ShellScene : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  ShellScene() {
    engine::ui::RegisterUiTypes();
    engine::RegisterAnimator();
    shell::RegisterShellTypes();
    input = engine.AddSystem(std::make_unique<engine::Input>(std::make_unique<QueueBackend>(), &engine));
  }

  void Load(std::string_view json) { ASSERT_TRUE(engine::LoadSceneText(engine, "shell.json", json)); }

  template <class T>
  T* Get(std::string_view path) const {
    engine::GameObject* o = engine.FindPath(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }

  // Pressed and released within the next frame, as a quick tap of the device's back key.
  void PressBack() {
    input->Inject({engine::InjectedEvent::Kind::KeyDown, 0, {}, engine::KeyCode::Escape, {}});
    input->Inject({engine::InjectedEvent::Kind::KeyUp, 0, {}, engine::KeyCode::Escape, {}});
  }

  engine::Engine engine{std::make_unique<engine::FixedStepClock>(kStep)};
  engine::Input* input = nullptr;
};

}  // namespace shelltest
