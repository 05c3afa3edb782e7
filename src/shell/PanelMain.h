// The panel manager: opens and closes the panels of its list by key.
//
//   Instance(engine)     the stored manager, or the first live one in the loaded scenes
//   list                 the panels and their keys (scene setup); the first item with a key wins
//   panelStack()         keys opened through Active, oldest first; it only grows during a scene
//   Active(key)          pushes the key and opens its panel
//   Deactive(key)        closes its panel; the stack is left as it is
//   PrevPanel()          closes the panel whose key is on top of the stack (the key stays)
// A key no item carries is reported as "Панели нету: KEY" and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace shell {

class Panel;
class PanelItem;

class PanelMain : public engine::Component {
 public:
  std::vector<PanelItem*> list;

  static PanelMain* Instance(engine::Engine& engine);

  void Active(const std::string& keyPanel);
  void Deactive(const std::string& keyPanel);
  void PrevPanel();

  const std::vector<std::string>& panelStack() const { return panelStack_; }

 private:
  // The panel of the first item carrying the key, or nullptr after reporting why.
  Panel* Find(const std::string& keyPanel) const;

  std::vector<std::string> panelStack_;  // top is back()
};

}  // namespace shell
