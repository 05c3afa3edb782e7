#include "ads/PauseController.h"

#include "ads/Ad.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"

namespace ads {

namespace {

struct PauseState {
  engine::Engine* engine = nullptr;
  engine::Event<>::Connection impression = 0, closed = 0;
  bool paused = false;           // this controller made the pause now in force
  bool audioWasPaused = false;   // the global audio pause before it
};

PauseState& State() {
  static PauseState state;
  return state;
}

engine::AudioSystem* Audio() {
  PauseState& s = State();
  return s.engine ? s.engine->GetSystem<engine::AudioSystem>() : nullptr;
}

}  // namespace

void PauseController::Init(engine::Engine& engine) {
  PauseState& s = State();
  s.engine = &engine;
  if (s.impression) return;
  s.impression = Ad::Interstitial::Impression.Connect([] { PauseApp(); });
  s.closed = Ad::Interstitial::Closed.Connect([] { ResumeApp(); });
}

void PauseController::Deinit() {
  PauseState& s = State();
  if (!s.impression) return;
  Ad::Interstitial::Impression.Disconnect(s.impression);
  Ad::Interstitial::Closed.Disconnect(s.closed);
  s.impression = s.closed = 0;
}

bool PauseController::initialized() { return State().impression != 0; }

void PauseController::PauseApp() {
  PauseState& s = State();
  needToPause = true;
  if (!s.engine) return;
  if (!s.paused) {
    // The first impression records the scale exactly, 0 included: a game already paused by the
    // player stays paused after the close.
    previousTimeScale = s.engine->time().timeScale;
    engine::AudioSystem* audio = Audio();
    s.audioWasPaused = audio && audio->paused();
    s.paused = true;
  }
  s.engine->time().timeScale = 0.f;
  if (engine::AudioSystem* audio = Audio()) audio->SetPaused(true);
}

void PauseController::ResumeApp() {
  PauseState& s = State();
  // A close without our pause (no impression seen) must not undo a pause the game made.
  if (!s.paused || !s.engine) return;
  needToPause = false;
  s.paused = false;
  s.engine->time().timeScale = previousTimeScale;
  if (engine::AudioSystem* audio = Audio()) audio->SetPaused(s.audioWasPaused);
}

engine::Task PauseController::SetPauseIfNecessery() {
  while (needToPause) {
    PauseState& s = State();
    if (s.engine && s.engine->time().timeScale > 0.f) PauseApp();
    co_await engine::NextFrame{};
  }
}

void PauseController::ResetProcessState() {
  Deinit();
  State() = PauseState{};
  needToPause = false;
  previousTimeScale = 1.f;
}

void ApplicationPauseManager::Pause() { pauseActive.Raise(); }

void ApplicationPauseManager::OnEnable() { impression_ = Ad::Interstitial::Impression.Connect([] { Pause(); }); }

void ApplicationPauseManager::OnDisable() { Ad::Interstitial::Impression.Disconnect(impression_); }

void ApplicationPauseManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Pause();
}

void ApplicationPauseManager::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

}  // namespace ads
