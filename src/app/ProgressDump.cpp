/*
 * Fills four members of the state dump from the puzzle components found in the current scene. Each
 * provider searches afresh on every call and sets its member to null when it finds nothing to
 * report, so a dump can be taken in a scene that lacks them. Label texts are read through
 * ShownText from the label itself, so they show what is displayed rather than the number behind
 * it.
 */
#include "app/ProgressDump.h"

#include <string>

#include "app/Dump.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "puzzle/FaceMaterials.h"
#include "puzzle/CellGlow.h"
#include "puzzle/FigureText.h"
#include "puzzle/GoalView.h"
#include "puzzle/LevelNumbers.h"
#include "puzzle/LevelRun.h"
#include "puzzle/LevelSelector.h"
#include "puzzle/LoadFigure.h"
#include "puzzle/TutorialMain.h"
#include "puzzle/WinState.h"

namespace app {

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// `name` is kept by pointer, so it must be a literal or otherwise outlive the document. `value` is
// taken by value because AddMember moves its content out and leaves it null.
void Put(rapidjson::Value& out, const char* name, rapidjson::Value value, Allocator& a) {
  out.AddMember(rapidjson::StringRef(name), value, a);
}

// Keeps the order of `list` and swaps each material for the face that `faces` assigns to it,
// because the text format names faces, not materials.
std::string FigureText(const puzzle::TriangleList& list, const puzzle::FaceMaterials& faces) {
  std::vector<puzzle::FigureEntry> entries;
  entries.reserve(list.size());
  for (const auto& t : list) entries.push_back({t.i, t.j, t.direction, faces.FaceOf(t.material)});
  return puzzle::WriteFigureText(entries);
}

// The figure that the win state points at comes before a scene search, so the two agree when the
// scene holds several LoadFigure components. A null `win` goes straight to the search.
puzzle::LoadFigure* LevelFigure(engine::Engine& engine, puzzle::WinState* win) {
  if (win && win->loadFigure) return win->loadFigure;
  return engine.FindObjectOfType<puzzle::LoadFigure>();
}

// What a label that a component fills shows; null without the component.
template <typename Filler>
rapidjson::Value ShownText(engine::Engine& engine, Allocator& a) {
  const auto* filler = engine.FindObjectOfType<Filler>();
  const auto* text = filler ? filler->gameObject().template GetComponent<engine::ui::Text>() : nullptr;
  // A missing filler and a filler with no Text on its own game object both give null, while an
  // empty label gives an empty string.
  if (!text) return rapidjson::Value();
  return rapidjson::Value(text->text.c_str(), rapidjson::SizeType(text->text.size()), a);
}

void Selection(engine::Engine& engine, rapidjson::Value& out, Allocator& a) {
  const puzzle::LevelSelector* s = puzzle::LevelSelector::Instance();
  // The comma expression sets the result and leaves a void function in one statement; `void()`
  // discards the reference that SetNull returns.
  if (!s) return out.SetNull(), void();
  Put(out, "numberLevel", rapidjson::Value(s->numberLevel), a);
  Put(out, "countLevels", rapidjson::Value(s->countLevels), a);
  Put(out, "levelCount", rapidjson::Value(s->levelCount), a);
  Put(out, "progressText", ShownText<puzzle::LevelProgressText>(engine, a), a);
  Put(out, "isAllComplete", rapidjson::Value(s->isAllComplete), a);
  Put(out, "isFreeMode", rapidjson::Value(s->isFreeMode), a);
}

void Win(engine::Engine& engine, rapidjson::Value& out, Allocator& a) {
  const auto* w = engine.FindObjectOfType<puzzle::WinState>();
  if (!w) return out.SetNull(), void();
  Put(out, "isWin", rapidjson::Value(w->isWin), a);
  Put(out, "isActive", rapidjson::Value(w->isActive), a);
  const auto* glow = engine.FindObjectOfType<puzzle::CellGlow>();
  // Without a CellGlow this is false, not null, unlike the missing parts of the "level" member.
  Put(out, "celebrating", rapidjson::Value(glow && glow->celebrating), a);
}

void Level(engine::Engine& engine, rapidjson::Value& out, Allocator& a) {
  const puzzle::LoadFigure* level = LevelFigure(engine, engine.FindObjectOfType<puzzle::WinState>());
  const auto* run = engine.FindObjectOfType<puzzle::LevelRun>();
  // Null needs both to be missing. With a LevelRun but no LoadFigure, for example, numberLevel is
  // still written and "figure" ends up null.
  if (!level && !run) return out.SetNull(), void();
  Put(out, "numberLevel", run ? rapidjson::Value(run->numberLevel) : rapidjson::Value(), a);
  const auto* goal = engine.FindObjectOfType<puzzle::GoalView>();
  Put(out, "goalEnlarged", goal ? rapidjson::Value(goal->enlarged) : rapidjson::Value(), a);
  Put(out, "title", ShownText<puzzle::LevelNumberText>(engine, a), a);
  if (!level) return Put(out, "figure", rapidjson::Value(), a);
  // The braces fill FaceMaterials by position, in the order top, left, right, clear; swapping two
  // of them would name the painted faces wrongly.
  const std::string text = FigureText(level->GetDataFigure(), {level->topMaterial, level->leftMaterial, level->rightMaterial, level->clearMaterial});
  Put(out, "figure", rapidjson::Value(text.c_str(), rapidjson::SizeType(text.size()), a), a);
}

void Tutorial(engine::Engine& engine, rapidjson::Value& out, Allocator& a) {
  const auto* t = engine.FindObjectOfType<puzzle::TutorialMain>();
  if (!t) return out.SetNull(), void();
  Put(out, "isRun", rapidjson::Value(t->isRun), a);
  // Index k ties init[k] to kInit[k] and ready[k] to kReady[k], so a further step needs an entry
  // in all four arrays and a higher bound in both loops.
  const bool init[] = {t->isInit0, t->isInit1, t->isInit2, t->isInit3, t->isInit4};
  const bool ready[] = {t->readyStep0, t->readyStep1, t->readyStep2, t->readyStep3, t->readyStep4};
  static const char* const kInit[] = {"isInit0", "isInit1", "isInit2", "isInit3", "isInit4"};
  static const char* const kReady[] = {"readyStep0", "readyStep1", "readyStep2", "readyStep3", "readyStep4"};
  for (int k = 0; k < 5; ++k) Put(out, kInit[k], rapidjson::Value(init[k]), a);
  for (int k = 0; k < 5; ++k) Put(out, kReady[k], rapidjson::Value(ready[k]), a);
  Put(out, "countDrawTriangle", rapidjson::Value(t->countDrawTriangle), a);
  Put(out, "distanceMove", rapidjson::Value(double(t->distanceMove)), a);
  Put(out, "distanceZoom", rapidjson::Value(double(t->distanceZoom)), a);
  Put(out, "progress", rapidjson::Value(double(t->Progress())), a);
}

}  // namespace

void RegisterProgressDump() {
  auto& d = DumpProviders::Global();
  d.Add("selection", Selection);
  d.Add("win", Win);
  d.Add("level", Level);
  d.Add("tutorial", Tutorial);
}

}  // namespace app
