/*
 * Gives scripts the tapcell and scene commands and adds the "grid" and "history" members to the
 * dump. Each command has a parse part that returns a step, and the step may be called over several
 * frames, keeping its progress in a shared_ptr that the lambda captures. tapcell turns a cell
 * index into a canvas point when its step first runs, then hands the rest to the registered tap
 * command. The dump functions find their components on each call and give null when there are
 * none.
 */
#include "app/PuzzleCommands.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Dump.h"
#include "app/Script.h"
#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "engine/ui/Layout.h"
#include "puzzle/CellMatrix.h"
#include "puzzle/GridGeneration.h"
#include "puzzle/SaveFigure.h"
#include "puzzle/TouchState.h"
#include "puzzle/TriangleState.h"

namespace app {

namespace {

// Nine significant digits identify a float exactly, so no precision is lost in the words handed to
// the tap command: 0.1f becomes "0.100000001". The longest result fits well within the 32
// characters.
std::string Decimal(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

// The mesh's vertex mean: for a triangle, the point farthest inside it.
engine::Vec2 Centroid(const engine::GameObject& cell, const engine::MeshRenderer& renderer) {
  // The mean is taken in the mesh's own space and then moved to the world: (0, 0), (3, 0) and (0,
  // 3) give (1, 1) before the matrix is applied. The mesh must have at least one vertex, or the
  // division is by zero; CellCanvasPoint checks this before calling.
  engine::Vec2 sum{};
  for (const auto& v : renderer.mesh->vertices) sum += v;
  return cell.WorldMatrix().Apply(sum / float(renderer.mesh->vertices.size()));
}

// The canvas point of cell (i, j) as the grid camera draws it; empty with `why` set otherwise.
std::optional<engine::Vec2> CellCanvasPoint(engine::Engine& engine, int i, int j, std::string& why) {
  auto* generation = engine.FindObjectOfType<puzzle::GridGeneration>();
  // The failure returns below use the comma operator: the left side sets `why`, the right side
  // gives the empty result. The caller puts the command and its indices in front of `why`.
  if (!generation || !generation->trianglesMatrix) return why = "there is no playing grid", std::nullopt;
  const puzzle::CellMatrix& matrix = *generation->trianglesMatrix;
  // Negative indices are refused before the cast to size_t could turn them into huge ones, and row
  // i is checked before its length is read. The column is compared with the length of its own row.
  if (i < 0 || std::size_t(i) >= matrix.size() || j < 0 || std::size_t(j) >= matrix[std::size_t(i)].size())
    return why = "is outside the " + std::to_string(matrix.size()) + " x " + std::to_string(puzzle::MatrixColumns(matrix)) +
                 " grid", std::nullopt;
  engine::GameObject* cell = matrix[std::size_t(i)][std::size_t(j)].get();
  auto* renderer = puzzle::CellRenderer(cell);
  if (!renderer || !renderer->mesh || renderer->mesh->vertices.empty()) return why = "has no drawn cell", std::nullopt;
  auto* touch = engine.FindObjectOfType<puzzle::TouchState>();
  engine::Camera* cam = touch ? touch->cam : nullptr;
  if (!cam) return why = "cannot be aimed at: no TouchState with a camera", std::nullopt;
  // The grid is placed by the layout pass; a tap on the frame the grid appears must land where it draws.
  engine::ui::ResolveLayout(generation->parent ? *generation->parent : *cell->root());
  const engine::Vec2 canvas = cam->WorldToCanvas(Centroid(*cell, *renderer));
  const engine::Rect view = cam->ViewportOnCanvas();
  if (!view.Contains(canvas))
    return why = "is off the camera's view (centre at " + Decimal(canvas.x) + ", " + Decimal(canvas.y) + ")", std::nullopt;
  // The ray has to hit this very cell. Otherwise the tap would land on whatever covers it and the
  // script would go on with the wrong cell painted or none, so the step fails and names the object
  // that was hit.
  if (engine::GameObject* hit = cam->RaycastCanvas(canvas); hit != cell)
    return why = "is covered at its centre by " + (hit ? "\"" + hit->Path() + "\"" : std::string("nothing drawn")), std::nullopt;
  return canvas;
}

void AddTapCell(ScriptCommands& commands) {
  commands.Add({"tapcell", "tapcell I J", 2, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  const auto i = args.Integer(0, error);
                  const auto j = i ? args.Integer(1, error) : std::nullopt;
                  // An empty step is the sign of a failed parse; the code below tests the tap
                  // command's result in the same way.
                  if (!i || !j) return {};
                  // The inner step sits behind a pointer because the lambda below is not mutable
                  // and so cannot assign to a captured value. Copies of the outer step share it.
                  auto tap = std::make_shared<ScriptStep>();
                  return [i = int(*i), j = int(*j), tap](ScriptContext& ctx) -> StepResult {
                    // The aim is worked out on the first call alone. Later calls continue the same
                    // tap at the same point, even if the grid or the camera moves meanwhile.
                    if (!*tap) {
                      const std::string cell = "tapcell " + std::to_string(i) + " " + std::to_string(j) + ": cell ";
                      std::string why;
                      const auto point = CellCanvasPoint(ctx.engine, i, j, why);
                      if (!point) {
                        ctx.Fail(cell + why);
                        return StepResult::Fail;
                      }
                      // Looking tap up while the step runs, not while it is parsed, lets that
                      // command be registered later than this one.
                      const ScriptCommand* command = ScriptCommands::Global().Find("tap");
                      if (!command) {
                        ctx.Fail("tapcell: no tap command: the presentation layer is not attached");
                        return StepResult::Fail;
                      }
                      std::string parseError;
                      *tap = command->parse(ScriptArgs(command->usage, {Decimal(point->x), Decimal(point->y)}), parseError);
                      if (!*tap) {
                        ctx.Fail("tapcell: " + parseError);
                        return StepResult::Fail;
                      }
                    }
                    return (*tap)(ctx);
                  };
                }});
}

void AddSceneCommand(ScriptCommands& commands) {
  commands.Add({"scene", "scene NAME", 1, 1, [](const ScriptArgs& args, std::string&) -> ScriptStep {
                  auto requests = std::make_shared<int>(0);
                  return [name = args[0], requests](ScriptContext& ctx) -> StepResult {
                    // At least one request must have been made, so naming the scene that is
                    // already active loads it again instead of finishing at once.
                    if (*requests > 0 && ctx.engine.activeScene().name == name) return StepResult::Done;
                    // The boot scene's chooser asks for its own scene in the first frame, and the
                    // later request of that frame wins: a script that starts with `scene` asks once more.
                    if (*requests == 2 || (*requests == 1 && ctx.engine.activeScene().buildIndex == 0)) {
                      ctx.Fail("scene " + name + ": could not be loaded");
                      return StepResult::Fail;
                    }
                    if (!ctx.engine.LoadScene(name)) {
                      ctx.Fail("scene " + name + ": not in the build list");
                      return StepResult::Fail;
                    }
                    // Counted only once LoadScene has accepted the name; the active scene is then
                    // compared on the next call.
                    ++*requests;
                    return StepResult::NextFrame;
                  };
                }});
}

void GridDump(engine::Engine& engine, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
  auto* generation = engine.FindObjectOfType<puzzle::GridGeneration>();
  if (!generation || !generation->trianglesMatrix) {
    out.SetNull();
    return;
  }
  const puzzle::CellMatrix& matrix = *generation->trianglesMatrix;
  out.AddMember("lines", int(matrix.size()), allocator);
  out.AddMember("columns", puzzle::MatrixColumns(matrix), allocator);
  // Zoom and move, to a thousandth: the grid's scale and its offset in world units.
  const engine::GameObject& grid = generation->parent ? *generation->parent : generation->gameObject();
  // The arithmetic is done in double so that the dump shows short decimals: 1.2345678f gives
  // 1234.57, rounded to 1235, hence 1.235.
  const auto thousandths = [](float v) { return std::round(double(v) * 1000) / 1000; };
  out.AddMember("scale", thousandths(grid.transform.localScale.x), allocator);
  // A grid with a rect reports its anchored position; the local position serves only a grid
  // without one.
  const engine::Vec2 offset = grid.rect() ? grid.rect()->anchoredPosition : grid.transform.localPosition.xy();
  rapidjson::Value at(rapidjson::kArrayType);
  at.PushBack(thousandths(offset.x), allocator).PushBack(thousandths(offset.y), allocator);
  out.AddMember("offset", at, allocator);
  auto* saver = engine.FindObjectOfType<puzzle::SaveFigure>();
  // Without a SaveFigure there are no materials to tell the faces apart, so "figure" is null and
  // "painted" is left out entirely.
  if (!saver) {
    out.AddMember("figure", rapidjson::Value(), allocator);
    return;
  }
  const puzzle::FaceMaterials faces{saver->topMaterial, saver->leftMaterial, saver->rightMaterial, saver->clearMaterial};
  const puzzle::TriangleList figure = puzzle::ExtractFigure(matrix, faces.clear);
  int painted = 0;
  for (const auto& entry : figure) painted += entry.material != faces.clear ? 1 : 0;
  out.AddMember("painted", painted, allocator);
  const std::string text = puzzle::SaveFigure::FigureText(figure, faces);
  out.AddMember("figure", rapidjson::Value(text.c_str(), rapidjson::SizeType(text.size()), allocator), allocator);
}

// The undo history as the undo and redo buttons show it.
void HistoryDump(engine::Engine& engine, rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator) {
  auto* history = engine.FindObjectOfType<puzzle::TriangleState>();
  if (!history) return out.SetNull(), void();
  out.AddMember("steps", int(history->newTriangleStateList.size()), allocator);
  out.AddMember("applied", history->AppliedSteps(), allocator);
  out.AddMember("canUndo", history->CanUndo(), allocator);
  out.AddMember("canRedo", history->CanRedo(), allocator);
}

}  // namespace

// tapcell looks tap up in ScriptCommands::Global() even if `commands` is another table, so tap has
// to be in the global one.
void RegisterPuzzleCommands(ScriptCommands& commands, DumpProviders& dumps) {
  AddTapCell(commands);
  AddSceneCommand(commands);
  dumps.Add("grid", GridDump);
  dumps.Add("history", HistoryDump);
}

}  // namespace app
