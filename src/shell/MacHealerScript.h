// MacHealerScript: a desktop window helper that survives scene changes, with truth values kept in
// the prefs store (10 for true, -10 for false; anything else, or nothing, reads as false).
//
//   SetBool(key, value) / GetBool(key)
//   ShowSettings()      five log lines: the resolution and fullscreen checks and resX, resY
//   OnGUI               an invisible 1 x 1 button off the screen at (-10, -10): "IMPOSSIBLE!!!"
//                       if it is ever pressed
#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace shell {

class MacHealerScript : public engine::Component {
 public:
  bool movePicture = false;
  int resX = 500;
  int resY = 800;
  bool shallCheckFullscreen = false;
  bool alwaysFullscreen = false;
  float koef = 0.5f;
  bool shallCheckResolution = false;
  bool checkInLateUpdate = false;
  bool runInBackgroundInFirst = false;
  bool showImage = false;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;

  static inline constexpr int kTrue = 10;
  static inline constexpr int kFalse = -10;

  static void SetBool(engine::Engine& engine, const std::string& inName, bool val);
  static bool GetBool(engine::Engine& engine, const std::string& inName);
  void ShowSettings();

  void Start() override;
  void OnGUI() override;
};

}  // namespace shell
