#include "app/ShellDump.h"

#include "app/Dump.h"
#include "shell/Panel.h"
#include "shell/PanelItem.h"
#include "shell/PanelMain.h"

namespace app {

void RegisterShellDump() {
  DumpProviders::Global().Add("panels", [](engine::Engine& engine, rapidjson::Value& out,
                                           rapidjson::Document::AllocatorType& allocator) {
    out.SetObject();
    const shell::PanelMain* panels = shell::PanelMain::Instance(engine);
    if (!panels) return;
    for (const shell::PanelItem* item : panels->list) {
      if (!item || !item->panel) continue;
      const rapidjson::Value name(item->key.c_str(), static_cast<rapidjson::SizeType>(item->key.size()));
      if (out.HasMember(name)) continue;  // the manager only ever reaches the first item of a key
      rapidjson::Value key(item->key.c_str(), static_cast<rapidjson::SizeType>(item->key.size()), allocator);
      out.AddMember(key, rapidjson::Value(item->panel->isActive), allocator);
    }
  });
}

}  // namespace app
