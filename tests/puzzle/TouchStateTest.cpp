// Touch input on a real grid: pointer notifications through Input::Inject and the dispatcher, the
// grid camera's hit test, the painter and the undo recorder wired as a level scene wires them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"
#include "engine/ui/UiSystem.h"
#include "puzzle/GridMove.h"
#include "puzzle/GridScene.h"
#include "puzzle/GridZoom.h"
#include "puzzle/SetColor.h"
#include "puzzle/TouchState.h"
#include "puzzle/TriangleState.h"

namespace {

using engine::InjectedEvent;
using engine::Vec2;

class TouchGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    input = engine.AddSystem(std::make_unique<engine::Input>(engine::CreateSdlInputBackend(), &engine));
    engine.AddSystem(std::make_unique<engine::PointerDispatcher>(engine));
    engine::ui::InstallUi(engine);  // lays the grid out
    grid = std::make_unique<puzzletest::GridScene>(engine);

    camera = engine.CreateObject("GridCamera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 8;  // 120 canvas pixels per world unit: the whole grid is on screen

    engine::GameObject* logic = engine.CreateObject("Logic");
    touch = logic->AddComponent<puzzle::TouchState>();
    touch->cam = camera;
    painter = logic->AddComponent<puzzle::SetColor>();
    painter->faceMaterial = grid->materials.top;
    history = logic->AddComponent<puzzle::TriangleState>();
    zoom = logic->AddComponent<puzzle::GridZoom>();
    zoom->grid = {grid->container};
    zoom->sensitivity = 0.01f;
    move = logic->AddComponent<puzzle::GridMove>();
    move->grid = grid->container;
    move->cam = camera;

    grid->generation->createEvent.Connect([this](const puzzle::CellMatrixRef& m) { history->SetMatrix(m); });
    touch->runDrawEvent.Connect([this] { ++drawStarts; history->ActiveSaveState(); });
    touch->endDrawEvent.Connect([this] { ++drawEnds; history->DeactiveSaveState(); });
    touch->selectTransformEvent.Connect([this](engine::GameObject* cell) { hits.push_back(cell); painter->Set(cell); });
    touch->zoomEvent.Connect([this](float v) { zooms.push_back(v); zoom->SetDelta(v); });
    touch->moveEvent.Connect([this](Vec2 v) { moves.push_back(v); move->SetDelta(v); });
    painter->oldStateEvent.Connect([this](engine::GameObject* cell) { changed.push_back(cell); history->SaveOldState(cell); });
    painter->newStateEvent.Connect([this](engine::GameObject* cell) { history->SaveNewState(cell); });
    Frames(2);  // generation, then layout; also drains events another test may have left queued
  }

  void Frames(int n) {
    for (int k = 0; k < n; ++k) engine.Step();
  }
  Vec2 CellOnScreen(int i, int j) const { return camera->WorldToScreen(grid->Centroid(i, j)); }
  void Inject(InjectedEvent::Kind kind, int64_t finger, Vec2 screen) { input->Inject({kind, finger, screen, engine::KeyCode::None, {}}); }
  // Fingers move together along straight lines, one step a frame: down, `steps` moves, up.
  void Gesture(const std::vector<Vec2>& from, const std::vector<Vec2>& to, int steps) {
    for (std::size_t f = 0; f < from.size(); ++f) Inject(InjectedEvent::Kind::FingerDown, nextFinger + int64_t(f), from[f]);
    Frames(1);
    for (int k = 1; k <= steps; ++k) {
      for (std::size_t f = 0; f < from.size(); ++f)
        Inject(InjectedEvent::Kind::FingerMove, nextFinger + int64_t(f), engine::Lerp(from[f], to[f], float(k) / float(steps)));
      Frames(1);
    }
    for (std::size_t f = 0; f < from.size(); ++f) Inject(InjectedEvent::Kind::FingerUp, nextFinger + int64_t(f), to[f]);
    Frames(1);
    nextFinger += int64_t(from.size());
  }
  int PaintedCells() const {
    int n = 0;
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j) n += grid->Material(i, j) != grid->materials.clear ? 1 : 0;
    return n;
  }

  engine::Engine engine;
  engine::Input* input = nullptr;
  std::unique_ptr<puzzletest::GridScene> grid;
  engine::Camera* camera = nullptr;
  puzzle::TouchState* touch = nullptr;
  puzzle::SetColor* painter = nullptr;
  puzzle::TriangleState* history = nullptr;
  puzzle::GridZoom* zoom = nullptr;
  puzzle::GridMove* move = nullptr;
  int drawStarts = 0, drawEnds = 0;
  std::vector<engine::GameObject*> hits, changed;
  std::vector<float> zooms;
  std::vector<Vec2> moves;
  int64_t nextFinger = 7000;
};

TEST_F(TouchGrid, TapPaintsTheCellUnderTheFinger) {
  Gesture({CellOnScreen(3, 4)}, {CellOnScreen(3, 4)}, 0);
  EXPECT_EQ(grid->Material(3, 4), grid->materials.top);
  EXPECT_EQ(PaintedCells(), 1);
  EXPECT_EQ(drawStarts, 1);
  EXPECT_EQ(drawEnds, 1);
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);
  EXPECT_EQ(history->newTriangleStateList[0].size(), 1u);

  // Both orientations hit exactly: the left-pointing neighbour gets the next tap.
  Gesture({CellOnScreen(3, 5)}, {CellOnScreen(3, 5)}, 0);
  EXPECT_EQ(grid->Material(3, 5), grid->materials.top);
  EXPECT_EQ(PaintedCells(), 2);
}

// The tap threshold is exact, so the handler is driven with exact positions.
TEST_F(TouchGrid, ReleaseWithinValueDrawDetectIsATap) {
  struct Case { float offset; bool paints; };
  for (const Case& c : {Case{0.f, true}, Case{0.5f, true}, Case{0.99f, true}, Case{1.f, false}, Case{3.f, false}}) {
    grid->Material(5, 5) = grid->materials.clear;
    const Vec2 p = CellOnScreen(5, 5);
    engine::PointerEventData down;
    down.position = p;
    touch->OnPointerDown(down);
    engine::PointerEventData up = down;
    up.position = p + Vec2{0, c.offset};
    touch->OnPointerUp(up);
    EXPECT_EQ(grid->Material(5, 5) == grid->materials.top, c.paints) << "offset " << c.offset;
    EXPECT_EQ(touch->upPosition, up.position);
    Frames(1);
  }
}

TEST_F(TouchGrid, TapOnNothingOrOnAnInactiveCellPaintsNothing) {
  grid->Cell(2, 2)->GetComponent<puzzle::Triangle>()->isActive = false;
  Gesture({CellOnScreen(2, 2)}, {CellOnScreen(2, 2)}, 0);
  Gesture({{540, 100}}, {{540, 100}}, 0);  // above the grid
  EXPECT_EQ(PaintedCells(), 0);
  EXPECT_EQ(drawStarts, 0);
  EXPECT_EQ(drawEnds, 0);
  touch->activeDraw = false;
  Gesture({CellOnScreen(4, 4)}, {CellOnScreen(4, 4)}, 0);
  EXPECT_EQ(PaintedCells(), 0);
}

TEST_F(TouchGrid, OneFingerDragPaintsEachCellOnceAndEndsOnce) {
  // Along line 4's centre, from the centroid of (4, 2) to that of (4, 6): exactly five cells. Steps
  // of about 10 pixels put the first drag notification (past the 10 pixel threshold) still in (4, 2).
  constexpr int kSteps = 40;
  Gesture({CellOnScreen(4, 2)}, {CellOnScreen(4, 6)}, kSteps);

  EXPECT_GE(drawStarts, kSteps);  // at least one per drag notification over an active cell
  EXPECT_EQ(hits.size(), std::size_t(drawStarts));
  ASSERT_EQ(changed.size(), 5u);
  for (int j = 2; j <= 6; ++j) {
    EXPECT_EQ(changed[std::size_t(j - 2)], grid->Cell(4, j)) << "column " << j;
    EXPECT_EQ(grid->Material(4, j), grid->materials.top);
  }
  EXPECT_EQ(PaintedCells(), 5);
  EXPECT_EQ(drawEnds, 1);
  EXPECT_FALSE(touch->isDraw);
  ASSERT_EQ(history->newTriangleStateList.size(), 1u);  // one stroke, one undo step
  EXPECT_EQ(history->newTriangleStateList[0].size(), 5u);

  history->PrevState();
  EXPECT_EQ(PaintedCells(), 0);
}

TEST_F(TouchGrid, FastDragPaintsEveryCellItsPathCrossesStartCellIncluded) {
  // Line 4 from the centroid of (4, 0) to that of (4, 9): about 900 pixels, sampled far apart. The
  // path meets the cells above and below only at the tips where the line's cells touch; with four
  // notifications the second lands exactly on such a tip, shared by four cells.
  for (int steps : {4, 1}) {
    SCOPED_TRACE(std::to_string(steps) + " drag notifications");
    for (int j = 0; j < 10; ++j) grid->Material(4, j) = grid->materials.clear;
    changed.clear();
    Gesture({CellOnScreen(4, 0)}, {CellOnScreen(4, 9)}, steps);
    ASSERT_EQ(changed.size(), 10u);
    for (int j = 0; j < 10; ++j) EXPECT_EQ(changed[std::size_t(j)], grid->Cell(4, j)) << "column " << j;
    EXPECT_EQ(PaintedCells(), 10);
  }
  // Each drag is one undo step.
  ASSERT_EQ(history->newTriangleStateList.size(), 2u);
  EXPECT_EQ(history->newTriangleStateList[1].size(), 10u);
}

TEST_F(TouchGrid, ADragPaintsTheCellItStartsOnHoweverLittleOfItsPathLiesThere) {
  // Pressed 4 pixels inside the tip of (4, 2), where it meets (4, 3); the first notification is
  // already in (4, 4).
  const Vec2 tip = engine::Lerp(CellOnScreen(4, 2), CellOnScreen(4, 3), 0.5f);
  Gesture({tip - Vec2{4, 0}}, {CellOnScreen(4, 4)}, 1);
  EXPECT_EQ(grid->Material(4, 2), grid->materials.top);
  EXPECT_EQ(grid->Material(4, 3), grid->materials.top);
  EXPECT_EQ(grid->Material(4, 4), grid->materials.top);
  EXPECT_EQ(PaintedCells(), 3);
}

TEST_F(TouchGrid, DiagonalDragPaintsAConnectedPathBetweenItsEnds) {
  Gesture({CellOnScreen(1, 1)}, {CellOnScreen(8, 7)}, 2);
  EXPECT_EQ(grid->Material(1, 1), grid->materials.top);
  EXPECT_EQ(grid->Material(8, 7), grid->materials.top);
  // Consecutive painted cells share an edge: the path left no hole. Cells of a line share their
  // vertical edge with a side neighbour; a cell shares its slanted edges with the cells above and
  // below it in its own column.
  ASSERT_GE(changed.size(), 8u);
  for (std::size_t k = 1; k < changed.size(); ++k) {
    const auto* a = changed[k - 1]->GetComponent<puzzle::Triangle>();
    const auto* b = changed[k]->GetComponent<puzzle::Triangle>();
    const bool sideBySide = a->i == b->i && std::abs(a->j - b->j) == 1;
    const bool stacked = a->j == b->j && std::abs(a->i - b->i) == 1;
    EXPECT_TRUE(sideBySide || stacked) << "(" << a->i << ", " << a->j << ") then (" << b->i << ", " << b->j << ")";
  }
}

TEST_F(TouchGrid, DrawEndComesInTheFirstFrameWithoutFingers) {
  const Vec2 p = CellOnScreen(1, 1);
  Inject(InjectedEvent::Kind::FingerDown, 1, p);
  Frames(1);
  Inject(InjectedEvent::Kind::FingerMove, 1, p + Vec2{12, 0});
  Frames(1);
  EXPECT_TRUE(touch->isDraw);
  Frames(3);  // the finger rests: the stroke stays open
  EXPECT_EQ(drawEnds, 0);
  Inject(InjectedEvent::Kind::FingerUp, 1, p + Vec2{12, 0});
  Frames(1);
  EXPECT_EQ(drawEnds, 1);
  Frames(2);
  EXPECT_EQ(drawEnds, 1);
}

TEST_F(TouchGrid, ThreeFingersDoNothing) {
  touch->activeMove = touch->activeZoom = true;
  const engine::Vec2 offset = move->Offset();
  // Spreading and sliding together: with three fingers down no evaluation runs.
  Gesture({CellOnScreen(2, 2), CellOnScreen(2, 7), CellOnScreen(7, 4)},
          {CellOnScreen(1, 0), CellOnScreen(1, 9), CellOnScreen(8, 4)}, 20);
  // Three fingers that rest and lift where they went down are no tap either.
  Gesture({CellOnScreen(3, 3), CellOnScreen(5, 5), CellOnScreen(7, 7)},
          {CellOnScreen(3, 3), CellOnScreen(5, 5), CellOnScreen(7, 7)}, 3);
  EXPECT_EQ(PaintedCells(), 0);
  EXPECT_EQ(drawStarts, 0);
  EXPECT_EQ(drawEnds, 0);
  EXPECT_EQ(grid->container->transform.localScale, (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(move->Offset(), offset);
  for (float z : zooms) EXPECT_EQ(z, 0.f);
  for (Vec2 m : moves) EXPECT_EQ(m, Vec2{});
}

TEST_F(TouchGrid, TwoFingerTapPaintsNothing) {
  Gesture({CellOnScreen(3, 3), CellOnScreen(6, 6)}, {CellOnScreen(3, 3), CellOnScreen(6, 6)}, 0);
  EXPECT_EQ(PaintedCells(), 0);
}

// Two fingers down (the finger count comes from Input), then drag notifications straight to the
// handler so each evaluation is one call.
TEST_F(TouchGrid, ZoomWarmsUpForThreeEvaluations) {
  touch->activeZoom = true;
  Inject(InjectedEvent::Kind::FingerDown, 1, {400, 1500});
  Inject(InjectedEvent::Kind::FingerDown, 2, {600, 1500});
  Frames(1);
  ASSERT_EQ(input->touchCount(), 2);
  auto note = [](int id, float x) {
    engine::PointerEventData d;
    d.pointerId = id;
    d.position = {x, 1500};
    return d;
  };
  touch->OnBeginDrag(note(0, 400));
  touch->OnBeginDrag(note(1, 600));
  // Each evaluation compares the two latest positions recorded before it.
  const std::vector<engine::PointerEventData> drags = {note(0, 390), note(1, 610), note(0, 380), note(1, 620)};
  for (std::size_t k = 0; k < 3; ++k) {
    touch->OnDrag(drags[k]);
    EXPECT_EQ(touch->zoomDelta, 0.f) << "evaluation " << k + 1;
    EXPECT_EQ(touch->countGetValueZoom, int(k) + 1);
  }
  touch->OnDrag(drags[3]);  // distance 210 -> 230
  EXPECT_FLOAT_EQ(touch->zoomDelta, 20);

  zooms.clear();
  Frames(1);  // at 60 frames a second the pending amount passes on whole
  ASSERT_EQ(zooms.size(), 1u);
  EXPECT_FLOAT_EQ(zooms[0], 20);
  EXPECT_FLOAT_EQ(touch->zoomDelta, 0);
  EXPECT_FLOAT_EQ(grid->container->transform.localScale.x, 1.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(zooms.back(), 0);

  // Fingers up: the warm-up starts again.
  Inject(InjectedEvent::Kind::FingerUp, 1, {400, 1500});
  Inject(InjectedEvent::Kind::FingerUp, 2, {600, 1500});
  Frames(1);
  EXPECT_EQ(touch->countGetValueZoom, 0);
}

TEST_F(TouchGrid, PinchThroughThePointerPathZoomsAndSpreadStaysWithinMaxScale) {
  touch->activeZoom = true;
  zoom->sensitivity = 1;  // any spread reaches the limit
  const Vec2 c = CellOnScreen(5, 5);
  Gesture({c - Vec2{100, 0}, c + Vec2{100, 0}}, {c - Vec2{400, 0}, c + Vec2{400, 0}}, 12);
  EXPECT_EQ(grid->container->transform.localScale, (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(zoom->currentScale, (engine::Vec3{2, 2, 2}));
  EXPECT_EQ(PaintedCells(), 0);
}

TEST(GridZoom, ScaleLimits) {
  struct Case { float scale, delta, expected; };
  for (const Case& c : {Case{1.9f, 0.3f, 2}, Case{1.05f, -0.3f, 1}, Case{1.5f, 0.2f, 1.7f}, Case{1, 0, 1}}) {
    engine::Engine engine;
    auto* zoom = engine.CreateObject("Zoom")->AddComponent<puzzle::GridZoom>();
    engine::GameObject* a = engine.CreateObject("A");
    engine::GameObject* b = engine.CreateObject("B");
    a->transform.localScale = b->transform.localScale = {c.scale, c.scale, c.scale};
    zoom->grid = {a, b};
    zoom->SetDelta(c.delta);
    for (auto* rect : {a, b}) {
      EXPECT_FLOAT_EQ(rect->transform.localScale.x, c.expected) << c.scale << " + " << c.delta;
      EXPECT_FLOAT_EQ(rect->transform.localScale.z, c.expected);
    }
    EXPECT_FLOAT_EQ(zoom->currentScale.y, c.expected);
  }
}

TEST(GridMove, GlidesBackInsideTheLimitsOnceNoFingerIsDown) {
  engine::Engine engine;  // 60 frames a second: 1/6 of the way per frame at speed 10
  engine::GameObject* rect = engine.CreateObject("Grid");
  rect->AddRect().rect = {-4, -2, 8, 4};
  auto* move = engine.CreateObject("Move")->AddComponent<puzzle::GridMove>();
  move->grid = rect;
  move->xMax = 1;  // the offset may reach 4 * 1 - 1 = 3 to the right
  engine.Step();
  move->SetDelta({10, 0});
  EXPECT_EQ(move->Offset(), (Vec2{10, 0}));
  float expected = 10;
  for (int frame = 0; frame < 3; ++frame) {
    engine.Step();
    expected += (3 - expected) * (10.f / 60.f);
    EXPECT_NEAR(move->Offset().x, expected, 1e-4) << "frame " << frame;
    EXPECT_FLOAT_EQ(move->position.x, 3);
  }
  move->SetDelta({0, -9});  // below the lower limit -2 - 0
  for (int frame = 0; frame < 120; ++frame) engine.Step();
  EXPECT_NEAR(move->Offset().x, 3, 1e-3);
  EXPECT_NEAR(move->Offset().y, -2, 1e-3);
}

// Limits of half the grid's size hold a grid of scale 1 in place, from the first frame on (before
// the first layout pass the rectangle is empty and must not count as limits).
TEST(GridMove, AGridInsideItsLimitsStaysPutFromTheStart) {
  engine::Engine engine;
  engine::ui::InstallUi(engine);
  engine::GameObject* rect = engine.CreateObject("Grid");
  rect->AddRect().sizeDelta = {8, 4};
  auto* move = engine.CreateObject("Move")->AddComponent<puzzle::GridMove>();
  move->grid = rect;
  move->xMin = -4;
  move->xMax = 4;
  move->yMin = -2;
  move->yMax = 2;
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step();
    EXPECT_EQ(move->Offset(), (Vec2{0, 0})) << "frame " << frame;
  }
}

TEST_F(TouchGrid, MoveFollowsTheFingersInWorldUnitsAndHoldsWhileFingersAreDown) {
  // 120 screen pixels are one world unit; screen y grows downwards, the world's upwards.
  const Vec2 before = move->Offset();
  move->SetDelta({120, -60});
  EXPECT_NEAR(move->Offset().x - before.x, 1, 1e-4);
  EXPECT_NEAR(move->Offset().y - before.y, 0.5, 1e-4);

  move->xMax = move->xMin = move->yMax = move->yMin = 4;  // pull the limits in: (0.33, 0.5) at most
  Inject(InjectedEvent::Kind::FingerDown, 1, {540, 100});
  Frames(3);
  EXPECT_NEAR(move->Offset().x - before.x, 1, 1e-4);  // no glide while a finger is down
  Inject(InjectedEvent::Kind::FingerUp, 1, {540, 100});
  Frames(120);
  EXPECT_NEAR(move->Offset().x, 4.33f - 4, 1e-2);
}

TEST_F(TouchGrid, TwoFingerPanRaisesTheMeanDeltaAfterWarmUp) {
  touch->activeMove = true;
  const Vec2 a = CellOnScreen(5, 2), b = CellOnScreen(5, 7);
  Gesture({a, b}, {a + Vec2{0, 300}, b + Vec2{0, 300}}, 10);  // 30 pixels down a frame
  std::vector<Vec2> nonZero;
  for (Vec2 m : moves)
    if (m != Vec2{}) nonZero.push_back(m);
  ASSERT_FALSE(nonZero.empty());
  for (Vec2 m : nonZero) {
    EXPECT_NEAR(m.x, 0, 1e-3);
    EXPECT_NEAR(m.y, 30, 1e-3);
  }
  EXPECT_LT(move->Offset().y, 0);  // the grid went down with the fingers
  EXPECT_EQ(PaintedCells(), 0);
}

}  // namespace
