#include "app/DeviceDump.h"

#include "app/Dump.h"
#include "engine/AddressOpener.h"
#include "engine/core/Engine.h"

namespace app {

void RegisterDeviceDump() {
  DumpProviders::Global().Add("opened", [](engine::Engine& engine, rapidjson::Value& out,
                                           rapidjson::Document::AllocatorType& allocator) {
    out.SetArray();
    for (const auto& address : engine::OpenedAddresses(engine))
      out.PushBack(rapidjson::Value(address.c_str(), allocator), allocator);
  });
}

}  // namespace app
