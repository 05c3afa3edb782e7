// The bare yardstick: a plain SDL program (no engine) that replays a frame the game recorded
// (Renderer backend's TraceNextFrame, see FrameTrace.h), the same SDL calls on the same kind of
// target, frame after frame. The game's figures are compared with these (bench/ratios.sh).
//
//   FrameReplay TRACE [--frames N | --seconds S] [--window] [--check]
//
// Headless (default) draws into a software renderer on a surface of the recorded size, like the
// game; --window into a window of that size with the game's renderer flags (accelerated, vsync).
// --check prints "differing_pixels D" (the first replayed frame against the game's); then one line
// "fps F p50_ms A p99_ms B frames N allocations_per_frame K". Writes "first frame presented" to
// stderr right after the first present, the mark bench/StartTimer waits for.
#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "CountAllocations.h"
#include "engine/platform/sdl/FrameTrace.h"


namespace {

using namespace engine::sdl::trace;

int Usage() {
  std::fprintf(stderr, "usage: FrameReplay TRACE [--frames N | --seconds S] [--window] [--check]\n");
  return 2;
}

struct Replay {
  SDL_Renderer* renderer = nullptr;
  std::vector<uint8_t> file;
  std::size_t opsStart = 0;
  std::vector<SDL_Texture*> textures;
  std::vector<uint8_t> frame;  // the game's pixels
  int width = 0, height = 0, frameW = 0, frameH = 0;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;

  SDL_Texture* Tex(int32_t key) const { return key >= 0 && std::size_t(key) < textures.size() ? textures[key] : nullptr; }

  // Loads textures and the final frame once; false on a malformed file.
  bool Load() {
    Reader r(file.data(), file.size());
    char magic[4];
    r.Get(magic, 4);
    if (std::memcmp(magic, kMagic, 4) != 0 || r.Get<uint32_t>() != kVersion) return false;
    width = r.Get<int32_t>(), height = r.Get<int32_t>();
    opsStart = 4 + 4 + 8;
    return r.ok() && width > 0 && height > 0;
  }

  // Runs the ops once. The first run creates the textures (kept for later frames, as the game's are).
  bool Run(bool first, bool keepFrame) {
    Reader r(file.data() + opsStart, file.size() - opsStart);
    while (r.ok()) {
      const Op op = static_cast<Op>(r.Get<uint8_t>());
      switch (op) {
        case Op::Clear: {
          const auto c = r.Get<SDL_Color>();
          SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
          SDL_RenderClear(renderer);
          break;
        }
        case Op::Clip: {
          const auto has = r.Get<uint8_t>();
          const auto rect = r.Get<SDL_Rect>();
          SDL_RenderSetClipRect(renderer, has ? &rect : nullptr);
          break;
        }
        case Op::Blend: SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(r.Get<int32_t>())); break;
        case Op::Color: {
          const auto c = r.Get<SDL_Color>();
          SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
          break;
        }
        case Op::FillF: {
          const auto rect = r.Get<SDL_FRect>();
          SDL_RenderFillRectF(renderer, &rect);
          break;
        }
        case Op::Fill: {
          const auto rect = r.Get<SDL_Rect>();
          SDL_RenderFillRect(renderer, &rect);
          break;
        }
        case Op::CopyF: {
          const auto key = r.Get<int32_t>();
          const auto src = r.Get<SDL_Rect>();
          const auto dst = r.Get<SDL_FRect>();
          SDL_RenderCopyF(renderer, Tex(key), &src, &dst);
          break;
        }
        case Op::Copy: {
          const auto key = r.Get<int32_t>();
          const auto src = r.Get<SDL_Rect>();
          const auto dst = r.Get<SDL_Rect>();
          SDL_RenderCopy(renderer, Tex(key), &src, &dst);
          break;
        }
        case Op::Geometry: {
          const auto key = r.Get<int32_t>();
          const auto n = r.Get<int32_t>();
          const uint8_t* v = r.Take(std::size_t(std::max(n, 0)) * sizeof(SDL_Vertex));
          const auto m = r.Get<int32_t>();
          const uint8_t* idx = r.Take(std::size_t(std::max(m, 0)) * sizeof(int));
          if (!v || !idx) return false;
          vertices.resize(std::size_t(n));  // copied out: the file gives no alignment
          indices.resize(std::size_t(m));
          std::memcpy(vertices.data(), v, vertices.size() * sizeof(SDL_Vertex));
          std::memcpy(indices.data(), idx, indices.size() * sizeof(int));
          SDL_RenderGeometry(renderer, Tex(key), vertices.data(), n, indices.data(), m);
          break;
        }
        case Op::Texture: {
          const auto key = r.Get<int32_t>();
          const auto w = r.Get<int32_t>(), h = r.Get<int32_t>();
          const uint8_t* px = r.Take(std::size_t(w) * std::size_t(h) * 4);
          if (!px || key < 0) return false;
          if (first) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) return false;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_UpdateTexture(t, nullptr, px, w * 4);
            if (textures.size() <= std::size_t(key)) textures.resize(std::size_t(key) + 1, nullptr);
            textures[std::size_t(key)] = t;
          }
          break;
        }
        case Op::Frame: {
          frameW = r.Get<int32_t>(), frameH = r.Get<int32_t>();
          const uint8_t* px = r.Take(std::size_t(frameW) * std::size_t(frameH) * 4);
          if (!px) return false;
          if (first && keepFrame) frame.assign(px, px + std::size_t(frameW) * std::size_t(frameH) * 4);
          break;
        }
        case Op::Present: break;  // presented by the caller, after an optional read-back
        case Op::End: return true;
        default: return false;
      }
    }
    return false;
  }

  long DifferingPixels() {
    if (frame.empty()) return -1;
    std::vector<uint8_t> px(frame.size());
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), frameW * 4) != 0) return -1;
    long differing = 0;
    for (std::size_t k = 0; k < px.size(); k += 4)
      if (std::memcmp(&px[k], &frame[k], 4) != 0) ++differing;
    return differing;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  long frames = 0;
  double seconds = 0;
  bool window = false, check = false;
  for (int k = 2; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--frames" && k + 1 < argc) frames = std::atol(argv[++k]);
    else if (a == "--seconds" && k + 1 < argc) seconds = std::atof(argv[++k]);
    else if (a == "--window") window = true;
    else if (a == "--check") check = true;
    else return Usage();
  }
  if (frames <= 0 && seconds <= 0) seconds = 3;

  Replay replay;
  {
    std::ifstream in(argv[1], std::ios::binary);
    replay.file.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (!replay.Load()) {
    std::fprintf(stderr, "FrameReplay: %s is not a frame trace\n", argv[1]);
    return 1;
  }
  SDL_Surface* surface = nullptr;
  SDL_Window* win = nullptr;
  if (window) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "SDL video: %s\n", SDL_GetError()), 1;
    win = SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, replay.width, replay.height,
                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    replay.renderer = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  } else {
    surface = SDL_CreateRGBSurfaceWithFormat(0, replay.width, replay.height, 32, SDL_PIXELFORMAT_RGBA32);
    replay.renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  }
  if (!replay.renderer) return std::fprintf(stderr, "FrameReplay: no renderer: %s\n", SDL_GetError()), 1;

  std::vector<double> times;
  times.reserve(1 << 20);
  const auto start = std::chrono::steady_clock::now();
  long allocationsBefore = 0;
  for (long n = 0;; ++n) {
    if (frames > 0 && n >= frames) break;
    if (seconds > 0 && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds) break;
    if (n == 1) allocationsBefore = bench::Allocations();
    const auto t0 = std::chrono::steady_clock::now();
    if (!replay.Run(n == 0, check)) {
      std::fprintf(stderr, "FrameReplay: %s is damaged\n", argv[1]);
      return 1;
    }
    if (n == 0 && check) std::printf("differing_pixels %ld\n", replay.DifferingPixels());
    SDL_RenderPresent(replay.renderer);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (n == 0) std::fprintf(stderr, "first frame presented\n");
  }
  const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long steady = long(times.size()) - 1;
  const double allocs = steady > 0 ? double(bench::Allocations() - allocationsBefore) / double(steady) : 0;
  std::vector<double> sorted(times.begin() + (times.size() > 1 ? 1 : 0), times.end());
  std::sort(sorted.begin(), sorted.end());
  auto pct = [&](double p) { return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size())))]; };
  std::printf("fps %.1f p50_ms %.3f p99_ms %.3f frames %zu allocations_per_frame %.1f\n",
              total > 0 ? double(times.size()) / total : 0, pct(0.5), pct(0.99), times.size(), allocs);
  for (SDL_Texture* t : replay.textures)
    if (t) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(replay.renderer);
  if (surface) SDL_FreeSurface(surface);
  if (win) SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}
