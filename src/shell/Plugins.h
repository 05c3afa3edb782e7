// The plug-ins the start-up loader can create, by the name of their resource in "CustomCode".
// One entry per plug-in type that exists in the program; the loader never names any other, so a
// resource file is shipped only for a plug-in listed here. A new plug-in joins with one line in
// Plugins() (Plugins.cpp), an entry made next to its component.
//
//   resource         the resource name ("QvLoggerConsole"), compared exactly
//   displayName      its line in "Starts with plugins:" ("Qv Logger")
//   objectName       the scene object it lives on ("QvLogger")
//   enabled          the loader's switch for it (enableQvLogger, ...)
//   create           adds the component to the new object
//   enableCustomCode sets the plug-in's customCodeEnable (the loader's settings apply)
//   throwParameters  writes the loader's settings into the plug-in's cc values, each only when it differs
//   page / drawDebugMenu / closeDebugMenu / openDebugMenu
//                    a page of the loader's debug menu (QvEvents, Tallimo), when the plug-in has one
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace shell {

class CustomResourcesManager;

enum class DebugMenuState { Main = 1, QvEvents = 2, Tallimo = 3 };

struct Plugin {
  std::string resource;
  std::string displayName;
  std::string objectName;
  bool CustomResourcesManager::*enabled = nullptr;
  std::function<engine::Component*(engine::GameObject&)> create;
  std::function<void()> enableCustomCode;
  std::function<void(const CustomResourcesManager&)> throwParameters;
  DebugMenuState page = DebugMenuState::Main;  // Main: no page of its own
  std::function<void()> openDebugMenu;
  std::function<void()> drawDebugMenu;
  std::function<void()> closeDebugMenu;
};

const std::vector<Plugin>& Plugins();
const Plugin* FindPlugin(std::string_view resource);

}  // namespace shell
