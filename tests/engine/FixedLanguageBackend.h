// A platform input without events whose system language is fixed ("de"), for tests of what the
// game does with the device language.
#pragma once

#include <string>
#include <utility>

#include "engine/input/Input.h"

namespace enginetest {

class FixedLanguageBackend final : public engine::InputBackend {
 public:
  explicit FixedLanguageBackend(std::string language) : language_(std::move(language)) {}
  void Pump(engine::Input&) override {}
  void Inject(const engine::InjectedEvent&, engine::Vec2) override {}
  engine::Vec3 Acceleration() override { return {}; }
  std::string PreferredLanguage() override { return language_; }

 private:
  std::string language_;
};

}  // namespace enginetest
