// The game's own frames, headless at 1080 x 1920 through the real runtime: the menu, and a level
// under way (level 7 with part of its figure painted). Counters: fps, p50_ms / p99_ms of the frame
// time, allocations_per_frame (operator new calls in steady frames).
//
//   SceneBench [--trace DIR] [--window] [benchmark flags]
//
// --trace DIR writes DIR/menu.trace and DIR/level.trace: one steady frame's SDL calls, the input of
// the bare replay (FrameReplay) that bench/ratios.sh pairs these figures with. --window runs the
// scenes in a 540 x 960 window instead (it needs a display).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/Dump.h"
#include "app/Runtime.h"
#include "app/Script.h"
#include "CountAllocations.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"


namespace {

std::string gTraceDir;
bool gWindow = false;

// What a returning player does to reach each scene (as tests/e2e/screenshots_game.again.script).
constexpr const char* kMenuScript = R"(pref tutorialComplete 1
pref level_ready_1 1
pref level_ready_2 1
frames 60
)";
constexpr const char* kLevelScript = R"(pref tutorialComplete 1
pref level_ready_1 1
pref level_ready_2 1
pref level_ready_3 1
pref level_ready_4 1
pref level_ready_5 1
pref level_ready_6 1
frames 40
click Canvas/Pages/Content/Page0/Item7
frames 45
tapcell 3 4
tapcell 3 5
tapcell 6 5
tapcell 6 6
click Canvas/Shades/LeftButton
tapcell 4 4
tapcell 5 4
click Canvas/Shades/RightButton
tapcell 4 5
frames 60
)";

void SceneFrame(benchmark::State& state, const char* name, const char* scriptText) {
  const auto data = std::filesystem::temp_directory_path() / ("isopaint-scene-bench-" + std::string(name));
  std::filesystem::remove_all(data);
  app::Options options;
  options.headless = !gWindow;
  if (gWindow) options.size = app::WindowSize{540, 960}, options.fixedDt = 1.0 / 60.0;
  options.dataDir = data.string();
  options.assetsDir = ISOPAINT_SOURCE_ASSETS;
  std::ostringstream out, err;
  {
    app::Runtime runtime(options, out, err);
    if (runtime.Start() != 0) {
      state.SkipWithError(err.str().c_str());
      return;
    }
    engine::Engine& engine = runtime.engine();
    std::string error;
    auto script = app::ParseScript(scriptText, name, app::ScriptCommands::Global(), error);
    if (!script) {
      state.SkipWithError(error.c_str());
      return;
    }
    app::ScriptRunner runner(std::move(*script), engine, app::DumpProviders::Global(), out, err);
    while (runner.WantsFrame()) engine.Step();
    if (runner.failed() || runner.checksFailed()) {
      state.SkipWithError(("the script to reach the scene failed: " + err.str()).c_str());
      return;
    }
    auto* renderer = engine.GetSystem<engine::Renderer>();
    if (!gTraceDir.empty() && renderer) {
      renderer->backend().TraceNextFrame(gTraceDir + "/" + name + ".trace");
      engine.Step();
    }

    std::vector<double> times;
    times.reserve(1 << 16);
    const long allocationsBefore = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      engine.Step();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long allocations = bench::Allocations() - allocationsBefore;
    std::sort(times.begin(), times.end());
    auto pct = [&](double p) { return times.empty() ? 0 : times[std::min(times.size() - 1, std::size_t(p * double(times.size())))]; };
    state.counters["fps"] = seconds > 0 ? double(state.iterations()) / seconds : 0;
    state.counters["p50_ms"] = pct(0.5);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["allocations_per_frame"] = times.empty() ? 0 : double(allocations) / double(times.size());
  }
  std::filesystem::remove_all(data);
}

void MenuFrame(benchmark::State& state) { SceneFrame(state, "menu", kMenuScript); }
void LevelFrame(benchmark::State& state) { SceneFrame(state, "level", kLevelScript); }
BENCHMARK(MenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest{argv[0]};
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--trace" && k + 1 < argc) gTraceDir = argv[++k];
    else if (a == "--window") gWindow = true;
    else rest.push_back(argv[k]);
  }
  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
