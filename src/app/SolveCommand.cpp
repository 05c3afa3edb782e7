/*
 * Registers the solve command, which wins a level by playing it: it compares the grid with the
 * loaded figure and then injects finger presses on colour buttons and cells instead of changing
 * materials directly. The first call plans one batch of cells per material; later calls resume
 * from the saved batch and cell positions. Each press takes two frames, one after the finger goes
 * down and one after it goes up, so the game handles both before the next decision. Any obstacle
 * stops the script with a message naming it.
 */
#include "app/SolveCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/UiCommands.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/input/Pointer.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/GridGeneration.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/SelectColorButton.h"
#include "puzzle/SetColor.h"
#include "puzzle/TouchState.h"
#include "puzzle/Triangle.h"
#include "puzzle/WinState.h"

namespace app {

using engine::GameObject;
using engine::InjectedEvent;
using engine::MaterialRef;
using engine::Vec2;

namespace {

// Far from the ids of the other input commands, so a solve never takes over a finger still down.
int64_t NextFinger() {
  // Static, so ids keep rising across presses and across several solve commands in one run.
  static int64_t next = 2'000'000;
  return next++;
}

std::string CellName(int i, int j) { return "cell (" + std::to_string(i) + ", " + std::to_string(j) + ")"; }

// Used for messages only; a material that is none of the three faces is reported as "clear".
std::string FaceName(const puzzle::LoadFigure& level, const MaterialRef& m) {
  if (m == level.topMaterial) return "top";
  if (m == level.leftMaterial) return "left";
  if (m == level.rightMaterial) return "right";
  return "clear";
}

// The cells to give one material, painted after one button press.
struct Batch {
  MaterialRef material;
  std::vector<std::pair<int, int>> cells;
};

// A resumable step: everything that must survive between frames is a member, because each call
// returns as soon as a frame is needed. A batch that needs a colour change goes button down,
// button up, then cell down and cell up for each cell.
class Solve {
 public:
  Solve(std::optional<std::pair<int, int>> at) : at_(at) {}

  StepResult operator()(ScriptContext& ctx) {
    // Comes before all other checks so that a finger put down is lifted on the next call even if
    // the level has gone meanwhile.
    if (pendingUp_) return Release(ctx);
    if (!planned_ && !Plan(ctx)) return StepResult::Fail;
    if (!level_) return Fail(ctx, "the level scene was left");
    while (batch_ < batches_.size()) {
      const Batch& b = batches_[batch_];
      if (!selected_) {
        auto* painter = ctx.engine.FindObjectOfType<puzzle::SetColor>();
        if (!painter) return Fail(ctx, "no painter (SetColor) in the scene");
        // Reached again after the click's two frames. If the material still differs, the click had
        // no effect, and failing here prevents clicking the same button forever.
        if (clicked_ && painter->faceMaterial != b.material)
          return Fail(ctx, "clicking the " + FaceName(*level_.get(), b.material) + " colour button did not select its material");
        if (painter->faceMaterial != b.material) {
          clicked_ = true;
          return ClickButton(ctx, b.material);
        }
        // Also reached without a click when the painter already holds the right material, which
        // saves two frames.
        selected_ = true;
      }
      while (cell_ < b.cells.size()) {
        // The index advances before the tap, so the next call goes on with the following cell; the
        // result of a tap is not read back.
        const auto [i, j] = b.cells[cell_++];
        GameObject* cell = Cell(i, j);
        if (!cell) return Fail(ctx, CellName(i, j) + " is gone");
        // The plan may be out of date by now, so a cell that already has the material is skipped
        // without spending a frame.
        if (auto* r = puzzle::CellRenderer(cell); r && r->material == b.material) continue;
        return TapCell(ctx, i, j, *cell);
      }
      // The next batch has another material, so its colour must be checked and clicked afresh.
      ++batch_, cell_ = 0, selected_ = false, clicked_ = false;
    }
    return StepResult::Done;
  }

 private:
  StepResult Fail(ScriptContext& ctx, const std::string& why) {
    ctx.Fail("solve: " + why);
    return StepResult::Fail;
  }

  // Does no bounds check: callers pass indices that Plan has held against the grid. The result can
  // be null.
  GameObject* Cell(int i, int j) const { return (*matrix_)[std::size_t(i)][std::size_t(j)].get(); }

  bool Plan(ScriptContext& ctx) {
    planned_ = true;
    auto* win = ctx.engine.FindObjectOfType<puzzle::WinState>();
    // The level the win check refers to comes first; any other loaded one is a fallback.
    level_ = win && win->loadFigure ? win->loadFigure : ctx.engine.FindObjectOfType<puzzle::LoadFigure>();
    const puzzle::LoadFigure* level = level_.get();
    auto* grid = ctx.engine.FindObjectOfType<puzzle::GridGeneration>();
    // Fail returns a StepResult, so the comma operator reports the error and then makes Plan
    // return false.
    if (!level || level->GetDataFigure().empty()) return Fail(ctx, "no level figure is loaded"), false;
    if (!grid || !grid->trianglesMatrix) return Fail(ctx, "no playing grid"), false;
    matrix_ = grid->trianglesMatrix;
    const int lines = int(matrix_->size()), columns = puzzle::MatrixColumns(*matrix_);
    const puzzle::TriangleList& figure = level->GetDataFigure();
    // A figure's cells index the grid below: one outside it (negative, or past any grid) is refused
    // before any sum of its indices can overflow or any cell is looked up.
    for (const auto& t : figure)
      if (t.i < 0 || t.j < 0 || t.i >= lines || t.j >= columns)
        return Fail(ctx, "the figure's " + CellName(t.i, t.j) + " lies outside the " + std::to_string(lines) + " x " +
                             std::to_string(columns) + " grid"), false;
    int figureLines = 0, figureColumns = 0;
    for (const auto& t : figure) figureLines = std::max(figureLines, t.i + 1), figureColumns = std::max(figureColumns, t.j + 1);
    auto fits = [&](int t, int l) { return t >= 0 && l >= 0 && t + figureLines <= lines && l + figureColumns <= columns; };
    auto [top, left] = at_.value_or(std::pair{(lines - figureLines) / 2, (columns - figureColumns) / 2});
    if (!at_ && fits(top, left)) {
      // Centred, and one cell aside where the centre's orientation differs from the figure's first
      // cell: there the triangles point the other way and the figure would not win.
      auto* first = Cell(top, left) ? Cell(top, left)->GetComponent<puzzle::Triangle>() : nullptr;
      // Tries left, right, up and down, and takes the first that stays inside the grid. A figure
      // as large as the grid can't move and keeps its place. A position given in the script is
      // used as it is, without this shift.
      if (first && first->direction != figure.front().direction)
        for (const auto& [dt, dl] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}})
          if (fits(top + dt, left + dl)) {
            top += dt, left += dl;
            break;
          }
    }
    if (!fits(top, left))
      return Fail(ctx, "a figure of " + std::to_string(figureLines) + " x " + std::to_string(figureColumns) +
                           " cells does not fit at " + CellName(top, left) + " of a " + std::to_string(lines) + " x " +
                           std::to_string(columns) + " grid"),
             false;

    // What each cell must end as: the figure inside its box, clear everywhere else.
    std::vector<std::vector<MaterialRef>> want(std::size_t(lines), std::vector<MaterialRef>(std::size_t(columns), level->clearMaterial));
    // A figure cell without a material counts as clear. If two entries name the same cell, the
    // later one wins.
    for (const auto& t : figure) want[std::size_t(top + t.i)][std::size_t(left + t.j)] = t.material ? t.material : level->clearMaterial;
    // Grouping by material means one button click per colour rather than one per cell. Clear is a
    // batch like the others, so stray paint is removed the same way.
    for (const MaterialRef& m : {level->topMaterial, level->leftMaterial, level->rightMaterial, level->clearMaterial}) {
      Batch b{m, {}};
      for (int i = 0; i < lines; ++i)
        for (int j = 0; j < columns; ++j) {
          // The row's own length is tested because columns is a single number for the whole
          // matrix.
          GameObject* cell = (*matrix_)[std::size_t(i)].size() > std::size_t(j) ? Cell(i, j) : nullptr;
          auto* r = puzzle::CellRenderer(cell);
          // Only cells that differ now are listed, so a grid that already matches gives no batches
          // and solve ends without a frame.
          if (r && want[std::size_t(i)][std::size_t(j)] == m && r->material != m) b.cells.emplace_back(i, j);
        }
      if (!b.cells.empty()) batches_.push_back(std::move(b));
    }
    return true;
  }

  StepResult Press(ScriptContext& ctx, Vec2 screen) {
    auto* input = engine::Input::Of(ctx.engine);
    if (!input) return Fail(ctx, "no input system: the presentation layer is not attached");
    // The id and position are kept for Release, which has to lift the same finger at the same
    // place.
    finger_ = NextFinger();
    screen_ = screen;
    input->Inject({InjectedEvent::Kind::FingerDown, finger_, screen_, engine::KeyCode::None, {}});
    pendingUp_ = true;
    return StepResult::NextFrame;
  }

  StepResult Release(ScriptContext& ctx) {
    pendingUp_ = false;
    if (auto* input = engine::Input::Of(ctx.engine))
      input->Inject({InjectedEvent::Kind::FingerUp, finger_, screen_, engine::KeyCode::None, {}});
    // Asks for a frame even after the last tap, so the game sees the finger go up before the
    // script moves on.
    return StepResult::NextFrame;
  }

  StepResult ClickButton(ScriptContext& ctx, const MaterialRef& material) {
    const std::string face = FaceName(*level_.get(), material);
    GameObject* target = nullptr;
    for (auto* b : ctx.engine.FindObjectsOfType<puzzle::SelectColorButton>())
      if (b->faceMaterial == material && b->isActveButton) target = &b->gameObject();
    if (!target) return Fail(ctx, "no active colour button selects the " + face + " material");
    std::string why;
    const auto screen = ClickPoint(ctx.engine, *target, why);
    if (!screen) return Fail(ctx, "the " + face + " colour button \"" + target->Path() + "\" " + why);
    return Press(ctx, *screen);
  }

  // Tests everything that could keep the tap from painting this cell before pressing, so a failure
  // names the cause instead of leaving a wrong picture.
  StepResult TapCell(ScriptContext& ctx, int i, int j, GameObject& cell) {
    auto* touch = ctx.engine.FindObjectOfType<puzzle::TouchState>();
    if (!touch || !touch->cam) return Fail(ctx, "no touch input with a camera");
    if (!touch->activeDraw) return Fail(ctx, "painting is switched off");
    if (auto* t = cell.GetComponent<puzzle::Triangle>(); t && !t->isActive) return Fail(ctx, CellName(i, j) + " does not accept paint");
    auto* r = puzzle::CellRenderer(&cell);
    if (!r || !r->mesh || r->mesh->vertices.empty()) return Fail(ctx, CellName(i, j) + " has no mesh");
    // The mean of the vertices lies inside a triangle, away from edges shared with neighbours:
    // (0,0), (3,0), (0,3) give (1,1). It is taken in the mesh's own space, then carried to the
    // world and to the screen.
    Vec2 sum{};
    for (const auto& v : r->mesh->vertices) sum += v;
    const Vec2 screen = touch->cam->WorldToScreen(cell.WorldMatrix().Apply(sum / float(r->mesh->vertices.size())));
    if (touch->cam->Raycast(screen) != &cell) return Fail(ctx, CellName(i, j) + " is not under its own centroid (off screen or overlapped)");
    auto* dispatcher = engine::PointerDispatcher::Of(ctx.engine);
    if (!dispatcher) return Fail(ctx, "no pointer dispatcher");
    if (dispatcher->Covered(screen)) return Fail(ctx, CellName(i, j) + " is covered by the debug overlay");
    // The camera test above covers only what the camera can hit; this one finds a pointer target
    // lying over the cell.
    if (GameObject* hit = dispatcher->Raycast(screen)) return Fail(ctx, CellName(i, j) + " is covered by \"" + hit->Path() + "\"");
    return Press(ctx, screen);
  }

  // Line and column where the figure's box starts, counted from 0; empty means centred.
  std::optional<std::pair<int, int>> at_;
  bool planned_ = false;
  engine::Weak<puzzle::LoadFigure> level_;  // the scene may change under a running script
  // Shared ownership keeps the matrix itself alive between frames, though single cells can still
  // vanish, which the caller of Cell checks.
  std::shared_ptr<puzzle::CellMatrix> matrix_;
  std::vector<Batch> batches_;
  std::size_t batch_ = 0, cell_ = 0;
  bool selected_ = false, clicked_ = false;
  bool pendingUp_ = false;
  int64_t finger_ = 0;
  Vec2 screen_{};
};

}  // namespace

void RegisterSolveCommand(ScriptCommands& commands) {
  commands.Add({"solve", "solve [I J]", 0, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  // The allowed count of 0 to 2 lets a lone argument through, so it is refused
                  // here.
                  if (args.size() == 1) {
                    error = "solve: give both I and J, or neither";
                    return {};
                  }
                  std::optional<std::pair<int, int>> at;
                  if (args.size() == 2) {
                    const auto i = args.Integer(0, error, 0);
                    const auto j = i ? args.Integer(1, error, 0) : std::nullopt;
                    if (!i || !j) return {};
                    at = std::pair{int(*i), int(*j)};
                  }
                  // The Solve is held by pointer so that copies of the step share one progress.
                  // Nothing is planned until the step first runs, when the level is there to be
                  // looked at.
                  return [solve = std::make_shared<Solve>(at)](ScriptContext& ctx) { return (*solve)(ctx); };
                }});
}

}  // namespace app
