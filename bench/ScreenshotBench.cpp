// A 1080 x 1920 screenshot written as the share button writes it (PNG under a temporary name, then
// renamed), against the same pixels read back and written with SDL and SDL_image alone.
//   ScreenshotBench [--benchmark_filter=...]      the two should run within a few per cent
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/RenderBackend.h"
#include "shell/ScreenshotRenderer.h"

namespace {

constexpr int kW = 1080, kH = 1920;

std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("isopaint-bench-") + name)).string();
}

// A frame like a painted grid: rows of triangles in the three shades.
class Pattern : public engine::IDrawable {
 public:
  void Draw(engine::DrawContext& context) override {
    const engine::Color shades[3] = {engine::Color::FromBytes(0xF3, 0xEA, 0xDA), engine::Color::FromBytes(0xC0, 0x8A, 0x5B),
                                     engine::Color::FromBytes(0x4B, 0x41, 0x59)};
    context.FillRect({0, 0, float(kW), float(kH)}, engine::Color::FromBytes(0x1E, 0x25, 0x30));
    int k = 0;
    for (float y = 300; y < 1500; y += 90)
      for (float x = 40; x < 1040; x += 90, ++k) {
        const engine::Vec2 tri[3] = {{x, y}, {x + 90, y + 45}, {x, y + 90}};
        context.FillTriangles(tri, shades[k % 3]);
      }
  }
};

struct EngineFrame {
  EngineFrame() {
    renderer = engine.AddSystem(std::make_unique<engine::Renderer>(engine::CreateHeadlessBackend(kW, kH)));
    renderer->AddScreenDrawable(&pattern);
    engine.Step();
  }
  engine::Engine engine{std::make_unique<engine::FixedStepClock>()};
  engine::Renderer* renderer = nullptr;
  Pattern pattern;
};

void BM_ShareScreenshot(benchmark::State& state) {
  EngineFrame frame;
  const std::string path = TempFile("engine.png");
  const std::string partial = shell::PartialPath(path);
  for (auto _ : state) {
    bool ok = false;
    frame.renderer->Screenshot(partial, [&](bool written, const std::string&) { ok = written; });
    std::string error;
    if (!ok || !shell::MoveIntoPlace(partial, path, &error)) state.SkipWithError("the screenshot failed");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ShareScreenshot)->Unit(benchmark::kMillisecond);

void BM_SdlAloneScreenshot(benchmark::State& state) {
  // The same pixels the engine drew, on a software renderer of SDL's own.
  EngineFrame frame;
  const engine::Image image = frame.renderer->Capture();
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  std::memcpy(target->pixels, image.rgba.data(), image.rgba.size());
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  const std::string path = TempFile("sdl.png");
  const std::string partial = path + ".part";
  for (auto _ : state) {
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    if (IMG_SavePNG(shot, partial.c_str()) != 0 || std::rename(partial.c_str(), path.c_str()) != 0)
      state.SkipWithError("IMG_SavePNG failed");
    SDL_FreeSurface(shot);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SdlAloneScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
