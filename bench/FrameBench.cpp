// One frame of the engine with nothing to do but call Update on 1,000 components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class Spin : public engine::Component {
 public:
  int frames = 0;
  void Update() override { ++frames; }
};

void BM_EmptyFrame1000Objects(benchmark::State& state) {
  engine::Engine engine;
  Spin* last = nullptr;
  for (int k = 0; k < 1000; ++k) last = engine.CreateObject("Object")->AddComponent<Spin>();
  engine.Step();  // runs the Starts once
  for (auto _ : state) engine.Step();
  benchmark::DoNotOptimize(last->frames);
}
BENCHMARK(BM_EmptyFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
