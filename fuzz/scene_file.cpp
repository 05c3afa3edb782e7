// Scene files from a buffer, through every registered component type: a load either succeeds or
// leaves nothing behind. Each input gets the same empty engine back.
#include <memory>

#include "FuzzText.h"
#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"

namespace {

engine::Engine& TheEngine() {
  static engine::Engine* engine = [] {
    app::RegisterAllTypes();
    return new engine::Engine();
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  engine::Engine& e = TheEngine();
  const bool ok = engine::LoadSceneText(e, "fuzz.json", fuzz::Text(data, size));
  if (!ok) {
    e.Step();  // a failed load's objects go at the end of the frame
    FUZZ_CHECK(e.RootObjects().empty());
  }
  for (auto* root : e.RootObjects()) e.Destroy(root);
  e.Step();
  return 0;
}
