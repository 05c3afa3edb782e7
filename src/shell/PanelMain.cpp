/*
 * Resolves keys to panels through the scene's list and forwards open and close calls to them.
 * Opening also records the key, which PrevPanel reads later to know what to close.
 */
#include "shell/PanelMain.h"

#include "engine/core/Log.h"
#include "shell/LazyInstance.h"
#include "shell/Panel.h"
#include "shell/PanelItem.h"

namespace shell {

PanelMain* PanelMain::Instance(engine::Engine& engine) {
  static LazyInstance<PanelMain> instance;
  return instance.Get(engine);
}

Panel* PanelMain::Find(const std::string& keyPanel) const {
  for (const PanelItem* item : list) {
    if (!item || item->key != keyPanel) continue;
    if (!item->panel)
      engine::LogWarning("PanelMain: the item \"" + keyPanel + "\" on \"" + item->gameObject().Path() + "\" has no panel");
    // The search ends at the first matching key even if its panel is null; a later item with the
    // same key is not tried.
    return item->panel;
  }
  engine::LogWarning("Панели нету: " + keyPanel);
  return nullptr;
}

void PanelMain::Active(const std::string& keyPanel) {
  Panel* panel = Find(keyPanel);
  if (!panel) return;
  // Pushed before opening, so listeners of the panel's event already see the key. Opening a panel
  // that is already open pushes its key again.
  panelStack_.push_back(keyPanel);
  panel->Active();
}

void PanelMain::Deactive(const std::string& keyPanel) {
  if (Panel* panel = Find(keyPanel)) panel->Deactive();
}

void PanelMain::PrevPanel() {
  // Nothing was opened yet: there is no previous panel to close.
  if (panelStack_.empty()) return;
  const std::string key = panelStack_.back();  // a listener may push onto the stack meanwhile
  Deactive(key);
}

}  // namespace shell
