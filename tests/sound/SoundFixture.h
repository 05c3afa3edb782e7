// An engine for sound tests: fixed 1/60 s frames, prefs in memory, the audio system on SDL's dummy
// driver, the sound types registered; sound-player templates and a pool built in code the way a
// scene file builds them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/ui/RegisterUi.h"
#include "sound/AutoDestroy.h"
#include "sound/FollowToTarget.h"
#include "sound/SoundPlayer.h"
#include "sound/SoundPool.h"
#include "sound/SoundTypes.h"

namespace soundtest {

// A mono 16-bit PCM WAV of a quiet 440 Hz sine.
inline std::vector<std::uint8_t> SineWav(double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
  std::vector<std::uint8_t> out;
  auto text = [&out](const char* s) { for (; *s; ++s) out.push_back(static_cast<std::uint8_t>(*s)); };
  auto u32 = [&out](std::uint32_t v) { for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k))); };
  auto u16 = [&out](std::uint16_t v) { for (int k = 0; k < 2; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k))); };
  text("RIFF");
  u32(36 + frames * 2);
  text("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  text("data");
  u32(frames * 2);
  for (std::uint32_t f = 0; f < frames; ++f)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(4000 * std::sin(2 * M_PI * 440 * f / rate))));
  return out;
}

class SoundFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  SoundFixture() : engine(std::make_unique<engine::FixedStepClock>(kStep)) {
    sound::RegisterSoundTypes();
    engine::ui::RegisterUiTypes();
    engine.SetPrefs(std::make_unique<engine::MemoryPrefs>());
    engine::AttachAudio(engine, /*headless=*/true);
  }

  std::shared_ptr<engine::AudioClip> Clip(double seconds, const std::string& name = "Sounds/sine") {
    std::string error;
    auto clip = engine::AudioClip::FromBytes(SineWav(seconds), name, &error);
    EXPECT_NE(clip, nullptr) << error;
    return clip;
  }

  // A sound-player template (audio source, player, follower, auto-destroy) under an inactive root.
  engine::GameObject* PlayerTemplate(const std::string& name) {
    if (!templates_) {
      templates_ = engine.CreateObject("__templates");
      templates_->SetActive(false);
    }
    engine::GameObject* t = engine.CreateObject(name, templates_);
    auto* source = t->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    auto* player = t->AddComponent<sound::SoundPlayer>();
    player->followToTarget = t->AddComponent<sound::FollowToTarget>();
    player->autoDestroy = t->AddComponent<sound::AutoDestroy>();
    return t;
  }

  sound::SoundPool* Pool(std::vector<std::pair<engine::GameObject*, int>> templates, const std::string& name = "SoundPool") {
    engine.BeginBatch();
    auto* pool = engine.CreateObject(name)->AddComponent<sound::SoundPool>();
    for (auto& [t, count] : templates) pool->listTemplates.push_back({t, count});
    engine.EndBatch();
    return pool;
  }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  // Steps until `seconds` of real (fixed-step) time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

  std::size_t InUse(const sound::SoundPool& pool) const {
    std::size_t n = 0;
    for (bool used : pool.stateList()) n += used ? 1 : 0;
    return n;
  }

  engine::Engine engine;

 private:
  engine::GameObject* templates_ = nullptr;
};

}  // namespace soundtest
