// Frames per second headless at 1080 x 1920: 200 world triangles and 50 rectangles drawn through the
// engine (cameras, MeshRenderers, a screen drawable), against a bare SDL loop drawing the same shapes
// straight into SDL_RenderGeometry on the same software renderer, the limit we measure ourselves
// against. The engine run reports `ratio` = engine fps / bare fps.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"

using namespace engine;

namespace {

constexpr int kW = 1080, kH = 1920, kTriangles = 200, kRects = 50;
const Color kColors[3] = {Color::FromBytes(242, 240, 230), Color::FromBytes(154, 166, 178), Color::FromBytes(78, 90, 102)};

// Triangle k: a 60-pixel equilateral triangle on a 20 x 10 grid, pointing right or left by parity.
struct Shape { Vec2 centre; bool left; int color; };
Shape TriangleAt(int k) {
  const int col = k % 20, row = k / 20;
  return {{30.f + col * 52.f, 200.f + row * 60.f}, (col + row) % 2 == 1, k % 3};
}
Rect RectAt(int k) { return {20.f + (k % 10) * 105.f, 1000.f + (k / 10) * 90.f, 95.f, 70.f}; }

double gBareFps = 0;  // from the last BareSdl run, which is registered first

double FramesPerSecond(const benchmark::State& state, std::chrono::steady_clock::time_point start) {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds > 0 ? double(state.iterations()) / seconds : 0;
}

void BareSdl(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  const float h = std::sqrt(3.f) / 2.f * 60.f;
  std::vector<std::vector<SDL_Vertex>> tris;
  for (int k = 0; k < kTriangles; ++k) {
    const Shape s = TriangleAt(k);
    const float dir = s.left ? -1.f : 1.f;
    const SDL_Color c{kColors[s.color].R8(), kColors[s.color].G8(), kColors[s.color].B8(), 255};
    tris.push_back({{{s.centre.x - dir * h / 2, s.centre.y - 30}, c, {0, 0}},
                    {{s.centre.x - dir * h / 2, s.centre.y + 30}, c, {0, 0}},
                    {{s.centre.x + dir * h / 2, s.centre.y}, c, {0, 0}}});
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 32, 36, 42, 255);
    SDL_RenderClear(r);
    for (const auto& t : tris) SDL_RenderGeometry(r, nullptr, t.data(), 3, nullptr, 0);
    for (int k = 0; k < kRects; ++k) {
      const Rect q = RectAt(k);
      const Color& c = kColors[k % 3];
      const SDL_Color sc{c.R8(), c.G8(), c.B8(), 255};
      const SDL_Vertex v[4] = {{{q.x, q.y}, sc, {0, 0}}, {{q.x + q.w, q.y}, sc, {0, 0}},
                               {{q.x + q.w, q.y + q.h}, sc, {0, 0}}, {{q.x, q.y + q.h}, sc, {0, 0}}};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    }
    SDL_RenderPresent(r);  // flushes the command queue into the surface
  }
  gBareFps = FramesPerSecond(state, start);
  state.counters["fps"] = gBareFps;
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

class Rects final : public IDrawable {
 public:
  void Draw(DrawContext& ctx) override {
    for (int k = 0; k < kRects; ++k) ctx.FillRect(RectAt(k), kColors[k % 3]);
  }
};

void EngineFrame(benchmark::State& state) {
  Engine engine;
  auto* renderer = engine.AddSystem(std::make_unique<Renderer>(CreateHeadlessBackend(kW, kH)));
  Rects rects;
  renderer->AddScreenDrawable(&rects);
  auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
  cam->orthographicSize = kH / 2.f;  // one world unit per canvas pixel
  MaterialRef mats[3];
  for (int m = 0; m < 3; ++m) {
    mats[m] = std::make_shared<Material>();
    mats[m]->color = kColors[m];
  }
  for (int k = 0; k < kTriangles; ++k) {
    const Shape s = TriangleAt(k);
    auto* o = engine.CreateObject("Tri");
    o->transform.localPosition = {s.centre.x - kW / 2.f, kH / 2.f - s.centre.y, 0};
    o->transform.localEulerAngles = {0, 0, s.left ? 180.f : 0.f};
    o->transform.localScale = {60, 60, 1};
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Builtin("triangle");
    r->material = mats[s.color];
  }
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) engine.Step();
  const double fps = FramesPerSecond(state, start);
  state.counters["fps"] = fps;
  state.counters["bare_fps"] = gBareFps;
  state.counters["ratio"] = gBareFps > 0 ? fps / gBareFps : 0;
  state.counters["draw_calls"] = renderer->context().drawCalls();
}

}  // namespace

BENCHMARK(BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
