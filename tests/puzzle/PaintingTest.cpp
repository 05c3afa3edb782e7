// Painting strokes, their undo history and the UI input switch.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Pointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "puzzle/GridClear.h"
#include "puzzle/InteractableState.h"
#include "puzzle/SelectColorButton.h"
#include "puzzle/SetColor.h"
#include "puzzle/TriangleState.h"
#include "PuzzleFixture.h"

using puzzle::Face;
using StateAction = puzzle::TriangleState::StateAction;

namespace {

using Cells = std::vector<std::pair<int, int>>;
using Snapshot = std::vector<engine::MaterialRef>;

// The painter and the history wired as the level scene wires them.
class Painting : public ::testing::Test {
 protected:
  // Must stay above `grid`: members are built in the order of declaration, and the grid creates
  // its cells in this engine.
  engine::Engine engine;
  puzzletest::TestGrid grid{engine};
  puzzle::SetColor* painter = nullptr;
  puzzle::TriangleState* history = nullptr;
  // Counts `selectTransformEvent`, which the painter raises for a cell it changes and not for one
  // that already shows the material.
  int transforms = 0;

  // Painter and history hold no reference to each other; the two state events are their only link.
  // A test that connects listeners of its own adds to these and does not replace them.
  void SetUp() override {
    auto* logic = engine.CreateObject("Logic");
    painter = logic->AddComponent<puzzle::SetColor>();
    history = logic->AddComponent<puzzle::TriangleState>();
    history->SetMatrix(grid.Ref());
    painter->selectTransformEvent.Connect([this](engine::GameObject*) { ++transforms; });
    painter->oldStateEvent.Connect([this](engine::GameObject* c) { history->SaveOldState(c); });
    painter->newStateEvent.Connect([this](engine::GameObject* c) { history->SaveNewState(c); });
  }

  // One touch: draw-start, each cell reached, draw-end.
  void Stroke(const Cells& cells, Face face) {
    painter->SelectMaterial(grid.materials.Of(face), face == Face::Clear ? puzzle::SetColor::Mode::Clear
                                                                         : puzzle::SetColor::Mode::Draw);
    // The stroke has to be open before the first `Set`, because the history ignores the painter's
    // events outside a stroke. Closing it turns the collected cells into one undo step.
    history->ActiveSaveState();
    for (const auto& [i, j] : cells) painter->Set(grid.Cell(i, j));
    history->DeactiveSaveState();
  }

  // Copies the materials line by line, so cell (i, j) is at index i * 10 + j. Two snapshots are
  // equal when each cell refers to the same shared material object, not merely to one of the same
  // name.
  Snapshot Now() const {
    Snapshot s;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) s.push_back(grid.Material(i, j));
    return s;
  }

  // The cursors mean little without the action. 1/1 after Prev means that step 1 is undone and one
  // step is applied; 1/1 after Next means that step 1 is redone and two are applied. After a
  // stroke the action is None and both cursors equal the number of steps.
  void ExpectCursors(int next, int prev, StateAction action) const {
    EXPECT_EQ(history->nextIndex, next);
    EXPECT_EQ(history->prevIndex, prev);
    EXPECT_EQ(history->stateAction, action);
  }
};

}  // namespace

// The history depends on this order: the old state is announced while the cell still has its
// former material, the new state after the change. The second `Set` on the same cell raises no
// event at all.
TEST_F(Painting, SetPaintsWithTheSharedMaterialAndSkipsCellsAlreadyShowingIt) {
  std::vector<std::string> order;
  painter->selectTransformEvent.Connect([&](engine::GameObject*) { order.push_back("select"); });
  painter->oldStateEvent.Connect([&](engine::GameObject* c) {
    order.push_back(c->GetComponent<engine::MeshRenderer>()->material == grid.materials.clear ? "old:clear" : "old:?");
  });
  painter->newStateEvent.Connect([&](engine::GameObject* c) {
    order.push_back(c->GetComponent<engine::MeshRenderer>()->material == grid.materials.top ? "new:top" : "new:?");
  });
  painter->SelectMaterial(grid.materials.top, puzzle::SetColor::Mode::Draw);
  painter->Set(grid.Cell(2, 3));
  painter->Set(grid.Cell(2, 3));
  EXPECT_EQ(order, (std::vector<std::string>{"select", "old:clear", "new:top"}));
  EXPECT_EQ(grid.Material(2, 3).get(), grid.materials.top.get());
}

// Cell (0, 1) belongs to both A and B, so undoing B must bring back A's top material and not the
// clear one.
TEST_F(Painting, WorkedUndoRedoSequence) {
  const Snapshot fresh = Now();
  Stroke({{0, 0}, {0, 1}}, Face::Top);  // A
  const Snapshot afterA = Now();
  Stroke({{0, 1}, {1, 1}}, Face::Left);  // B
  const Snapshot afterB = Now();
  // Both lists have one element per stroke, and equal indices belong together: what the cells
  // showed before it and after it.
  ASSERT_EQ(history->newTriangleStateList.size(), 2u);
  ASSERT_EQ(history->oldTriangleStateList.size(), 2u);
  ExpectCursors(2, 2, StateAction::None);

  history->PrevState();  // B undone
  ExpectCursors(1, 1, StateAction::Prev);
  EXPECT_EQ(Now(), afterA);
  history->PrevState();  // A undone
  ExpectCursors(0, 0, StateAction::Prev);
  EXPECT_EQ(Now(), fresh);
  history->PrevState();  // O[0] again: no change
  ExpectCursors(0, 0, StateAction::Prev);
  EXPECT_EQ(Now(), fresh);

  history->NextState();  // A redone
  ExpectCursors(0, 0, StateAction::Next);
  EXPECT_EQ(Now(), afterA);
  history->NextState();  // B redone
  ExpectCursors(1, 1, StateAction::Next);
  EXPECT_EQ(Now(), afterB);
  history->NextState();  // stays, N[1] applied again
  ExpectCursors(1, 1, StateAction::Next);
  EXPECT_EQ(Now(), afterB);

  // Coming from Next, the step to undo is the one under the cursor, so the cursors stay at 1 and
  // only the action changes. Coming from None, as in the first undo above, they go from 2 to 1
  // first.
  history->PrevState();  // B undone once more: cursors 1/1, Prev
  ExpectCursors(1, 1, StateAction::Prev);
  EXPECT_EQ(Now(), afterA);
  // One step is applied at this point, so C is stored at index 1 over B, and the list keeps its
  // size of 2.
  Stroke({{5, 5}}, Face::Right);  // C replaces B
  ExpectCursors(2, 2, StateAction::None);
  ASSERT_EQ(history->newTriangleStateList.size(), 2u);
  ASSERT_EQ(history->newTriangleStateList[1].size(), 1u);
  EXPECT_EQ(history->newTriangleStateList[1][0].i, 5);
  EXPECT_EQ(history->newTriangleStateList[1][0].material, grid.materials.right);
  // The old state of C is clear, since (5, 5) was never painted before.
  EXPECT_EQ(history->oldTriangleStateList[1][0].material, grid.materials.clear);

  history->PrevState();
  history->PrevState();
  EXPECT_EQ(Now(), fresh);
  history->NextState();
  history->NextState();
  Snapshot want = afterA;
  // Index 55 is cell (5, 5), from 5 * 10 + 5. The rest must equal the state after A, so (1, 1),
  // which only B had painted, is clear.
  want[55] = grid.materials.right;
  EXPECT_EQ(Now(), want);  // no trace of B: no redo branch remains
}

// After a redo the cursor points at a step that is applied, after an undo at one that is not. The
// next stroke must go behind the former but over the latter.
TEST_F(Painting, AStrokeAfterARedoIsTheLastAppliedStepAndDropsWhatWasStillToRedo) {
  Stroke({{0, 0}}, Face::Top);   // A
  Stroke({{0, 1}}, Face::Left);  // B
  Stroke({{0, 2}}, Face::Right);  // C
  history->PrevState();
  history->PrevState();
  history->NextState();  // B redone, C still to redo
  // A and B are applied, so D takes index 2, where C was, and the size stays 3.
  Stroke({{4, 4}}, Face::Top);  // D replaces C
  ASSERT_EQ(history->newTriangleStateList.size(), 3u);
  EXPECT_EQ(history->newTriangleStateList[2][0].i, 4);
  EXPECT_EQ(history->AppliedSteps(), 3);
  EXPECT_FALSE(history->CanRedo());
  history->PrevState();
  history->NextState();  // D undone and redone: nothing left to redo
  // D is redone and under the cursor. E must become the fourth step; storing it at the cursor
  // would lose D, and a later undo could no longer take D back.
  Stroke({{5, 5}}, Face::Left);  // E
  EXPECT_EQ(history->AppliedSteps(), 4);
  EXPECT_FALSE(history->CanRedo());
  history->PrevState();  // E undone
  EXPECT_EQ(grid.Material(5, 5), grid.materials.clear);
  EXPECT_EQ(grid.Material(4, 4), grid.materials.top);
  // C was dropped when D was drawn, so nothing may bring its cell back.
  EXPECT_EQ(grid.Material(0, 2), grid.materials.clear);
}

// Five calls to `Set` change three cells. The repeats find their material already in place and
// raise no events, so the stroke has no second entry whose old state would be the stroke's own
// colour.
TEST_F(Painting, StrokeRecordsEachChangedCellOnceInPaintingOrder) {
  Stroke({{3, 3}, {3, 4}, {3, 3}, {3, 4}, {3, 5}}, Face::Top);
  EXPECT_EQ(transforms, 3);
  const auto& stroke = history->oldTriangleStateList.at(0);
  ASSERT_EQ(stroke.size(), 3u);
  EXPECT_EQ(stroke[0].j, 3);
  EXPECT_EQ(stroke[2].j, 5);
  EXPECT_EQ(history->newTriangleStateList.at(0).size(), 3u);
}

// If such strokes were stored, the user would press Undo and see nothing happen.
TEST_F(Painting, StrokesThatChangeNothingAreNoSteps) {
  Stroke({{4, 4}}, Face::Top);
  Stroke({{4, 4}}, Face::Top);  // the same shade again, twice
  Stroke({{4, 4}}, Face::Top);
  Stroke({}, Face::Left);       // a stroke over no cell
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);
  history->PrevState();  // one Undo takes the tap back
  EXPECT_EQ(grid.Material(4, 4), grid.materials.clear);
  EXPECT_FALSE(history->CanUndo());

  // Nor does an empty stroke after an undo drop the step that can be redone.
  Stroke({}, Face::Top);
  EXPECT_TRUE(history->CanRedo());
  history->NextState();
  EXPECT_EQ(grid.Material(4, 4), grid.materials.top);
}

// Undo and redo without any step must leave the cursors alone, otherwise the first stroke would be
// stored or undone at a wrong index.
TEST_F(Painting, UndoAndRedoOnAnEmptyHistoryChangeNothingAndTheNextStrokeIsStepOne) {
  const Snapshot fresh = Now();
  history->PrevState();
  history->NextState();
  history->PrevState();
  EXPECT_EQ(Now(), fresh);
  Stroke({{0, 9}}, Face::Left);
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);
  history->PrevState();
  EXPECT_EQ(Now(), fresh);
  history->NextState();
  EXPECT_EQ(grid.Material(0, 9), grid.materials.left);
}

TEST_F(Painting, RedoRightAfterAStrokeReappliesItAndAClearBrushStrokeUndoes) {
  Stroke({{1, 1}, {1, 2}}, Face::Right);
  const Snapshot painted = Now();
  // Nothing is undone, so redo applies the newest step once more, which leaves the grid as it is.
  history->NextState();
  EXPECT_EQ(Now(), painted);

  // Clear is recorded like any other material. The cells come in the opposite order to the first
  // stroke, which makes no difference to the undo.
  Stroke({{1, 2}, {1, 1}}, Face::Clear);
  EXPECT_EQ(grid.Material(1, 1), grid.materials.clear);
  history->PrevState();
  EXPECT_EQ(Now(), painted);
}

TEST_F(Painting, RecordingOnlyBetweenDrawStartAndDrawEnd) {
  history->DeactiveSaveState();  // no stroke open: nothing stored
  EXPECT_TRUE(history->newTriangleStateList.empty());
  history->ActiveSaveState();
  painter->SelectMaterial(grid.materials.top, puzzle::SetColor::Mode::Draw);
  painter->Set(grid.Cell(0, 0));
  history->ActiveSaveState();  // a second finger: the same stroke goes on
  painter->Set(grid.Cell(0, 1));
  history->DeactiveSaveState();
  // Two cells in one step show that the second start neither emptied the open stroke nor closed it
  // as a step of its own.
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);
  EXPECT_EQ(history->newTriangleStateList[0].size(), 2u);
}

TEST_F(Painting, CellOutsideTheGridIsPaintedButNotRecorded) {
  // It has the components of a cell but is not in the matrix, so undo would have no grid position
  // through which to reach it.
  auto* stray = engine.CreateObject("Stray");
  stray->AddComponent<puzzle::Triangle>();
  stray->AddComponent<engine::MeshRenderer>()->material = grid.materials.clear;
  history->ActiveSaveState();
  painter->SelectMaterial(grid.materials.top, puzzle::SetColor::Mode::Draw);
  painter->Set(stray);
  history->DeactiveSaveState();
  EXPECT_EQ(stray->GetComponent<engine::MeshRenderer>()->material, grid.materials.top);
  EXPECT_TRUE(history->oldTriangleStateList.empty());  // nothing recorded, so no step either
  history->PrevState();
  EXPECT_EQ(grid.Material(0, 0), grid.materials.clear);  // cell (0, 0) is not mistaken for it
}

// `GridClear` gets the matrix, the clear material and the history directly and does not go through
// the painter, so its recording needs a test of its own.
TEST_F(Painting, ClearIsOneStepThatUndoRestoresExactlyAndRedoRepeats) {
  auto* clearer = engine.CreateObject("Clearer")->AddComponent<puzzle::GridClear>();
  clearer->SetMatrix(grid.Ref());
  clearer->clearMaterial = grid.materials.clear;
  clearer->triangleState = history;

  clearer->Clear();  // an empty grid: nothing to record
  EXPECT_TRUE(history->newTriangleStateList.empty());

  Stroke({{2, 2}}, Face::Top);
  // Painting the cell twice gives it two steps, so the test can tell whether the undo of a clear
  // restores the latest colour or an earlier one.
  Stroke({{2, 2}}, Face::Left);  // recoloured
  const Snapshot beforeSecond = Now();
  Stroke({{3, 3}}, Face::Right);
  const Snapshot drawn = Now();
  // Made from a copy of the painted grid with each material replaced by clear, since no snapshot
  // was taken before the first stroke.
  const Snapshot fresh = [&] {
    Snapshot s = drawn;
    for (auto& m : s) m = grid.materials.clear;
    return s;
  }();
  clearer->Clear();
  EXPECT_EQ(Now(), fresh);
  // Three strokes and the clear. Clearing the empty grid at the start added no step.
  ASSERT_EQ(history->newTriangleStateList.size(), 4u);
  EXPECT_EQ(history->newTriangleStateList[3].size(), 2u);  // the two painted cells, in one step

  history->PrevState();
  EXPECT_EQ(Now(), drawn);
  history->NextState();
  EXPECT_EQ(Now(), fresh);
  // The first undo takes back the clear, the second the stroke on (3, 3). Cell (2, 2) must then
  // show left, its second colour.
  history->PrevState();
  history->PrevState();
  EXPECT_EQ(Now(), beforeSecond);  // the left cell alone, not a lone top cell
}

TEST_F(Painting, UndoAndRedoGroupsAreInteractableOnlyWithAStepToUndoOrRedo) {
  auto* undo = engine.CreateObject("Undo")->AddComponent<engine::ui::CanvasGroup>();
  auto* redo = engine.CreateObject("Redo")->AddComponent<engine::ui::CanvasGroup>();
  history->undoGroup = undo;
  history->redoGroup = redo;
  // The groups are assigned before the first frame, and after it both are off. No further `Step`
  // follows, so the later changes must come straight from the strokes, undos and redos.
  engine.Step();
  // Reads both flags anew at each call, as the pair {undo, redo}.
  auto shown = [&] { return std::pair{undo->interactable, redo->interactable}; };
  EXPECT_EQ(shown(), std::pair(false, false));
  Stroke({{1, 1}}, Face::Top);
  EXPECT_EQ(shown(), std::pair(true, false));
  history->PrevState();
  EXPECT_EQ(shown(), std::pair(false, true));
  history->NextState();
  EXPECT_EQ(shown(), std::pair(true, false));
  history->PrevState();
  Stroke({{1, 2}}, Face::Left);  // a new stroke drops the redo step
  EXPECT_EQ(shown(), std::pair(true, false));
}

// Emptied while a step is still to redo, the more demanding case: a remnant of it would paint (2,
// 2) again at the `NextState` below.
TEST_F(Painting, ClearEmptiesTheHistory) {
  Stroke({{2, 2}}, Face::Top);
  history->PrevState();
  history->Clear();
  ExpectCursors(0, 0, StateAction::None);
  EXPECT_TRUE(history->newTriangleStateList.empty());
  EXPECT_TRUE(history->oldTriangleStateList.empty());
  history->NextState();
  EXPECT_EQ(grid.Material(2, 2), grid.materials.clear);
}

TEST_F(Painting, ColourButtonSelectsItsMaterialUnlessSwitchedOff) {
  auto* button = engine.CreateObject("ClearButton")->AddComponent<puzzle::SelectColorButton>();
  button->faceMaterial = grid.materials.clear;
  button->mode = puzzle::SetColor::Mode::Clear;
  button->selectColorEvent.Connect([this](const puzzle::ColorSelection& s) { painter->SelectMaterial(s); });
  // Starts from another material and mode, so that the button's effect, or its absence, can be
  // seen.
  painter->SelectMaterial(grid.materials.top, puzzle::SetColor::Mode::Draw);

  // A button that is switched off raises no event, so the painter keeps the top material.
  button->isActveButton = false;
  button->SelectColor();
  EXPECT_EQ(painter->faceMaterial, grid.materials.top);
  button->isActveButton = true;
  button->SelectColor();
  EXPECT_EQ(painter->faceMaterial, grid.materials.clear);
  EXPECT_EQ(painter->mode, puzzle::SetColor::Mode::Clear);
}

TEST_F(Painting, ColourButtonAttachesToItsClickAtStartAndTakesItsImagesColour) {
  engine::GameObject* object = engine.CreateObject("LeftButton");
  object->AddRect();
  auto* image = object->AddComponent<engine::ui::Image>();
  image->color = engine::Color{0.75f, 0.54f, 0.36f, 1};
  auto* click = object->AddComponent<engine::ui::Button>();
  auto* button = object->AddComponent<puzzle::SelectColorButton>();
  button->faceMaterial = grid.materials.left;
  int selections = 0;
  button->selectColorEvent.Connect([&](const puzzle::ColorSelection& s) {
    ++selections;
    painter->SelectMaterial(s);
  });
  // The first frame lets the button find the image and the click component on its own object. All
  // three have to be there before it.
  engine.Step();
  EXPECT_EQ(button->image, image);
  EXPECT_EQ(button->color, image->color);

  // Raises the click itself instead of calling `SelectColor`, so the connection made at start is
  // what gets tested.
  click->onClick.Raise();
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(painter->faceMaterial, grid.materials.left);

  // Gone, it no longer answers the button that stays.
  engine.Destroy(button);
  engine.Step();
  // The `Button` component is still there. A connection left behind would bring the count to 2 or
  // call into a destroyed component.
  click->onClick.Raise();
  EXPECT_EQ(selections, 1);
}

TEST_F(Painting, ActiveBorderShowsOnlyThePressedButtonsFrame) {
  std::vector<engine::GameObject*> frames;
  for (int k = 0; k < 4; ++k) {
    frames.push_back(engine.CreateObject("Frame" + std::to_string(k)));
    painter->borderButtons.push_back(frames.back());
  }
  // Only the frame passed in stays active; the other three in `borderButtons` are switched off.
  painter->ActiveBorder(frames[2]);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(frames[static_cast<std::size_t>(k)]->activeSelf(), k == 2);
}

TEST(InteractableStateTest, SceneStartsWithInputOffAndNamedAnimationsSwitchIt) {
  engine::Engine engine;
  // The state switches pointer input on and off through this dispatcher, so its `enabled` flag is
  // what the test reads.
  auto* input = engine.AddSystem(std::make_unique<engine::PointerDispatcher>(engine));
  auto* state = engine.CreateObject("Interactable")->AddComponent<puzzle::InteractableState>();
  auto* second = engine.CreateObject("Interactable2")->AddComponent<puzzle::InteractableState>();
  state->animationNameActive = {"x", "open"};
  state->animationNameDeactive = {"close"};
  // The first one created is the shared instance, and a later one does not take its place.
  EXPECT_EQ(puzzle::InteractableState::Instance(), state);
  EXPECT_NE(puzzle::InteractableState::Instance(), second);

  // The first frame switches input off, so a scene takes no touches until a listed animation has
  // been reported.
  engine.Step();
  EXPECT_FALSE(input->enabled());
  state->Active("x");
  EXPECT_TRUE(input->enabled());
  state->Deactive("x");  // "x" names only an activating animation
  EXPECT_TRUE(input->enabled());
  state->Deactive("Close");  // exact, case-sensitive
  EXPECT_TRUE(input->enabled());
  state->Deactive("close");
  EXPECT_FALSE(input->enabled());
  state->Active("open");
  EXPECT_TRUE(input->enabled());

  // `second` is still alive, yet it does not move up: once the first has gone, there is no
  // instance.
  engine.Destroy(&state->gameObject());
  engine.Step();
  EXPECT_EQ(puzzle::InteractableState::Instance(), nullptr);  // a left scene's instance counts as none
}
