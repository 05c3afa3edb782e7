// One LogEvent with a three-key payload (it runs on the main thread, inside a frame): held in the
// cache before the manager's load (the cache full, so each call also drops the oldest), and
// forwarded after it to the mock bridge with its log line written.
#include <benchmark/benchmark.h>

#include "analytics/EventManager.h"
#include "analytics/bridge/NativeBridge.h"
#include "config/QvParseJsonConfig.h"
#include "engine/core/Engine.h"

namespace {

using analytics::Tallimo::EventManager;

const analytics::EventData kThree = {{"level", "12"}, {"shade", "left"}, {"strokes", "31"}};

void BM_LogEventCached(benchmark::State& state) {
  EventManager::ResetProcessState();
  for (std::size_t k = 0; k < EventManager::kCacheLimit; ++k) EventManager::LogEvent("fill", kThree);
  for (auto _ : state) EventManager::LogEvent("painted", kThree);
  state.SetLabel("cache " + std::to_string(EventManager::cacheSize()));
  EventManager::ResetProcessState();
}
BENCHMARK(BM_LogEventCached);

void BM_LogEventForwarded(benchmark::State& state) {
  EventManager::ResetProcessState();
  analytics::NativeBridge::Select(analytics::NativeKind::Mock);
  config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
  config::QvConfigsParser::QvParseJsonConfig::dataFolder = std::string(ISOPAINT_SOURCE_ASSETS) + "/data";
  engine::Engine engine;
  engine.CreateObject("Tallimo")->AddComponent<EventManager>();
  for (int i = 0; i < 20 && !EventManager::loaded(); ++i) engine.Step();
  if (!EventManager::loaded()) {
    state.SkipWithError("the manager did not load");
    return;
  }
  for (auto _ : state) EventManager::LogEvent("painted", kThree);
  EventManager::ResetProcessState();
  config::QvConfigsParser::QvParseJsonConfig::ResetProcessState();
}
BENCHMARK(BM_LogEventForwarded);

}  // namespace
