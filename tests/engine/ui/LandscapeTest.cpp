// The canvas chosen from the target's shape, switched live, and what follows it: LandscapeRect
// placements and cameras that draw into a UI rectangle.
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/CameraPlace.h"
#include "engine/ui/LandscapeRect.h"
#include "engine/ui/RegisterUi.h"
#include "engine/ui/UiScene.h"

namespace uitest {
namespace {

// The canvas may turn landscape here, and the UI types are registered before any test loads a
// scene from text or copies an object. A test then changes the target's size and checks the
// canvas, the boxes laid out on it and the values that come back in portrait.
class Landscape : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    RegisterUiTypes();
    canvas->landscape = true;
  }
  // One frame is all that follows the resize, so whatever depends on the shape has to be settled
  // within it. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on.
  void Resize(int w, int h) {
    ASSERT_TRUE(renderer->backend().Resize(w, h));
    Frames(1);
  }
};

TEST_F(Landscape, TheCanvasFollowsTheTargetsShapeFromTheFrameThatSeesIt) {
  struct Case { int w, h; Vec2 canvas; Rect onScreen; };
  // The canvas is scaled to fit and centred. At 2400 x 1080 the scale is 1, which leaves (2400 -
  // 1920) / 2 = 240 on either side; at 1000 x 1000 it is 1000 / 1920, so the portrait canvas is
  // 1080 * 1000 / 1920 = 562.5 wide.
  const Case cases[] = {
      {1920, 1080, {1920, 1080}, {0, 0, 1920, 1080}},
      {1080, 1920, {1080, 1920}, {0, 0, 1080, 1920}},
      {2400, 1080, {1920, 1080}, {240, 0, 1920, 1080}},  // wider still: pillarbox
      {960, 540, {1920, 1080}, {0, 0, 960, 540}},
      {1000, 1000, {1080, 1920}, {(1000 - 562.5f) / 2, 0, 562.5f, 1000}},  // square keeps portrait
      {1080, 2400, {1080, 1920}, {0, 240, 1080, 1920}},
  };
  auto* corner = AddImage("Corner", nullptr, {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100}}, Color::FromBytes(200, 40, 40));
  for (const auto& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    ASSERT_TRUE(renderer->backend().Resize(c.w, c.h)) << what;
    engine.Step();
    EXPECT_EQ(renderer->screen().canvasSize, c.canvas) << what;
    ExpectBox(renderer->screen().CanvasRectOnScreen(), c.onScreen, what);
    ExpectBox(CanvasBox(*root), {0, 0, c.canvas.x, c.canvas.y}, what);
    // Laid out and drawn on the new canvas in that very frame: the bottom-right corner is red.
    ExpectBox(CanvasBox(corner->gameObject()), {c.canvas.x - 100, c.canvas.y - 100, 100, 100}, what);
    // The middle of the 100 x 100 corner image, mapped from canvas to target pixels, because the
    // two differ whenever the canvas is scaled or has bars beside it.
    const Vec2 px = Screen({c.canvas.x - 50, c.canvas.y - 50});
    EXPECT_EQ(renderer->ReadPixel(int(px.x), int(px.y)), corner->color) << what;
  }
}

TEST_F(Landscape, ACanvasMadeForPortraitAloneKeepsAWideScreenPortraitWhileItIsLive) {
  auto* other = engine.CreateObject("PortraitOnly");
  other->AddRect();
  // Its landscape flag is not set, and one such live canvas is enough to hold the shared canvas
  // size at portrait. On a 1080 high target that gives a width of 1080 * 1080 / 1920 = 607.5.
  other->AddComponent<Canvas>();
  Resize(1920, 1080);
  EXPECT_EQ(renderer->screen().canvasSize, (Vec2{1080, 1920}));
  EXPECT_NEAR(renderer->screen().CanvasRectOnScreen().w, 607.5f, 0.01f);
  other->SetActive(false);
  Frames(1);
  EXPECT_EQ(renderer->screen().canvasSize, (Vec2{1920, 1080}));
}

TEST_F(Landscape, AFixedCanvasIgnoresTheShape) {
  // An explicit size in the settings wins over the fixture's landscape flag, even on a target of
  // exactly landscape shape.
  renderer->settings().canvasSize = Vec2{1080, 1920};
  Resize(1920, 1080);
  EXPECT_EQ(renderer->screen().canvasSize, (Vec2{1080, 1920}));
}

// Goal replaces its anchors and size but states no position, PortraitOnly is switched off in
// landscape, and LandscapeOnly starts inactive and is switched on there.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Canvas", "rect": {}, "components": [ {"type": "Canvas", "landscape": true} ], "children": [
      { "name": "Goal", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "position": [0, -10], "size": [-20, 400]},
        "components": [ {"type": "LandscapeRect", "anchorMin": [0.6, 0], "anchorMax": [1, 1], "size": [-20, -20], "position": null} ] },
      { "name": "PortraitOnly", "rect": {"size": [50, 50]}, "components": [ {"type": "LandscapeRect", "active": false} ] },
      { "name": "LandscapeOnly", "active": false, "rect": {"size": [50, 50]},
        "components": [ {"type": "LandscapeRect", "active": true} ] }
    ] }
  ]
})";

TEST_F(Landscape, ALandscapeRectPlacesItsObjectOnTheLandscapeCanvasAndPutsThePortraitValuesBack) {
  // The fixture's own root goes by the name Canvas as well. It is destroyed, and a frame run,
  // before loading, so that the paths below lead into the loaded scene.
  engine.Destroy(root);
  Frames(1);
  ASSERT_TRUE(LoadSceneText(engine, "landscape.json", kScene));
  Frames(1);
  GameObject* goal = engine.FindPath("Canvas/Goal");
  GameObject* portraitOnly = engine.FindPath("Canvas/PortraitOnly");
  GameObject* landscapeOnly = engine.FindPath("Canvas/LandscapeOnly");
  ASSERT_TRUE(goal && portraitOnly && landscapeOnly);
  const Rect portraitGoal{10, 10, 1060, 400};
  ExpectBox(CanvasBox(*goal), portraitGoal, "portrait");
  EXPECT_TRUE(portraitOnly->activeSelf());
  EXPECT_FALSE(landscapeOnly->activeSelf());

  // The anchors now span x 0.6 * 1920 = 1152 to 1920, which is 768 wide, and the size of -20 takes
  // 10 off each side. Vertically the height is 1080 - 20, hung 10 below the top by the kept
  // position and the pivot at the top edge.
  Resize(1920, 1080);
  // Anchors and size from the LandscapeRect; the pivot and the position (null: not stated) stay.
  ExpectBox(CanvasBox(*goal), {1152 + 10, 10, 768 - 20, 1080 - 20}, "landscape");
  EXPECT_FALSE(portraitOnly->activeSelf());
  // This object was inactive when the canvas turned, so the switch has to reach a LandscapeRect
  // whose own object is off.
  EXPECT_TRUE(landscapeOnly->activeSelf());
  // A field the LandscapeRect leaves alone is anyone's in either orientation.
  goal->rect()->anchoredPosition = {0, -30};

  // The position written in landscape survives the turn, so the top edge is now at 30 instead of
  // 10, while anchors and size return to their portrait values.
  Resize(1080, 1920);
  ExpectBox(CanvasBox(*goal), {10, 30, 1060, 400}, "portrait again");
  EXPECT_EQ(goal->rect()->anchorMin, (Vec2{0, 1}));
  EXPECT_EQ(goal->rect()->sizeDelta, (Vec2{-20, 400}));
  EXPECT_TRUE(portraitOnly->activeSelf());
  EXPECT_FALSE(landscapeOnly->activeSelf());
}

TEST_F(Landscape, ACopyMadeOnTheLandscapeCanvasTurnsPortraitLikeItsOriginal) {
  engine.Destroy(root);
  Frames(1);
  ASSERT_TRUE(LoadSceneText(engine, "landscape.json", kScene));
  Resize(1920, 1080);
  GameObject* canvasObject = engine.FindPath("Canvas");
  ASSERT_TRUE(canvasObject);
  // The originals already show landscape values when they are copied. A copy that took those for
  // its portrait state would keep the wide anchors, or the wrong active flag, after the turn
  // below.
  GameObject* goal = Instantiate(*engine.FindPath("Canvas/Goal"), canvasObject);
  GameObject* portraitOnly = Instantiate(*engine.FindPath("Canvas/PortraitOnly"), canvasObject);
  GameObject* landscapeOnly = Instantiate(*engine.FindPath("Canvas/LandscapeOnly"), canvasObject);
  Frames(1);
  ExpectBox(CanvasBox(*goal), {1152 + 10, 10, 768 - 20, 1080 - 20}, "the copy in landscape");
  EXPECT_FALSE(portraitOnly->activeSelf());
  EXPECT_TRUE(landscapeOnly->activeSelf());

  Resize(1080, 1920);
  ExpectBox(CanvasBox(*goal), {10, 10, 1060, 400}, "the copy in portrait");
  EXPECT_TRUE(portraitOnly->activeSelf());
  EXPECT_FALSE(landscapeOnly->activeSelf());
}

TEST_F(Landscape, ACameraPlaceDrawsTheWorldIntoItsRectangleAndGivesTheCameraBackWhenSwitchedOff) {
  const Color green = Color::FromBytes(30, 200, 60);
  auto* camObject = engine.CreateObject("Cam");
  camObject->transform.localPosition = {0, -2, 0};
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 8;
  cam->clear = Camera::ClearMode::SolidColor;
  cam->background = green;
  // The right third of the canvas, top to bottom.
  auto* place = AddRect("Place", nullptr, {{2.f / 3, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The place is inactive while its camera, frame and centre are filled in, and is switched on
  // once the target has its landscape size.
  place->SetActive(false);
  auto* follow = place->AddComponent<CameraPlace>();
  follow->cameras = {cam};
  follow->frame = Vec2{4, 2};
  follow->center = Vec2{1, 1};
  Resize(1920, 1080);
  place->SetActive(true);
  Frames(2);
  ExpectBox(cam->ViewportOnCanvas(), {1280, 0, 640, 1080}, "viewport");
  // A frame of 4 x 2 units in a 640 x 1080 viewport: 4 units across 640 pixels make 160 pixels a
  // unit, so the height shows 6.75 units and the half height is 3.375. Fitting the height of 2
  // instead would cut off the sides.
  EXPECT_FLOAT_EQ(cam->orthographicSize, 4 * 1080.f / 640 / 2);  // the frame's width decides
  // The frame's centre (1, 1) lands in the middle of the viewport, at x 1280 + 640 / 2, although
  // the camera object was created at (0, -2).
  EXPECT_EQ(cam->WorldToCanvas({1, 1}), (Vec2{1600, 540}));
  EXPECT_EQ(renderer->ReadPixel(1600, 540), green);
  EXPECT_NE(renderer->ReadPixel(600, 540), green);

  // No frame runs between this and the checks, so switching off must itself restore the viewport,
  // size and position.
  place->SetActive(false);
  EXPECT_EQ(cam->viewport, (Rect{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
  EXPECT_EQ(camObject->transform.localPosition, (Vec3{0, -2, 0}));
}

}  // namespace
}  // namespace uitest
