// The tutorial's spotlight laid from live rectangles: the shades leave exactly the hole around a
// UI target or a lesson's cells, the frame rims it, the hand sits at its bottom centre, and all of
// it follows when the target moves.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/UiScene.h"
#include "puzzle/TutorialMain.h"
#include "puzzle/TutorialSpot.h"

namespace {

using namespace uitest;

class TutorialSpotScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    auto* mask = AddRect("Mask", root, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {}});
    spot = mask->AddComponent<puzzle::TutorialSpot>();
    for (auto [name, field] : {std::pair{"Above", &puzzle::TutorialSpot::above}, {"Below", &puzzle::TutorialSpot::below},
                               {"LeftOf", &puzzle::TutorialSpot::leftOf}, {"RightOf", &puzzle::TutorialSpot::rightOf},
                               {"Frame", &puzzle::TutorialSpot::frame}})
      spot->*field = AddRect(name, mask);
    // The hand lives elsewhere in the tree, under a parent of its own that is not the canvas' size.
    auto* handParent = AddRect("HandLayer", root, {.position = {100, 50}, .size = {400, 300}});
    spot->hand = AddRect("Hand", handParent, {.size = {150, 150}});
  }
  Rect Box(const char* path) { return CanvasBox(*engine.FindPath(std::string("Canvas/") + path)); }
  static void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01);
    EXPECT_NEAR(r.y, want.y, 0.01);
    EXPECT_NEAR(r.w, want.w, 0.01);
    EXPECT_NEAR(r.h, want.h, 0.01);
  }
  void ExpectHole(Rect h) {
    ExpectRect(Box("Mask/Above"), {0, 0, 1080, h.y});
    ExpectRect(Box("Mask/Below"), {0, h.y + h.h, 1080, 1920 - h.y - h.h});
    ExpectRect(Box("Mask/LeftOf"), {0, h.y, h.x, h.h});
    ExpectRect(Box("Mask/RightOf"), {h.x + h.w, h.y, 1080 - h.x - h.w, h.h});
    ExpectRect(Box("Mask/Frame"), {h.x - 6, h.y - 6, h.w + 12, h.h + 12});
    const Rect hand = Box("HandLayer/Hand");
    EXPECT_NEAR(hand.x + hand.w / 2, h.x + h.w / 2, 0.01);
    EXPECT_NEAR(hand.y + hand.h / 2, h.y + h.h, 0.01);
    EXPECT_NEAR(hand.w, 150, 0.01);
  }
  puzzle::TutorialSpot* spot = nullptr;
};

TEST_F(TutorialSpotScene, TheHoleFollowsAUiTargetWithItsPadding) {
  // A 200 x 100 button centred 300 pixels right of and 400 below the canvas' centre.
  auto* button = AddRect("Button", root, {.position = {300, -400}, .size = {200, 100}});
  spot->target = button;
  spot->padding = {15, 10};
  Frames(2);
  ExpectHole({540 + 300 - 100 - 15, 960 + 400 - 50 - 10, 230, 120});
  // The target moves (a landscape layout, say): the spotlight is there the next frame.
  button->rect()->anchoredPosition = {-200, 300};
  Frames(2);
  ExpectHole({540 - 200 - 100 - 15, 960 - 300 - 50 - 10, 230, 120});
}

TEST_F(TutorialSpotScene, TheHoleFollowsTheLessonsCellsAsTheirCameraShowsThem) {
  // Orthographic size 8 over 1920 pixels: 120 pixels a unit, world (0, 0) at the canvas' centre.
  auto* camera = engine.CreateObject("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 8;
  auto* grid = engine.CreateObject("Grid");
  auto cell = [&](Vec2 at) {
    auto* o = engine.CreateObject("Cell", grid);
    o->transform.localPosition = {at.x, at.y, 0};
    o->AddComponent<MeshRenderer>()->mesh = Mesh::Builtin("triangle");  // x in ±√3/4, y in ±1/2
    return Weak<GameObject>(o);
  };
  auto matrix = std::make_shared<puzzle::CellMatrix>(puzzle::CellMatrix{{cell({1, 2}), cell({2, 2})}, {cell({-3, -3}), {}}});
  auto* main = engine.CreateObject("Tutorial")->AddComponent<puzzle::TutorialMain>();
  main->matrix = matrix;
  main->topTriangles = {{0, 0}, {0, 1}};
  main->leftTriangles = {{1, 0}, {1, 1}, {7, 7}};  // an empty slot and one outside the grid are skipped
  spot->tutorialMain = main;
  const float q = std::sqrt(3.f) / 4 * 120;
  for (const auto& [step, want] : {std::pair{0, Rect{540 + 120 - q, 960 - 300, 120 + 2 * q, 120}},
                                   {1, Rect{540 - 360 - q, 960 + 300, 2 * q, 120}},
                                   {3, Rect{540 - 360 - q, 960 - 300, 600 + 2 * q, 720}}}) {
    SCOPED_TRACE(step);
    spot->step = step;
    Frames(2);
    ExpectHole(want);
  }
  // The grid moves: so does the hole.
  grid->transform.localPosition = {0, -1, 0};
  spot->step = 0;
  Frames(2);
  ExpectHole({540 + 120 - q, 960 - 300 + 120, 120 + 2 * q, 120});
}

TEST_F(TutorialSpotScene, WithoutATargetNothingMoves) {
  Frames(2);
  const Rect before = Box("Mask/Above");
  EXPECT_FALSE(spot->HoleOnCanvas());
  // Cells asked for before the grid exists: no hole either.
  spot->tutorialMain = engine.CreateObject("Tutorial")->AddComponent<puzzle::TutorialMain>();
  spot->tutorialMain->topTriangles = {{0, 0}};
  Frames(2);
  EXPECT_FALSE(spot->HoleOnCanvas());
  ExpectRect(Box("Mask/Above"), before);
}

}  // namespace
