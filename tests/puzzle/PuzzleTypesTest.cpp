// The puzzle components as a scene file wires them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneFile.h"
#include "puzzle/FigureToMatrix.h"
#include "puzzle/PuzzleTypes.h"
#include "puzzle/SaveFigure.h"
#include "puzzle/SelectColorButton.h"
#include "puzzle/SetColor.h"
#include "puzzle/TriangleState.h"

namespace {

// Events are wired by the names of object, component and method. `SetColor` refers to
// `TriangleState`, which comes after it in the list, so loading has to cope with forward
// references. The cell has no renderer here; the test adds one.
constexpr const char* kScene = R"({
  "materials": {"top": {"color": "#F2F0E6"}, "left": {"color": "#9AA6B2"},
                "right": {"color": "#4E5A66"}, "clear": {"color": "#00000000"}},
  "objects": [
    {"name": "Logic", "components": [
      {"type": "SetColor", "faceMaterial": {"material": "top"},
       "oldStateEvent": [{"target": "Logic", "component": "TriangleState", "call": "SaveOldState"}],
       "newStateEvent": [{"target": "Logic", "component": "TriangleState", "call": "SaveNewState"}]},
      {"type": "TriangleState"},
      {"type": "FigureToMatrix", "clearMaterial": {"material": "clear"}},
      {"type": "SaveFigure", "figureToMatrix": {"object": "Logic"}, "topMaterial": {"material": "top"},
       "leftMaterial": {"material": "left"}, "rightMaterial": {"material": "right"},
       "clearMaterial": {"material": "clear"}}]},
    {"name": "ClearButton", "components": [
      {"type": "SelectColorButton", "faceMaterial": {"material": "clear"}, "mode": "Clear",
       "selectColorEvent": [{"target": "Logic", "component": "SetColor", "call": "SelectMaterial"}]}]},
    {"name": "Cell", "components": [{"type": "Triangle", "direction": "Left", "i": 0, "j": 0}]}
  ]
})";

}  // namespace

TEST(PuzzleTypes, SceneFileWiresPainterHistoryAndButtons) {
  // Has to come before loading, because the scene text refers to the components by their type
  // names.
  puzzle::RegisterPuzzleTypes();
  puzzle::RegisterPuzzleTypes();  // a second call changes nothing
  engine::Engine engine;
  ASSERT_TRUE(engine::LoadSceneText(engine, "puzzle.json", kScene));

  engine::GameObject* logic = engine.Find("Logic");
  ASSERT_NE(logic, nullptr);
  auto* painter = logic->GetComponent<puzzle::SetColor>();
  auto* history = logic->GetComponent<puzzle::TriangleState>();
  auto* toMatrix = logic->GetComponent<puzzle::FigureToMatrix>();
  auto* saver = logic->GetComponent<puzzle::SaveFigure>();
  EXPECT_EQ(saver->figureToMatrix, toMatrix);
  const engine::MaterialRef top = painter->faceMaterial, clear = toMatrix->clearMaterial;
  // Stops if either material is missing, since the comparisons below would also succeed between
  // two null references.
  ASSERT_TRUE(top && clear);

  engine::GameObject* cell = engine.Find("Cell");
  // Starts as clear, so that painting with top is a real change. A cell already showing top would
  // raise no event.
  cell->AddComponent<engine::MeshRenderer>()->material = clear;
  // One line with a single cell, the smallest grid that can be recorded and saved.
  auto matrix = std::make_shared<puzzle::CellMatrix>(1);
  (*matrix)[0].emplace_back(cell);
  history->SetMatrix(matrix);
  // History and figure use the same matrix, so what the painter changes is also what `SaveFigure`
  // reads through `figureToMatrix`.
  toMatrix->SetMatrix(matrix);

  history->ActiveSaveState();
  // No event is connected in code, so a recorded step proves that the scene's `oldStateEvent` and
  // `newStateEvent` reach the history.
  painter->Set(cell);
  history->DeactiveSaveState();
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);
  EXPECT_EQ(history->newTriangleStateList[0].at(0).material, top);

  std::string saved;
  saver->saveEvent.Connect([&saved](const std::string& text) { saved = text; });
  saver->Save();
  // "l" comes from the direction Left in the scene, "t" from the cell's material being the saver's
  // `topMaterial`.
  EXPECT_EQ(saved, R"({"item":{"i":0,"j":0,"d":"l","f":"t"}})");

  // The button's material and mode reach the painter through the scene's `selectColorEvent`
  // connection alone.
  engine.Find("ClearButton")->GetComponent<puzzle::SelectColorButton>()->SelectColor();
  EXPECT_EQ(painter->faceMaterial, clear);
  EXPECT_EQ(painter->mode, puzzle::SetColor::Mode::Clear);
  // The enum is written by name, not as a number. It is None because the last thing the history
  // saw was a stroke.
  EXPECT_NE(engine::Registry::Instance().ToJson(*history).find("\"stateAction\":\"None\""), std::string::npos)
      << engine::Registry::Instance().ToJson(*history);
}
