// Copies of a two-object template: what a grid of cells costs to build.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Registry.h"

namespace {

// Carries plain values, an object reference, a component reference and an event, so the template
// holds more than numbers to copy.
class Cell : public engine::Component {
 public:
  int index = 0;
  float size = 1;
  engine::GameObject* tri = nullptr;
  Cell* neighbour = nullptr;
  engine::Event<> touched;
  void Mark() { ++index; }
};

// The names given here are the keys for the lookups in BM_Instantiate100, which dereferences the
// results unchecked; rename "BenchCell", "touched" or "Mark" in both places.
void RegisterCell() {
  engine::Registry::Instance().Register<Cell>("BenchCell", [](engine::TypeBuilder<Cell>& t) {
    t.Field("index", &Cell::index);
    t.Field("size", &Cell::size);
    t.Field("tri", &Cell::tri);
    t.Field("neighbour", &Cell::neighbour);
    t.Event("touched", &Cell::touched);
    t.Operation("Mark", &Cell::Mark);
  });
}

void BM_Instantiate100(benchmark::State& state) {
  RegisterCell();
  auto& reg = engine::Registry::Instance();
  engine::Engine engine;
  auto* hidden = engine.CreateObject("__templates");
  hidden->SetActive(false);
  auto* root = engine.CreateObject("Cell", hidden);
  auto* child = engine.CreateObject("Tri", root);
  auto* rootCell = root->AddComponent<Cell>();
  auto* childCell = child->AddComponent<Cell>();
  // Both references and the event connection below stay inside the template, from the root to its
  // own child.
  rootCell->tri = child;
  rootCell->neighbour = childCell;
  const auto* type = reg.Find("BenchCell");
  reg.Connect(*rootCell, *type->FindEvent("touched"), *childCell, *type->FindOperation("Mark"), nullptr);
  auto* grid = engine.CreateObject("Grid");

  std::vector<engine::GameObject*> copies;
  // Room for one batch; clear() keeps the capacity, so the timed push_backs never reallocate.
  copies.reserve(100);
  for (auto _ : state) {
    for (int k = 0; k < 100; ++k) copies.push_back(engine::Instantiate(*root, grid));
    benchmark::DoNotOptimize(copies.back());
    // Destroying the batch and stepping the engine stay off the clock.
    state.PauseTiming();
    for (auto* c : copies) engine.Destroy(c);
    copies.clear();
    engine.Step();
    state.ResumeTiming();
  }
  // An item is one copied root with its child, so 100 items are 200 objects.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Instantiate100)->Unit(benchmark::kMicrosecond);

}  // namespace
