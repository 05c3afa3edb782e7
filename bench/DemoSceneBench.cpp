// Frames per second of the demo scene (every widget, a 10 x 10 lattice, text in three scripts),
// headless at 1080 x 1920 through the real runtime.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/Runtime.h"
#include "engine/core/Engine.h"

namespace {

void DemoSceneFrame(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / "isopaint-demo-bench";
  app::Options options;
  options.headless = true;
  options.dataDir = data.string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  options.scene = "Demo";
  std::ostringstream out, err;
  app::Runtime runtime(options, out, err);
  if (runtime.Start() != 0) {
    state.SkipWithError(err.str().c_str());
    return;
  }
  engine::Engine& engine = runtime.engine();
  for (int k = 0; k < 10; ++k) engine.Step();  // text textures cached, layout settled

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["fps"] = seconds > 0 ? double(state.iterations()) / seconds : 0;
  std::filesystem::remove_all(data);
}
BENCHMARK(DemoSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
