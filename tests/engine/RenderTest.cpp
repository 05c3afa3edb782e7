// Cameras, the renderer's drawing order, hit tests and the canvas mapping, on the headless target.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "ScratchFolder.h"

using namespace engine;

namespace {

// Each scene is built from flat-coloured meshes, stepped through the engine, and judged by exact
// pixel colours and by what Camera::Raycast returns, so picture and hit test are held to the same
// rules. A fixture hands a headless backend to a Renderer, adds one camera, and the tests then add
// triangles and change components before calling Frame. Expected positions come from Canvas, which
// repeats the camera's world-to-canvas arithmetic independently. The window target and the bare
// ScreenMapping are tested without the fixture, at the end.
constexpr Color kRed = Color::FromBytes(220, 40, 40);
constexpr Color kGreen = Color::FromBytes(40, 200, 60);
constexpr Color kBlue = Color::FromBytes(40, 60, 220);
constexpr Color kClear = Color::FromBytes(10, 20, 30);

MaterialRef Mat(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

// An engine with the headless renderer and one camera of orthographic size 5 at the origin:
// 192 canvas pixels per world unit, world (0, 0) at canvas (540, 960).
class RenderScene : public ::testing::Test {
 protected:
  // Only the clear colour is set, so the canvas keeps its default size whatever the target's w and
  // h are. The 1080 x 1920 numbers in Canvas and in the letterbox test depend on that default.
  void SetUpTarget(int w, int h) {
    std::string error;
    auto backend = CreateHeadlessBackend(w, h, &error);
    ASSERT_TRUE(backend) << error;
    RendererSettings s;
    s.clearColor = kClear;
    renderer = engine.AddSystem(std::make_unique<Renderer>(std::move(backend), s));
  }
  void SetUp() override {
    SetUpTarget(1080, 1920);
    camera = AddCamera("Main", 0, 0xFFFFFFFFu);
  }
  // Bit n of the mask admits objects on layer n, so 0xFFFFFFFF sees all 32 layers.
  Camera* AddCamera(const std::string& name, float depth, uint32_t mask) {
    auto* o = engine.CreateObject(name);
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->depth = depth;
    c->cullingMask = mask;
    return c;
  }
  MeshRenderer* AddTriangle(const std::string& name, Vec2 pos, float scale, MaterialRef m, int layer = 0) {
    auto* o = engine.CreateObject(name);
    o->transform.localPosition = {pos.x, pos.y, 0};
    o->transform.localScale = {scale, scale, 1};
    o->layer = layer;
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin("triangle");
    r->material = std::move(m);
    return r;
  }
  // Orthographic size 5 is half the visible height: 10 world units over 1920 pixels gives 192 per
  // unit. World (0, 1) becomes (540, 768), as canvas y runs down. This holds only for the
  // fixture's unmoved camera with its full viewport; tests that change those compute their own
  // points.
  static Vec2 Canvas(Vec2 world) { return {540 + world.x * 192, 960 - world.y * 192}; }
  // Truncates to the pixel holding the point: canvas x 194.4 reads column 194. The point is used
  // as a target pixel, so the target must be as large as the canvas.
  Color PixelAt(const Image& img, Vec2 p) { return img.Pixel(int(p.x), int(p.y)); }
  // Runs one whole engine step before reading back, so component changes made since the last call
  // show in the returned image.
  Image Frame() {
    engine.Step();
    return renderer->Capture();
  }

  // The renderer and camera pointers below refer to objects held by this engine and are usable
  // only while it lives.
  Engine engine;
  Renderer* renderer = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RenderScene, EachTriangleShowsItsMaterialAtItsCentre) {
  AddTriangle("A", {-1.8f, 0}, 1.5f, Mat(kRed));
  AddTriangle("B", {0, 1}, 1.5f, Mat(kGreen));
  AddTriangle("C", {1.8f, -1}, 1.5f, Mat(kBlue));
  const Image img = Frame();
  ASSERT_EQ(img.width, 1080);
  ASSERT_EQ(img.height, 1920);
  EXPECT_EQ(PixelAt(img, Canvas({-1.8f, 0})), kRed);
  EXPECT_EQ(PixelAt(img, Canvas({0, 1})), kGreen);
  EXPECT_EQ(PixelAt(img, Canvas({1.8f, -1})), kBlue);
  // World (0, -3) is canvas (540, 1536), clear of all three triangles.
  EXPECT_EQ(PixelAt(img, Canvas({0, -3})), kClear);
}

TEST_F(RenderScene, LayerOutsideTheMaskIsNeitherDrawnNorHit) {
  camera->cullingMask = 1u << 0;
  AddTriangle("Shown", {-1, 0}, 1.5f, Mat(kRed), 0);
  AddTriangle("Hidden", {1, 0}, 1.5f, Mat(kGreen), 3);
  const Image img = Frame();
  EXPECT_EQ(PixelAt(img, Canvas({-1, 0})), kRed);
  EXPECT_EQ(PixelAt(img, Canvas({1, 0})), kClear);
  EXPECT_EQ(camera->Raycast(Canvas({1, 0})), nullptr);
  // Asserted, not merely expected, because the next line dereferences the result.
  ASSERT_NE(camera->Raycast(Canvas({-1, 0})), nullptr);
  EXPECT_EQ(camera->Raycast(Canvas({-1, 0}))->name(), "Shown");
}

TEST_F(RenderScene, DisabledCameraAndInactiveObjectDrawNothing) {
  auto* r = AddTriangle("A", {0, 0}, 1.5f, Mat(kRed));
  r->gameObject().SetActive(false);
  EXPECT_EQ(PixelAt(Frame(), Canvas({0, 0})), kClear);
  // Made active again first, so that the empty picture below can only be due to the disabled
  // camera.
  r->gameObject().SetActive(true);
  camera->SetEnabled(false);
  EXPECT_EQ(PixelAt(Frame(), Canvas({0, 0})), kClear);
  EXPECT_EQ(camera->Raycast(Canvas({0, 0})), nullptr);
}

// Two cameras see the same spot through different layers: the higher depth draws last and wins.
TEST_F(RenderScene, HigherDepthCameraDrawsOnTop) {
  camera->SetEnabled(false);
  struct Case { float depthA, depthB; Color expected; };
  // A is created before B in every case; the middle one gives A the higher depth, which shows that
  // depth decides and not creation order.
  for (const Case& c : {Case{0, 1, kGreen}, Case{1, 0, kRed}, Case{-2, 5, kGreen}}) {
    Engine e;
    auto backend = CreateHeadlessBackend(1080, 1920);
    auto* rend = e.AddSystem(std::make_unique<Renderer>(std::move(backend)));
    // Each camera's mask has just its own quad's layer bit (layer 1 gives mask 2, layer 2 gives
    // mask 4). Both quads sit at the origin, so the centre pixel tells which camera drew last.
    auto add = [&](const char* name, float depth, int layer, MaterialRef m) {
      auto* cam = e.CreateObject(std::string("Cam") + name)->AddComponent<Camera>();
      cam->depth = depth;
      cam->cullingMask = 1u << layer;
      auto* o = e.CreateObject(name);
      o->layer = layer;
      auto* r = o->AddComponent<MeshRenderer>();
      r->mesh = Mesh::Builtin("quad");
      r->material = std::move(m);
    };
    add("A", c.depthA, 1, Mat(kRed));
    add("B", c.depthB, 2, Mat(kGreen));
    e.Step();
    EXPECT_EQ(rend->ReadPixel(540, 960), c.expected) << "depths " << c.depthA << " " << c.depthB;
  }
}

TEST_F(RenderScene, SortingOrderThenCreationOrderDecideWhatIsOnTop) {
  auto* first = AddTriangle("First", {0, 0}, 2, Mat(kRed));
  auto* second = AddTriangle("Second", {0, 0}, 2, Mat(kGreen));
  EXPECT_EQ(PixelAt(Frame(), Canvas({0, 0})), kGreen);
  EXPECT_EQ(camera->Raycast(Canvas({0, 0})), &second->gameObject());
  // Raising the order of the older object must reverse both the picture and the hit, since a click
  // has to reach what is seen on top.
  first->sortingOrder = 1;
  EXPECT_EQ(PixelAt(Frame(), Canvas({0, 0})), kRed);
  EXPECT_EQ(camera->Raycast(Canvas({0, 0})), &first->gameObject());
}

TEST_F(RenderScene, ViewportClipsDrawingAndHits) {
  // The viewport is in fractions of the canvas: 0.5 of 1080 is 540 pixels, so its middle is x =
  // 270.
  camera->viewport = {0, 0, 0.5f, 1};  // left half of the canvas
  camera->clear = Camera::ClearMode::SolidColor;
  camera->background = kBlue;
  auto* big = AddTriangle("Big", {0, 0}, 6, Mat(kRed));
  big->gameObject().transform.localPosition = {0.5f, 0, 0};  // world x 0 is now the middle of the left half
  const Image img = Frame();
  EXPECT_EQ(img.Pixel(270, 960), kRed);
  EXPECT_EQ(img.Pixel(20, 100), kBlue);       // cleared by the camera
  EXPECT_EQ(img.Pixel(700, 960), kClear);     // outside the viewport: neither drawn nor cleared
  EXPECT_NE(camera->Raycast({270, 960}), nullptr);
  EXPECT_EQ(camera->Raycast({700, 960}), nullptr);
  // The camera's own position maps to the middle of its viewport, not of the canvas.
  const Vec2 w = camera->ScreenToWorld({270, 960});
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);
}

// The "triangle" mesh points right: its first two vertices make a vertical left edge, the third is the apex.
TEST_F(RenderScene, HitTestIsExactAtAnEdge) {
  auto* tri = AddTriangle("T", {0.3f, 0.2f}, 2, Mat(kRed));
  const auto& v = Mesh::Builtin("triangle")->vertices;
  ASSERT_EQ(v[0].x, v[1].x);
  // Local vertex times scale 2 plus position gives the world edge. As the edge is vertical, its x
  // is the same at any height along it.
  const float edgeWorldX = 0.3f + 2 * v[0].x;
  const Vec2 onEdge = Canvas({edgeWorldX, 0.2f});
  struct Case { float dx; bool hit; };
  // Offsets are in canvas pixels: 0.02 is about 0.0001 world units, so a hit test against a padded
  // or rounded shape would fail here. No frame is stepped first; Raycast works from the current
  // transforms.
  for (const Case& c : {Case{0.02f, true}, Case{-0.02f, false}, Case{0.5f, true}, Case{-0.5f, false}}) {
    EXPECT_EQ(camera->Raycast({onEdge.x + c.dx, onEdge.y}) == &tri->gameObject(), c.hit) << "dx " << c.dx;
  }
  // Just short of the apex is inside, just beyond it outside.
  const Vec2 apex = Canvas({0.3f + 2 * v[2].x, 0.2f + 2 * v[2].y});
  EXPECT_EQ(camera->Raycast({apex.x - 0.05f, apex.y}), &tri->gameObject());
  EXPECT_EQ(camera->Raycast({apex.x + 0.05f, apex.y}), nullptr);
}

TEST_F(RenderScene, WorldAndScreenRoundTripThroughAMovedCamera) {
  camera->gameObject().transform.localPosition = {2, -1, -10};
  // Size 3 makes 1920 / 6 = 320 pixels per unit, so Canvas no longer applies. World (-4.5, 7.25)
  // then lands at (-1540, -1680), which checks that points off the canvas survive the round trip
  // too.
  camera->orthographicSize = 3;
  for (Vec2 p : {Vec2{0, 0}, Vec2{2, -1}, Vec2{-4.5f, 7.25f}}) {
    const Vec2 back = camera->ScreenToWorld(camera->WorldToScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  const Vec2 centre = camera->WorldToScreen({2, -1});
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  EXPECT_LT(camera->WorldToScreen({2, 0}).y, 960);  // world y up is screen y down
}

// A smaller target of another aspect shows the same picture scaled, with bars.
class LetterboxedScene : public RenderScene {
 protected:
  // Replaces the base SetUp without calling it, so the engine gets just one renderer.
  void SetUp() override {
    SetUpTarget(800, 1000);  // wider than 9:16: pillarbox
    camera = AddCamera("Main", 0, 0xFFFFFFFFu);
  }
};

TEST_F(LetterboxedScene, CanvasIsScaledAndCentredWithBars) {
  auto* tri = AddTriangle("T", {0, 0}, 1.5f, Mat(kRed));
  const Image img = Frame();
  const ScreenMapping& m = renderer->screen();
  // The smaller ratio wins: 1000 / 1920 = 0.5208 against 800 / 1080 = 0.7407. The canvas is then
  // 562.5 pixels wide, leaving bars of 118.75 on either side.
  EXPECT_FLOAT_EQ(m.scale, 1000.f / 1920.f);
  EXPECT_NEAR(m.offset.x, (800 - 1080 * m.scale) / 2, 1e-3);
  EXPECT_EQ(img.Pixel(5, 500), Color::FromBytes(0, 0, 0));  // the bar
  EXPECT_EQ(img.Pixel(400, 20), kClear);                   // the canvas
  EXPECT_EQ(img.Pixel(400, 500), kRed);                    // the centre of the canvas
  // Raycast takes target pixels: (400, 500) goes back through the mapping to canvas (540, 960),
  // the world origin.
  EXPECT_EQ(camera->Raycast({400, 500}), &tri->gameObject());
}

// The window target through SDL's dummy video driver: the same drawing path at half size, and a
// screenshot taken at the end of the next frame because a window's back buffer is gone after presenting.
TEST(WindowTarget, DrawsTheSamePictureScaledAndCapturesAtTheEndOfTheFrame) {
  const char* previous = std::getenv("SDL_VIDEODRIVER");
  // Copied because the setenv below may invalidate the text getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    // The inner block destroys the engine and its window before the environment variable is put
    // back.
    std::string error;
    WindowSettings ws;
    ws.width = 540;
    ws.height = 960;
    ws.vsync = false;
    auto backend = CreateWindowBackend(ws, &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_FALSE(backend->KeepsFrameAfterPresent());
    Engine e;
    auto* r = e.AddSystem(std::make_unique<Renderer>(std::move(backend)));
    e.CreateObject("Cam")->AddComponent<Camera>()->orthographicSize = 5;
    auto* mr = e.CreateObject("Q")->AddComponent<MeshRenderer>();
    mr->mesh = Mesh::Builtin("quad");
    mr->material = Mat(kGreen);
    e.Step();
    EXPECT_FLOAT_EQ(r->screen().scale, 0.5f);
    const enginetest::ScratchFolder dir;
    const std::string file = (dir / "window.png").string();
    // Success here means only that the request was accepted. The file must not exist until the
    // following step has drawn a frame and written it.
    ASSERT_TRUE(r->Screenshot(file, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file));
    e.Step();
    auto img = LoadPng(file, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 540);
    EXPECT_EQ(img->Pixel(270, 480), kGreen);
  }
  // A variable that was unset is removed again rather than left empty. After setenv, previous
  // serves only as a null test; the text comes from saved.
  if (previous) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
}

TEST(ScreenMapping, PointsRoundTripAndTheCanvasFillsOneAxis) {
  struct Case { Vec2 screen; Rect expectedCanvasOnScreen; };
  const Case cases[] = {
      {{1080, 1920}, {0, 0, 1080, 1920}},
      {{540, 960}, {0, 0, 540, 960}},
      {{1920, 1080}, {(1920 - 607.5f) / 2, 0, 607.5f, 1080}},  // landscape: pillarbox
      {{1080, 2400}, {0, 240, 1080, 1920}},                    // taller: letterbox
  };
  for (const auto& c : cases) {
    // Fit scales by the smaller ratio and centres the rest. For 1920 x 1080 that is 1080 / 1920 =
    // 0.5625, a canvas 607.5 wide starting at x = 656.25; for 1080 x 2400 the scale is 1 and the
    // spare 480 rows split into 240 above and below.
    const auto m = ScreenMapping::Fit(c.screen);
    const Rect r = m.CanvasRectOnScreen();
    EXPECT_NEAR(r.x, c.expectedCanvasOnScreen.x, 1e-3);
    EXPECT_NEAR(r.y, c.expectedCanvasOnScreen.y, 1e-3);
    EXPECT_NEAR(r.w, c.expectedCanvasOnScreen.w, 1e-3);
    EXPECT_NEAR(r.h, c.expectedCanvasOnScreen.h, 1e-3);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{333.5f, 1200.25f}}) {
      const Vec2 back = m.ToCanvas(m.ToScreen(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
}

}  // namespace
