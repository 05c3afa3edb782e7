/*
 * Stores truth values as integers in the prefs, logs the component's window settings and keeps its
 * object alive across scene loads.
 */
#include "shell/MacHealerScript.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Gui.h"

namespace shell {

namespace {
const char* Truth(bool value) { return value ? "True" : "False"; }
}  // namespace

void MacHealerScript::SetBool(engine::Engine& engine, const std::string& inName, bool val) {
  engine.prefs().SetInt(inName, val ? kTrue : kFalse);
}

bool MacHealerScript::GetBool(engine::Engine& engine, const std::string& inName) {
  // Only exactly 10 is true. The default of 0 makes a missing key false, just like the stored -10.
  return engine.prefs().GetInt(inName, 0) == kTrue;
}

void MacHealerScript::ShowSettings() {
  engine::LogInfo(std::string("Check resolution = ") + Truth(shallCheckResolution));
  engine::LogInfo(std::string("Check Fullscreen = ") + Truth(shallCheckFullscreen));
  engine::LogInfo(std::string("always Fullscreen = ") + Truth(alwaysFullscreen));
  engine::LogInfo("resX = " + std::to_string(resX));
  engine::LogInfo("resY = " + std::to_string(resY));
}

void MacHealerScript::Start() { engine().DontDestroyOnLoad(&gameObject()); }

void MacHealerScript::OnGUI() {
  // The rectangle spans -10 to -9 on both axes, outside the visible area, and its empty label
  // draws no text.
  if (engine::Gui::Button({-10, -10, 1, 1}, "")) engine::LogInfo("IMPOSSIBLE!!!");
}

}  // namespace shell
