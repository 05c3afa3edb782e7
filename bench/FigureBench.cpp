// Figure extraction and comparison on 10x10 and 100x100 grids; a 100-cell stroke with undo
// recording, and its undo; reading level texts up to and past the grid's size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "puzzle/FigureExtraction.h"
#include "puzzle/FigureText.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/SetColor.h"
#include "puzzle/TriangleState.h"

namespace {

engine::MaterialRef Material(const char* name) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  return m;
}

// A square playing grid built as the grid generator builds it; the middle half painted in stripes.
struct Grid {
  engine::Engine engine;
  engine::MaterialRef top = Material("top"), left = Material("left"), clear = Material("clear");
  std::shared_ptr<puzzle::CellMatrix> matrix = std::make_shared<puzzle::CellMatrix>();
  puzzle::FigureToMatrix* toMatrix = nullptr;

  explicit Grid(int size) {
    for (int i = 0; i < size; ++i) {
      auto& row = matrix->emplace_back();
      for (int j = 0; j < size; ++j) {
        auto* cell = engine.CreateObject("Triangle_" + std::to_string(i * size + j));
        auto* t = cell->AddComponent<puzzle::Triangle>();
        t->i = i;
        t->j = j;
        t->direction = (i * (size + 1) + j) % 2 ? puzzle::Triangle::Direction::Left : puzzle::Triangle::Direction::Right;
        const bool painted = i >= size / 4 && i < size * 3 / 4 && j >= size / 4 && j < size * 3 / 4 && (i + j) % 3 != 0;
        cell->AddComponent<engine::MeshRenderer>()->material = painted ? ((i % 2) ? top : left) : clear;
        row.emplace_back(cell);
      }
    }
    toMatrix = engine.CreateObject("Logic")->AddComponent<puzzle::FigureToMatrix>();
    toMatrix->clearMaterial = clear;
    toMatrix->SetMatrix(matrix);
  }
};

void BM_ExtractFigure(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(grid.toMatrix->GetMatrixFigure());
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_ExtractFigure)->Arg(10)->Arg(100);

// The win check's comparison of two equal figures: the whole list is walked.
void BM_CompareFigures(benchmark::State& state) {
  Grid grid(static_cast<int>(state.range(0)));
  const puzzle::TriangleList painted = grid.toMatrix->GetMatrixFigure();
  const puzzle::TriangleList target = painted;
  for (auto _ : state) benchmark::DoNotOptimize(puzzle::SameFigure(painted, target));
  state.counters["entries"] = static_cast<double>(painted.size());
}
BENCHMARK(BM_CompareFigures)->Arg(10)->Arg(100);

// Painter and history wired as in the level scene, on a 10x10 grid.
struct Painting : Grid {
  puzzle::SetColor* painter = nullptr;
  puzzle::TriangleState* history = nullptr;
  Painting() : Grid(10) {
    auto* logic = engine.CreateObject("Painter");
    painter = logic->AddComponent<puzzle::SetColor>();
    history = logic->AddComponent<puzzle::TriangleState>();
    history->SetMatrix(matrix);
    painter->oldStateEvent.Connect([this](engine::GameObject* c) { history->SaveOldState(c); });
    painter->newStateEvent.Connect([this](engine::GameObject* c) { history->SaveNewState(c); });
  }
  void Stroke(const engine::MaterialRef& material) {
    painter->SelectMaterial(material, puzzle::SetColor::Mode::Draw);
    history->ActiveSaveState();
    for (const auto& row : *matrix)
      for (const auto& cell : row) painter->Set(cell.get());
    history->DeactiveSaveState();
  }
};

// Every cell changes in each stroke; the undo that follows leaves one step in the history, which
// the next stroke replaces, so the history does not grow across iterations.
void BM_Stroke100ThenUndo(benchmark::State& state) {
  Painting p;
  p.Stroke(p.clear);
  for (auto _ : state) {
    p.Stroke(p.top);
    p.history->PrevState();
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Stroke100ThenUndo);

// Undo and redo of one 100-cell step, alternately: each applies 100 materials.
void BM_Undo100(benchmark::State& state) {
  Painting p;
  p.Stroke(p.top);
  for (auto _ : state) {
    p.history->PrevState();
    p.history->NextState();
  }
  state.SetItemsProcessed(state.iterations() * 2 * 100);
  state.SetLabel("undo + redo per iteration");
}
BENCHMARK(BM_Undo100);

}  // namespace

// Reading a level text of N entries: up to the grid's 100 cells it is read; past them it is refused
// before any work grows with it, so 3,000 entries cost about what parsing the text costs.
static void BM_ReadLevelText(benchmark::State& state) {
  std::string text = "[";
  for (int k = 0; k < state.range(0); ++k)
    text += std::string(k ? "," : "") + "{\"i\":" + std::to_string(k / 10) + ",\"j\":" + std::to_string(k % 10) +
            ",\"d\":\"l\",\"f\":\"t\"}";
  text += "]";
  for (auto _ : state) benchmark::DoNotOptimize(puzzle::ReadLevelText(text));
}
BENCHMARK(BM_ReadLevelText)->Arg(100)->Arg(400)->Arg(3000);
