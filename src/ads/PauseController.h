// While an interstitial covers the screen the game stands still and is silent.
//
//   PauseController (static)   Init(engine) connects PauseApp to Interstitial.Impression and
//                              ResumeApp to Interstitial.Closed (again: nothing more); Deinit()
//                              disconnects both. PauseApp: time scale 0 and the engine's global
//                              audio pause; ResumeApp undoes only a pause it made, restoring the
//                              time scale recorded at the first impression (0 included) and the
//                              audio pause as it was. SetPauseIfNecessery(): a per-frame loop that
//                              pauses a newly loaded scene again until the close arrives.
//   ApplicationPauseManager    raises `pauseActive` on an interstitial's impression (while
//                              enabled), on focus loss and on an application pause
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class Engine;
}

namespace ads {

struct PauseController {
  static inline bool needToPause = false;
  static inline float previousTimeScale = 1.f;

  static void Init(engine::Engine& engine);
  static void Deinit();
  static bool initialized();
  static void PauseApp();
  static void ResumeApp();
  static engine::Task SetPauseIfNecessery();
  static void ResetProcessState();
};

class ApplicationPauseManager : public engine::Component {
 public:
  static inline engine::Event<> pauseActive;

  static void Pause();

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Event<>::Connection impression_ = 0;
};

}  // namespace ads
