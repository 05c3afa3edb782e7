// The shared part of the open and close buttons: a panel key and the button whose click acts on
// the live panel manager. The click is attached when the component starts.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace shell {

class PanelMain;

class PanelKeyButton : public engine::Component {
 public:
  std::string keyPanel;
  engine::ui::Button* button = nullptr;  // null: the button on this object

  void Start() override;

 protected:
  virtual void Apply(PanelMain& panels) = 0;

 private:
  void Click();

  engine::ui::ClickHook click_;
};

}  // namespace shell
